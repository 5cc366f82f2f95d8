// libFuzzer entry for the group battle payloads on the interface scene: the
// first byte picks what arrives (the battle list 132, the standing 134, the
// members 140, a switch answer 142 or push 143, the ranking 136, the records
// 138 or the results 145), the second its 32-bit argument (a code or a member's
// id) and, when odd, a press of the first row's switch and the prize table
// built from the held entry while it is not yet built; the rest is the text. The menu, the sign-up
// page and the three list pages stay open, so rows carry over between inputs.
#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "groups/zrFormGroupBattleMember.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "stable/zrCharManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

void Setup(fuzz::Scene& s) {
    s.om->Get_GUIManager()->Load_Templates(
        {C::ZR_FORM_GROUP_BATTLE_BG, C::ZR_FORM_GROUP_BATTLE_MENU, C::ZR_FORM_GROUP_BATTLE_MEMBER,
         C::ZR_FORM_GROUP_BATTLE_REWARD, C::ZR_FORM_GROUP_BATTLE_RESULT, C::ZR_FORM_GROUP_BATTLE_RANK,
         C::ZR_FORM_GROUP_BATTLE_RECORD},
        false, 0);
    if (zrCharData* d = s.om->Get_CharManager()->Get_PData()) {
        d->stGroupName.assign(1, 'G');
        d->iGPos = 1;
    }
}

constexpr uint16_t kTypes[] = {C::ZRS_GROUP_BATTLE_LIST,   C::ZRS_GROUP_BATTLE_LOC,
                               C::ZRS_GROUP_BATTLE_MEMBER, C::ZRS_GROUP_BATTLE_SELECT,
                               C::ZRI_GROUP_BATTLE_SELECT, C::ZRS_GROUP_BATTLE_RANK,
                               C::ZRS_GROUP_BATTLE_RECORD, C::ZRS_GROUP_BATTLE_RESULT};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of(
        "group_battle", Setup,
        {C::ZR_FORM_GROUP_BATTLE_MENU, C::ZR_FORM_GROUP_BATTLE_MEMBER, C::ZR_FORM_GROUP_BATTLE_RANK,
         C::ZR_FORM_GROUP_BATTLE_RECORD, C::ZR_FORM_GROUP_BATTLE_RESULT});
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const uint16_t type = fuzz::At(kTypes, data[0]);
    e.om->On_RecvMsg(type, data[1] >> 1, uint16_t(data[1] & 1), str);
    if (data[1] & 1) {
        auto* gui = e.om->Get_GUIManager();
        auto* page = static_cast<zrFormGroupBattleMember*>(gui->Get_Form(C::ZR_FORM_GROUP_BATTLE_MEMBER));
        if (!page->Get_List().empty()) {
            plat::Node* row = page->Get_List()[0].Get_Object();
            fuzz::Press(page, 18211, row ? page->Find_Button(18211, row) : nullptr);
        }
        gui->Display(C::ZR_FORM_GROUP_BATTLE_REWARD, true);
        gui->Display(C::ZR_FORM_GROUP_BATTLE_REWARD, false);
        e.om->Get_MessageManager()->Close_Wait();
    }
    e.h.frame();
    return 0;
}
