// libFuzzer entry for chat on the interface scene: the first byte picks what
// arrives (a world or group push, a whole world or group list, a ban, a typed
// line sent, a face tap, a frame of the open chat), the second its 32-bit
// argument or row, the rest its text. The chat stays open, so buffers and rows
// carry over from input to input.
#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "social/zrFormChat.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

struct Env : fuzz::Scene {
    zrFormChat* chat = nullptr;
};

void Setup(Env& x) {
    x.chat = dynamic_cast<zrFormChat*>(x.om->Get_GUIManager()->Get_Form(Common::ZR_FORM_CHAT));
    if (auto* d = x.om->Get_CharManager()->Get_PData()) d->iLevel = 12;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Env& e = fuzz::Scene_Of<Env>("chat", Setup, {15700});
    if (size < 2 || !e.chat) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const std::string& text = tail.text();
    const int32_t arg = static_cast<int8_t>(data[1]);
    auto face = [&](bool bGroup) -> plat::UiButton* {
        const auto& rows = bGroup ? e.chat->Get_GList() : e.chat->Get_WList();
        if (rows.empty()) return nullptr;
        plat::Node* r = rows[size_t(data[1]) % rows.size()].Get_Object();
        return r ? e.chat->_Find_Button(plat::uiName("BU_", bGroup ? 15771 : 15711), r) : nullptr;
    };
    switch (data[0] % 9) {
        case 0:
            e.om->On_RecvMsg(Common::ZRS_CHAT_WORLD, 0, 0, str);
            break;
        case 1:
            e.om->On_RecvMsg(Common::ZRS_CHAT_GROUP, 0, 0, str);
            break;
        case 2:
            e.om->On_RecvMsg(Common::ZRS_CHAT_WORLD_ALL, arg, 0, str);
            break;
        case 3:
            e.om->On_RecvMsg(Common::ZRS_CHAT_GROUP_ALL, arg, 0, str);
            break;
        case 4:
            e.om->On_RecvMsg(Common::ZRS_CHAT_BAN_SPEAK, arg, 0, nullptr);
            break;
        case 5: {
            bool b = false;
            e.chat->On_ButtonClick(nullptr, arg % 2 ? 15703 : 15701, b);
            if (auto* ed = e.chat->Find_Edit(15700)) ed->setValue(text);
            e.chat->On_ButtonClick(nullptr, 15704, b);
            break;
        }
        case 6:
            e.chat->_On_WButton(face(false));
            break;
        case 7:
            e.chat->_On_GButton(face(true));
            break;
        default:
            e.om->Get_GUIManager()->On_Action(arg % 2 ? Common::ZRA_RF_CHAT_GROUP : Common::ZRA_RF_CHAT_WORLD,
                                              arg, nullptr);
            break;
    }
    if (auto* m = e.om->Get_MessageManager()) m->Close_Wait();
    e.h.frame();
    e.chat->Update();
    return 0;
}
