// The hormone choice (9900): a grid of the owned hormones that fill none of
// the mating form's slots, the picked one's details, and taking it into the
// slot being filled.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Node.h"
#include "ui/zrIFormBase.h"

class zrFormMatHormone : public zrIFormBase {
public:
    using Slots = std::array<int32_t, 3>;
    static constexpr int32_t TYPE = 11;
    static constexpr int32_t CELL = 94;
    static constexpr int32_t COLUMNS = 4;
    // The most owned hormones shown.
    static constexpr size_t MAX_CELLS = 200;
    static constexpr int32_t MIN_CELLS = 8;

    zrFormMatHormone() : zrIFormBase(Common::ZR_FORM_HORMONE) {}

    // The slots shared with the mating form.
    void Set_HoItem(std::shared_ptr<Slots> d) { _HoItem = std::move(d); }
    void ReLoad() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;

    int32_t Get_ItemNo() const { return _iItemNo; }
    // The cells: item number and cell, 0 for the empty ones.
    const std::vector<zrObject>& Get_List() const { return _List; }

private:
    void _Refresh_List();
    void _Del_List();
    void _On_Select(plat::UiButton* Button);
    void _Set_Data(int32_t iItemNo);
    void _Close();

    int32_t _iType = TYPE;
    int32_t _iItemNo = 0;
    std::shared_ptr<Slots> _HoItem;
    std::vector<zrObject> _List;
    plat::Handle<plat::Node> _BU09903P, _PN09904P;
};
