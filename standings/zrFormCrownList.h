// The race list of a series: the crown list (form 4900) and the honor list
// (form 19700) are one class with the twin values below. One row per race of
// the series manager's list, kept current by the race notices of its own
// races (others pass on to the next list form); a row opens the race card or
// the race's prize form; back returns to the series menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "competitions/zrFormRaceListPage.h"
#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "race/zrRaceData.h"
#include "standings/zrSeriesManager.h"

struct zrSeriesListTwin {
    int32_t iForm;      // form id; widgets are iForm + 1 .. iForm + 6
    int32_t iRefresh;   // refresh code that rebuilds the rows
    int32_t iCardMode;  // race card mode raised on detail
    int32_t iFrame;     // frame closed on detail
    int32_t iMenu;      // menu opened on back
    bool bHonor;        // honor: race name by special race, weather under the inner widget
    const char* stOpenBG;
};

class zrFormSeriesList : public zrFormRaceListPage {
public:
    // The most races a series list shows.
    static constexpr size_t MAX_ROWS = 100;
    static constexpr float ROW_X = -233;
    static constexpr float ROW_Y = 242;
    static constexpr float ROW_STEP = 146;

    static const zrSeriesListTwin CROWN;
    static const zrSeriesListTwin HONOR;

    explicit zrFormSeriesList(const zrSeriesListTwin& Twin) : zrFormRaceListPage(Twin.iForm), _Twin(Twin) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;

    // "[ffffff]05/12[-]" below the places, red at them.
    static std::string Count_Text(int32_t iSignUp, int32_t iSignMax);

protected:
    bool _Holds(int32_t iRaceNo) const override;
    void _Draw_Notice(int32_t iRaceNo, zrRaceInfo& r, bool bCount) override;

private:
    // Fills row d from race r at server second iNow (a closed race is written as full).
    void _Set_RaceInfo(zrRaceInfo* r, plat::Node* d, int32_t iNow);
    const zrSeriesManagerBase* _Series() const;
    const zrSeriesManagerBase::RaceList* _Races() const;
    int32_t W(int32_t n) const { return _Twin.iForm + n; }
    std::string _Name(int32_t n) const;
    void _Refresh_List();
    void _Refresh_Signup(int32_t iRaceNo);
    void _On_Detail(plat::UiButton* Button);
    void _On_Reward(plat::UiButton* Button);

    zrSeriesListTwin _Twin;
    plat::Handle<plat::Node> _Template;
};

class zrFormCrownList : public zrFormSeriesList {
public:
    zrFormCrownList() : zrFormSeriesList(CROWN) {}
};
