// The item packages (form 4100): packages offered for points (370), asked at
// most every 60 device seconds while a list is held, each row with its items,
// counts and a description of the items' names; buying asks for confirmation
// (479) and sends 371. Back goes to the shop menu 3000.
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

class zrFormItemPackage : public zrFormMarketPage {
public:
    static constexpr int32_t LIST_SECONDS = 60;
    // The most packages shown.
    static constexpr size_t MAX_ROWS = 100;
    static constexpr float ROW_X = -230, ROW_Y = 260, ROW_STEP = 260;

    zrFormItemPackage() : zrFormMarketPage(Common::ZR_FORM_PACKAGE_ITEM) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // The description of a package: message 480, "[00f6ff]", the parts of its items
    // (message 28 before every part after the first position), "[-]".
    static std::string Description(const plat::Json& pkg);

    const std::vector<zrJObject>& Get_List() const { return _WItem; }
    int32_t Get_SelID() const { return _iSelID; }

private:
    void _Recv_List(const std::string* StrJson);
    void _Recv_Buy(int32_t iCode);
    void _Set_Row(plat::Node* row, const plat::Json& pkg);
    void _Buy(plat::UiButton* Button);
    int32_t Back_Target() const override { return Common::ZR_FORM_MARKET_MENU; }

    int32_t _iSelID = 0;
    int64_t _iSecond = 0;
    std::optional<plat::Json> _Array;
    std::vector<zrJObject> _WItem;
    plat::Handle<plat::Node> _WI04101P;
};
