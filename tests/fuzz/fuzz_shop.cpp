// libFuzzer entry for the shop's replies on the interface scene: the first byte
// picks what arrives (the market offer, a refresh, a name reply, a replacement,
// the product list, the store event, a receipt answer, the package list, a
// package reply, an exchange reply, a tap on a row's buy button, or a gift code's
// answer 610), the second
// its 32-bit argument or the row, the rest its text. The market, points store,
// packages and exchange stay open, so their state carries over from input to input.
#include <cstdint>
#include <string>

#include "breeding/zrFormItemPackage.h"
#include "breeding/zrFormMarketHorse.h"
#include "breeding/zrFormMarketProduct.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
#include "platform/io/Services.h"
#include "platform/ui/UiButton.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

// The buy button of row n of a row list's object.
plat::UiButton* Buy_Button(plat::Node* row, const char* name) {
    plat::Node* b = row ? zrIFormBase::Find_Object(row, name) : nullptr;
    return b ? b->getComponent<plat::UiButton>() : nullptr;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of("shop", {C::ZR_FORM_MARKET_HORSE, C::ZR_FORM_MARKET_PRODUCT,
                                             C::ZR_FORM_PACKAGE_ITEM, C::ZR_FORM_CASH_EXCHANGE});
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const int32_t arg = data[1] % 4 == 0 ? 0 : data[1] % 8;
    auto* gui = e.om->Get_GUIManager();
    static const uint16_t kReplies[] = {
        C::ZRS_MARKET_LIST,      C::ZRS_MARKET_REFRESH, C::ZRS_MARKET_HORSE_NAME, C::ZRS_MARKET_REPLACE_HORSE,
        C::ZRS_PRODUCT_DATA,     C::ZRS_IAP_EVENT,      C::ZRS_IAP_BUY,           C::ZRS_PACKAGE_ITEM_LIST,
        C::ZRS_PACKAGE_ITEM_BUY, C::ZRS_CASH_EXCHANGE,  C::ZRS_ITEM_CODE};
    const size_t pick = data[0] % 13;
    if (pick < 10 || pick == 12) {
        const uint16_t type = fuzz::Pick(kReplies, uint8_t(pick == 12 ? 10 : pick));
        fuzz::Took(type, e.om->On_RecvMsg(type, arg, uint16_t(data[1] & 1), str));
    } else if (pick == 10) {
        auto* m = static_cast<zrFormMarketHorse*>(gui->Get_Form(C::ZR_FORM_MARKET_HORSE));
        const auto& rows = m->Get_List();
        if (!rows.empty()) fuzz::Press(m, 3302, Buy_Button(rows[data[1] % rows.size()].get(), "BU_03302"));
    } else {
        auto* p = static_cast<zrFormItemPackage*>(gui->Get_Form(C::ZR_FORM_PACKAGE_ITEM));
        const auto& rows = p->Get_List();
        if (!rows.empty())
            fuzz::Press(p, 4101, Buy_Button(rows[data[1] % rows.size()].Get_Object(), "BU_04101"));
    }
    if (auto* msg = e.om->Get_MessageManager(); msg && msg->Is_Message()) msg->Click_OK();
    plat::Services::get().queue.pump();
    e.h.frame();
    return 0;
}
