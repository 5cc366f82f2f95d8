// The group item exchange (form 17800): the offers of 345 as a grid of cells,
// five to a row, grey above the group's level; a tap selects, a hold shows the
// detail panel, the exchange button spends the group's item bonus (346).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

class zrTrainData;
class zrItemData;

class zrFormGroupItem : public zrIFormBase {
public:
    // The most exchange items shown.
    static constexpr size_t MAX_CELLS = 200;
    static constexpr float CELL_STEP = 86;
    static constexpr float LAST_X = 344;
    static constexpr int32_t MIN_CELLS = 20;
    static constexpr int32_t MAX_EFFECTS = 4;

    zrFormGroupItem() : zrIFormBase(Common::ZR_FORM_GROUP_ITEM) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_ButtonHold(plat::UiButton* Button, int32_t iFID) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    const std::vector<zrJObject>& Get_GItem() const { return _GItem; }
    const plat::Json* Get_Selection() const { return _bSel ? &_jSelID : nullptr; }
    // Where the detail panel of a cell at local x goes.
    static float Detail_X(float x) { return x > 180 ? x - 230 : x; }

private:
    // The confirmed exchange.
    void _CB_Exchange();
    void _Del_GList();
    void _Refresh_GList(const plat::Json& list);
    void _Set_Data(const plat::Json& j, plat::Node* cell);
    int32_t _Find_Index(const plat::Node* obj) const;
    void _On_Button(plat::UiButton* Button);
    void _On_Hold(plat::UiButton* Button);
    void _On_Exchange();
    void _Set_TrainData(const zrTrainData& d);
    void _Set_ItemData(const zrItemData& d);
    void _Recv_List(const std::string* StrJson);

    bool _bSel = false;
    plat::Json _jSelID;
    plat::Handle<plat::Node> _IT17801;
    plat::Handle<plat::Node> _BU17811P;
    plat::Handle<plat::Node> _PN17813P;
    std::vector<zrJObject> _GItem;
};
