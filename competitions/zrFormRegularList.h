// The regular race list (form 2100): the races of one level as rows that open
// to their details, kept up to date from the server's race pushes, with a poll
// for new races once a minute; a row opens the race card or the prize table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "competitions/zrFormRaceListPage.h"
#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "race/zrRaceInfo.h"

class zrFormRegularList : public zrFormRaceListPage {
public:
    static constexpr int64_t ACTION_LOCK_MS = 400;
    // The most races a level shows.
    static constexpr size_t MAX_ROWS = 100;
    static constexpr float ROW_STEP = 64;
    static constexpr float ROW_TOP = -2;
    static constexpr float OPEN_EXTRA = 78;  // how much lower new rows go while a row is open

    zrFormRegularList() : zrFormRaceListPage(Common::ZR_FORM_REGULAR_LIST) {}

    void ReLoad() override;
    void On_Visible() override;
    // The new-race poll at second 2 of each new server minute while shown.
    void Update() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_TweenPlay(int32_t iFID, plat::UiPlayTween* PlayTween) override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // New races of the level shown, in arrival order, added below the rows.
    void Add_RaceList(const std::vector<std::shared_ptr<zrRaceInfo>>& List);

    int32_t Get_Mode() const { return _iMode; }
    int32_t Get_RetMode() const { return _iRetMode; }
    // The row whose details are open, or null.
    plat::Node* Get_Target() const { return _UITarget.get(); }

    // What a row shows for a race's state.
    struct State {
        const char* stRow;   // PN_02102
        const char* stIcon;  // PN_02101
        bool bFull;          // the count shows (and the header takes) the maximum
    };
    static State Get_State(const zrRaceInfo& r, int32_t iNow);

protected:
    // Holds every race: the notices the earlier list forms left, known or not, shown or not.
    void _Draw_Notice(int32_t iRaceNo, zrRaceInfo& r, bool bCount) override;

private:
    void _Recv_MatchMode(int32_t iLevel);
    void _Refresh_List();
    void _Del_List();
    plat::Node* _Add_Row(const std::shared_ptr<zrRaceInfo>& r, float y);
    void _Draw_Row(zrRaceInfo& r, plat::Node* d);
    void _Draw_Count(zrRaceInfo& r, plat::Node* d);
    bool _Any_Open() const;
    void _Back(bool bSound);

    int32_t _iMode = 0;
    int32_t _iRetMode = 0;
    int32_t _iMinute = -1;  // server minute of the last poll or list arrival
    int32_t _iRefMin = -1;  // server minute of the last list request
    plat::Handle<plat::Node> _UITarget;
    plat::Handle<plat::Node> _WI2101P;
};
