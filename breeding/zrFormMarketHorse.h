// The horse market (form 3300): the offered horses (702) cached per interface
// load and drawn as rows; a horse is bought for cash and points and named at
// once through the name form 3900 (705 -> 706); 707 replaces one row, and the
// refresh form 3400 replaces the whole offer (703 -> 704).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "breeding/zrFormMarketPage.h"
#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"

class zrFormMarketHorse : public zrFormMarketPage {
public:
    // The most market horses shown.
    static constexpr size_t MAX_ROWS = 100;
    static constexpr float ROW_X = 48, ROW_Y = -2, ROW_STEP = 174;

    zrFormMarketHorse() : zrFormMarketPage(Common::ZR_FORM_MARKET_HORSE) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // The currency mode of a purchase: paid cash 0 gives 2; paid and free cash 3; paid only 1.
    static int32_t Cash_Mode(int64_t iPaidCash, int64_t iFreeCash);

    const std::optional<plat::Json>& Get_Array() const { return _Array; }
    const std::vector<plat::Handle<plat::Node>>& Get_List() const { return _TList; }
    int32_t Get_MarketID() const { return _iMarketID; }
    int32_t Get_CashMode() const { return _iCashMode; }

private:
    void _Recv_List(const std::string* StrJson);
    void _Recv_Refresh(int32_t iCode, const std::string* StrJson);
    void _Recv_Name(int32_t iCode, uint16_t usData);
    void _Recv_Replace(int32_t iIndex, const std::string* StrJson);
    void _Set_Row(plat::Node* row, const plat::Json& e);
    void _Buy(plat::UiButton* Button);
    void _Lineage(plat::UiButton* Button);
    void _On_Name(const std::string& stName);
    int32_t Back_Target() const override { return Common::ZR_FORM_MARKET_MENU; }

    std::optional<plat::Json> _Array;
    std::vector<plat::Handle<plat::Node>> _TList;
    int32_t _iMarketID = 0;
    int32_t _iCashMode = 0;
    plat::Handle<plat::Node> _WI3301P;
};
