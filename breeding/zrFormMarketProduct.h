// The points store (form 3200): the server's products (354) as rows, bought
// through the store purchases of zrIAPManager; the product list is asked at most
// every 300 device seconds while one is held, the event (366) at every showing.
// Back goes to the shop menu 3000 (mode 0) or the star upgrade 6400 (mode 1,
// set by refresh code 46).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "breeding/zrFormMarketPage.h"
#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"

class zrFormMarketProduct : public zrFormMarketPage {
public:
    static constexpr int32_t LIST_SECONDS = 300;
    // The most products the store shows.
    static constexpr size_t MAX_ROWS = 100;
    static constexpr float ROW_X = -230, ROW_Y = 260, ROW_STEP = 94;

    zrFormMarketProduct() : zrFormMarketPage(Common::ZR_FORM_MARKET_PRODUCT) {}

    void ReLoad() override;
    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    int32_t Get_Mode() const { return _iMode; }
    // The rows: (the product's points, row), in list order.
    const std::vector<zrObject>& Get_List() const { return _TList; }
    const std::optional<plat::Json>& Get_Array() const { return _Array; }

private:
    void _Recv_Product(const std::string* StrJson);
    void _Recv_Event(const std::string* StrJson);
    void _Refresh_Marks();
    void _Buy(plat::UiButton* Button);
    // Mode 0: the shop menu; 1: the star upgrade.
    int32_t Back_Target() const override;

    int32_t _iMode = 0;
    int64_t _iSecond = 0;
    plat::Handle<plat::Node> _WI3201;
    std::optional<plat::Json> _Array;
    std::vector<zrObject> _TList;
};
