// The bet race list (form 13100): one row per race of the bet manager's list
// with course, distance, field count, fee and the sign-up deadline or the start.
// Opening asks for the list (871); every new minute, at second 2, it asks for
// races newer than the newest one held (884). Race notices of its own races
// redraw their rows; others pass on to the next list form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "competitions/zrFormRaceListPage.h"
#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "race/zrRaceData.h"

class zrFormBetList : public zrFormRaceListPage {
public:
    // The most bet races shown.
    static constexpr size_t MAX_ROWS = 100;
    static constexpr float ROW_X = -143;
    static constexpr float ROW_Y = 100;
    static constexpr float ROW_STEP = 146;

    zrFormBetList() : zrFormRaceListPage(Common::ZR_FORM_BET_LIST) {}

    // Rows for newly announced races, below the rows there are.
    void Add_BetList(const std::vector<std::shared_ptr<zrRaceData>>& AddList);

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    void Update() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;

    // The sign-up deadline of a start time of day: 15 minutes earlier, "hh:mm".
    static std::string Deadline(int32_t iHour, int32_t iMinute);
    // Fills one row from a race header at server second iNow.
    void Set_RaceInfo(plat::Node* row, zrRaceInfo& r, int32_t iNow);

protected:
    bool _Holds(int32_t iRaceNo) const override;
    void _Draw_Notice(int32_t iRaceNo, zrRaceInfo& r, bool bCount) override;

private:
    void _Refresh_List();
    void _Add_Row(const zrRaceData& d);
    int32_t _Index_Within(const plat::Node* row) const;
    void _Set_Count(plat::Node* row, const zrRaceInfo& r);
    void _Close();

    int32_t _iMinute = -1;
    plat::Handle<plat::Node> _WI13101P;
};
