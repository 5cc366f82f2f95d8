// The W-point shop (form 17500): the items the server offers for W points
// (593 while the list is empty), the balance (591 at every showing, drawn on
// code 82), exchanges after a confirmation (595 -> 596) and, while an item's
// icon is held, the training effects of a training item.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

class zrTrainData;

class zrFormPersonalWPoint : public zrIFormBase {
public:
    static constexpr int32_t HELP_TOPIC = 5;
    // The most exchange items shown.
    static constexpr size_t MAX_ROWS = 100;
    static constexpr int32_t MAX_LINES = 4;

    zrFormPersonalWPoint() : zrIFormBase(Common::ZR_FORM_PERSONAL_WPOINT) {}

    void ReLoad() override;
    bool On_Escape() override;
    void On_Visible() override;
    bool On_ButtonHold(plat::UiButton* Button, int32_t iFID) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;

    const std::vector<zrJObject>& Get_List() const { return _WItem; }
    int32_t Get_SelID() const { return _iSelID; }
    // Fills the tooltip from a training record.

private:
    void _Set_TrainData(const zrTrainData& t);
    void _CB_Exchange();
    void _Recv_ItemList(const std::string* StrJson);
    void _Refresh_WList(const nlohmann::json& Array);
    void _Del_WList();
    void _Set_Data(const nlohmann::json& j, plat::Node* p);
    const zrJObject* _Find_WItem(const plat::Node* obj) const;
    void _On_Enter(plat::UiButton* Button);
    void _Recv_Exchange(int32_t iCode);
    void _On_Hold(plat::UiButton* Button);
    void _On_HoldButton();
    void _Set_Value(int32_t index, float fValue);
    void _Close();

    int32_t _iSelID = 0;
    plat::Handle<plat::Node> _IT17502;
    plat::Handle<plat::Node> _WI17511P;
    std::vector<zrJObject> _WItem;
};
