// libFuzzer entry for the series and battle screens on the interface scene:
// the first byte picks what arrives (the crown list 862, the honor list 838,
// the battle list 122, the group battle list 132, the crown leader 866, the
// battle standing 124, or a race notice 512/516/517/518), the second its
// 32-bit argument (a race number for the notices), the rest its text. After
// each input the battle frame and menu draw the running battle again (subtitle,
// description, buttons) and the crown menu its state. The crown and honor
// lists, the crown menu and the battle menu stay open.
#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "standings/zrBattleManager.h"
#include "standings/zrFormBattleBG.h"
#include "standings/zrFormBattleMenu.h"
#include "standings/zrFormCrownMenu.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"

namespace C = Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of("series", {C::ZR_FORM_CROWN_LIST, C::ZR_FORM_HONOR_LIST,
                                               C::ZR_FORM_CROWN_MENU, C::ZR_FORM_BATTLE_MENU});
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    static constexpr uint16_t kTypes[] = {
        C::ZRS_CROWN_LIST,  C::ZRS_HONOR_LIST,  C::ZRS_BATTLE_LIST,      C::ZRS_GROUP_BATTLE_LIST,
        C::ZRS_CROWN_FIRST, C::ZRS_BATTLE_CHAR, C::ZRS_MATCH_SIGNUP_NUM, C::ZRS_MATCH_CREATE_AI,
        C::ZRS_MATCH_READY, C::ZRS_MATCH_FINISH};
    const uint16_t type = fuzz::At(kTypes, data[0]);
    e.om->On_RecvMsg(type, data[1], uint16_t(data[1] % 13), str);
    zrGUIManager* gui = e.om->Get_GUIManager();
    if (const auto* b = e.om->Get_BattleManager()->Get_Battle()) {
        if (auto* bg = dynamic_cast<zrFormBattleBG*>(gui->Get_Form(C::ZR_FORM_BATTLE_BG)))
            bg->_Refresh_Info();
        if (auto* menu = dynamic_cast<zrFormBattleMenu*>(gui->Get_Form(C::ZR_FORM_BATTLE_MENU))) {
            menu->_Refresh_Info(*b);
            menu->_Refresh_Button(*b);
        }
    }
    if (auto* crown = dynamic_cast<zrFormCrownMenu*>(gui->Get_Form(C::ZR_FORM_CROWN_MENU)))
        crown->_Refresh_State();
    e.h.frame();
    return 0;
}
