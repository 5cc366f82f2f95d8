// libFuzzer entry for the mailbox on the interface scene: the first byte picks
// what arrives (a gift or letter list, a claim's reply after a row's claim, the
// claim-all or horse reply, a race, challenge or bet result, a row's result
// mail opened, or the gift box's code 42 with a press), the second its 32-bit
// argument or row, the rest its text. The gift page and the mail tab stay open,
// so rows and lists carry over from input to input.
#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "social/zrFormMailGift.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

struct Env : fuzz::Scene {
    zrFormMailGift* gift = nullptr;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Env& e = fuzz::Scene_Of<Env>("mail",
                                 [](Env& x) {
                                     x.gift = dynamic_cast<zrFormMailGift*>(
                                         x.om->Get_GUIManager()->Get_Form(Common::ZR_FORM_MAIL_GIFT));
                                 },
                                 {7100, 7500});
    if (size < 2 || !e.gift) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const int32_t arg = data[1];
    const int32_t code = arg % 2 ? 5 : 0;
    auto row = [&]() -> plat::Node* {
        auto& rows = e.gift->Get_GiftList();
        return rows.empty() ? nullptr : rows[size_t(arg % 4) % rows.size()].Get_Object();
    };
    zrGUIManager* gui = e.om->Get_GUIManager();
    switch (data[0] % 10) {
        case 0:
            e.om->On_RecvMsg(Common::ZRS_MAIL_GIFT_LIST, 0, 0, str);
            break;
        case 1:
            e.om->On_RecvMsg(Common::ZRS_MAIL_NOTE_LIST, 0, 0, str);
            break;
        case 2:
            if (plat::Node* r = row()) e.gift->_On_Receive(e.gift->Find_Button(7502, r));
            e.om->On_RecvMsg(Common::ZRS_MAIL_GIFT_RECV, code, 0, str);
            break;
        case 3:
            e.om->On_RecvMsg(Common::ZRS_MAIL_GIFT_RECV_ALL, code, 0, str);
            break;
        case 4:
            e.om->On_RecvMsg(Common::ZRS_MAIL_GIFT_HORSE_RECV, code, 0, str);
            break;
        case 5:
            e.om->On_RecvMsg(Common::ZRS_MATCH_RESULT_MAIL, code, 0, str);
            break;
        case 6:
            e.om->On_RecvMsg(Common::ZRS_CL_RACE_RESULT_MAIL, code, 0, str);
            break;
        case 7:
            e.om->On_RecvMsg(Common::ZRS_BET_RESULT_MAIL, code, 0, str);
            break;
        case 8:
            e.gift->_On_Detail(row());
            break;
        default: {
            gui->On_Action(Common::ZRA_RF_GIFT_MODE, arg % 4, str);
            gui->Display(Common::ZR_FORM_FRIEND_GIFT, true);
            bool b = false;
            gui->Get_Form(Common::ZR_FORM_FRIEND_GIFT)->On_ButtonClick(nullptr, 6001, b);
            break;
        }
    }
    if (auto* m = e.om->Get_MessageManager()) m->Close_Wait();
    e.h.frame();
    return 0;
}
