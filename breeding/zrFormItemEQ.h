// The equipment form (8900): owned equipment put on and taken off the race
// horse selected on the race-horse page, one slot type (tab) at a time. The
// grid lists the type's items that are free or on this horse; the item worn
// shows in the current panel, a tapped free one in the chosen panel. Cells keep
// instance ids, never inventory rows, since an inventory message replaces them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

class zrPItemData;

class zrFormItemEQ : public zrIFormBase {
public:
    static constexpr int32_t COLUMNS = 5;
    static constexpr int32_t MIN_POSITIONS = 15;  // the free first position included
    // The most owned items of a type shown.
    static constexpr size_t MAX_CELLS = 200;
    static constexpr int32_t CELL = 84;
    static constexpr int32_t BLANK = 3;  // bonus labels blanked before the lines

    zrFormItemEQ() : zrIFormBase(Common::ZR_FORM_ITEM_EQ) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_ButtonHold(plat::UiButton* Button, int32_t iFID) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // Positions of a grid of n items: whole rows of five, at least 15, one
    // free position before the first item.
    static int32_t Position_Count(int32_t n);
    // The slot type of a tab button (8903..8910), 0 for another id.
    static int32_t Tab_Type(int32_t iFID);

    int32_t Get_Type() const { return _iType; }
    int32_t Get_SelID() const { return _iSelID; }
    int32_t Get_CurrID() const { return _iCurrID; }
    bool Get_Change() const { return _bChange; }
    const std::vector<zrObject>& Get_List() const { return _List; }

private:
    int32_t _Horse_ID() const;
    void _Del_List();
    void _Refresh_List();
    void _Set_Cell(plat::Node* cell, const zrPItemData& item);
    void _Set_Current(const zrPItemData* item, plat::Node* cell);
    void _Set_Select(int32_t id);
    int32_t _Find_Index(const plat::Node* obj) const;
    plat::Node* _Find_Cell(int32_t id) const;
    void _Hide_Marks(int32_t iSprite);
    void _On_Item(plat::UiButton* Button);
    void _On_Hold(plat::UiButton* Button);
    void _On_Equip();
    void _Recv_Equip(int32_t iCode);
    void _On_Remove();
    void _Recv_Remove(int32_t iCode);
    void _Close();

    int32_t _iType = 1;
    int32_t _iSelID = 0;
    int32_t _iCurrID = 0;
    bool _bChange = false;
    std::vector<zrObject> _List;
    plat::Handle<plat::Node> _PN8902, _PN8913, _PN8914, _PN8934, _BU8913P;
};
