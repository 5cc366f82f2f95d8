// The item choice (14200): a pop-up over the star upgrade with a grid of the
// owned items of one type (tabs 1-7). A chosen item, or none, goes back to the
// upgrade form through refresh code 16. Cells keep item numbers; an empty cell
// holds 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

class zrPItemData;

class zrFormItemSelect : public zrIFormBase {
public:
    static constexpr int32_t COLUMNS = 5;
    static constexpr int32_t CELL = 84;
    // The most owned items of a type shown.
    static constexpr size_t MAX_CELLS = 200;
    static constexpr int32_t MIN_CELLS = 20;

    zrFormItemSelect() : zrIFormBase(Common::ZR_FORM_ITEM_SELECT) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    int32_t Get_Type() const { return _iType; }
    int32_t Get_SelID() const { return _iSelID; }
    const std::vector<zrObject>& Get_List() const { return _List; }

private:
    void _Del_List();
    void _Refresh_List();
    void _Set_Cell(plat::Node* cell, const zrPItemData& item);
    void _On_Item(plat::UiButton* Button);
    void _Choose(int32_t iItemNo);

    int32_t _iType = 1;
    int32_t _iSelID = 0;
    std::vector<zrObject> _List;
    plat::Handle<plat::Node> _BU14211P, _BU14212P;
};
