// The item card (form 9400): one item's name, icon, stars and bonus, and for a
// member of an equipment set the set's name, its first six members with their
// own bonus, stars and owned counts, the members' summed bonus and the sums
// with the set bonus. Owned values are preferred to the table's. A sender
// raises code 12 with the item number, then opens the card.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "stable/zrItemData.h"
#include "ui/zrIFormBase.h"

class zrFormItemSet : public zrIFormBase {
public:
    static constexpr int32_t MEMBERS = 6;
    static constexpr int32_t MEMBER_BASE = 9421;  // member k (1..6) at 9421 + 10 k
    static constexpr int32_t BLANK = 2;           // bonus labels blanked before the lines

    zrFormItemSet() : zrIFormBase(Common::ZR_FORM_ITEM_SET) {}

    // A pop-up: opening changes nothing, the background included.
    void On_Visible() override {}
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;

    int32_t Get_ItemNo() const { return _iItemNo; }
    // The summed bonus of a set's members i1..i6: the owned copy's, else the
    // item row's; members with neither add nothing.
    static zrItemAbility Sum(const zrItemSet& set);

private:
    void _Refresh();
    void _Draw_Member(int32_t iBase, int32_t iItemNo);
    void _Draw_Sum(const zrItemSet& set);
    void _No_Set(int32_t iItemNo);
    void _Close();

    int32_t _iItemNo = 0;
};
