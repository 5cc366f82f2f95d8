// libFuzzer entry for the friend pages on the interface scene: the first byte
// picks what arrives (the friend list 402, a new friend 413, the requests 409,
// an accept answer 411, a removal notice 417, a profile 425 of either view,
// the popups' name and mode refresh codes, or the server's call to reload the
// requests 415), the second its 32-bit
// argument, the rest its text. After each input the first rows' buttons are
// pressed, so answered requests and removed friends carry over.
#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "platform/ui/UiButton.h"
#include "social/zrFormFriendList.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"

namespace {

void Press_First(zrFormFriendList* f, int32_t iFID, bool bRequest) {
    plat::Node* row = nullptr;
    if (bRequest && !f->Get_CoList().empty()) row = f->Get_CoList()[0].get();
    if (!bRequest && !f->Get_FrList().empty()) row = f->Get_FrList()[0].Get_Object();
    if (!row) return;
    bool b = false;
    f->On_ButtonClick(f->Find_Button(iFID, row), iFID, b);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of("friends", {5800, 13900});
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const int32_t arg = data[1] % 8;
    zrGUIManager* gui = e.om->Get_GUIManager();
    auto* list = dynamic_cast<zrFormFriendList*>(gui->Get_Form(Common::ZR_FORM_FRIEND_LIST));
    static const uint16_t kReload[] = {Common::ZRS_FRIEND_REFRESH_CONFLIST};
    switch (data[0] % 9) {
        case 0:
            e.om->On_RecvMsg(Common::ZRS_FRIEND_LIST, 0, 0, str);
            break;
        case 1:
            e.om->On_RecvMsg(Common::ZRS_FRIEND_DATA, 0, 0, str);
            break;
        case 2:
            e.om->On_RecvMsg(Common::ZRS_FRIEND_CONFIRM_LIST, 0, 0, str);
            break;
        case 3:
            e.om->On_RecvMsg(Common::ZRS_FRIEND_CONFIRM_ADD, arg % 2 ? 4 : 0, 0, nullptr);
            break;
        case 4:
            e.om->On_RecvMsg(Common::ZRS_FRIEND_TARGET_DEL, arg, 0, nullptr);
            break;
        case 5:
            e.om->On_RecvMsg(Common::ZRS_FRIEND_INFO, 0, uint16_t(arg % 2), str);
            break;
        case 6:
            gui->On_Action(Common::ZRA_RF_FRIEND_NAME, arg, str);
            break;
        case 8:
            fuzz::Took(fuzz::Pick(kReload, 0), e.om->On_RecvMsg(kReload[0], arg, 0, str));
            break;
        default:
            gui->On_Action(Common::ZRA_RF_FRIEND_MODE, arg % 2, nullptr);
            gui->On_Action(Common::ZRA_RF_FRIEND_DEL, 0, nullptr);
            break;
    }
    if (list) {
        Press_First(list, 5826, true);
        Press_First(list, 5804, false);
    }
    e.h.frame();
    return 0;
}
