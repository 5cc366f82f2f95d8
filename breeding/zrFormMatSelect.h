// The stud choice (8800): the candidate sires of one group (own, public,
// friend, group) as a grid, the selected one's details and lineage, and
// handing the pick to the mating form. The offer lists are asked for at most
// once per 30 s (public) or 10 s (friend, group) of the device clock.
#pragma once

#include <cstdint>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Node.h"
#include "ui/zrIFormBase.h"

class zrHorse;

class zrFormMatSelect : public zrIFormBase {
public:
    static constexpr int32_t CELL = 92;
    static constexpr int32_t COLUMNS = 4;
    // The most candidate studs shown.
    static constexpr size_t MAX_CELLS = 200;
    static constexpr int32_t MIN_CELLS = 8;
    static constexpr int32_t HOLD_MS = 300;
    static constexpr int32_t PUBLIC_SEC = 30;
    static constexpr int32_t FRIEND_SEC = 10;
    static constexpr int32_t GROUP_SEC = 10;

    zrFormMatSelect() : zrIFormBase(Common::ZR_FORM_MAT_SELECT) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_ButtonHold(plat::UiButton* Button, int32_t iFID) override;
    bool On_MouseDown(float fx, float fy) override;
    bool On_Escape() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;

    int32_t Get_Mode() const { return _iMode; }
    int32_t Get_SelID() const { return _iSelID; }
    int32_t Get_MatP() const { return _iMatP; }
    // The cells: horse id and cell, 0 for the empty ones.
    const std::vector<zrObject>& Get_List() const { return _List; }

private:
    void _Show_Group(int32_t iMode);
    void _Request(int32_t& iSec, int32_t iWait, uint16_t usType);
    void _Reset_Scroll();
    void _Clear_Data();
    void _Set_Data(const zrHorse& h);
    void _Refresh_List();
    void _Del_List();
    int32_t _Find_Index(const plat::Node* cell) const;
    void _On_Select(plat::UiButton* Button);
    void _On_Hold(plat::UiButton* Button);
    void _On_Take();
    void _On_Lineage();
    zrHorse* _Get_Horse(int32_t id) const;

    int32_t _iMode = 0;
    int32_t _iSelID = 0;
    int32_t _iMatP = 0;
    bool _bSkipBtn = false;
    int32_t _iPublicSec = 0, _iFriendSec = 0, _iGroupSec = 0;
    std::vector<zrObject> _List;
    plat::Handle<plat::Node> _BU8806P, _PN8806P;
};
