// libFuzzer entry for the standing lists, reward, title and W-point screens on the
// interface scene: the first byte picks what arrives (0 864, 1 870, 2 842,
// 3 126, 4 128 list replies, 5 the crown prizes 868, 6 the title grid 840,
// 7 the claim result 844, 8 the W-point list 594, 9 the exchange result 596,
// 10 the battle list 122 after which the battle prize and target forms draw
// again from its nested texts, 11 the honor prize setting drawn again), the
// second its 32-bit argument, the rest its text. Every form stays open; after
// each input the first shop row's tooltip is asked for.
#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrSetting.h"
#include "platform/ui/UiButton.h"
#include "standings/zrFormBattleReward.h"
#include "standings/zrFormBattleTarget.h"
#include "standings/zrFormHonorReward.h"
#include "standings/zrFormPersonalWPoint.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

// Draws a reward form again as after an interface load.
void Redraw(zrIFormBase* f) {
    if (!f) return;
    f->ReLoad();
    f->On_Visible();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of(
        "standing_lists",
        {C::ZR_FORM_CROWN_RANK, C::ZR_FORM_CROWN_RECORD, C::ZR_FORM_HONOR_RECORD, C::ZR_FORM_BATTLE_RANK,
         C::ZR_FORM_BATTLE_RECORD, C::ZR_FORM_CROWN_REWARD, C::ZR_FORM_HONOR_REWARD, C::ZR_FORM_BATTLE_REWARD,
         C::ZR_FORM_BATTLE_TARGET, C::ZR_FORM_HONOR_RANK, C::ZR_FORM_PERSONAL_WPOINT});
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const std::string& text = tail.text();
    static constexpr uint16_t kTypes[] = {
        C::ZRS_CROWN_RANK,       C::ZRS_CROWN_RECORD,    C::ZRS_HONOR_RECORD, C::ZRS_BATTLE_RANK,
        C::ZRS_BATTLE_RECORD,    C::ZRS_CROWN_REWARD,    C::ZRS_HONOR_RANK,   C::ZRS_HONOR_GET_ITEM,
        C::ZRS_WPOINT_ITEM_LIST, C::ZRS_WPOINT_EXCHANGE, C::ZRS_BATTLE_LIST,  0};
    const size_t pick = data[0] % (sizeof(kTypes) / sizeof(kTypes[0]));
    zrGUIManager* gui = e.om->Get_GUIManager();
    if (kTypes[pick] != 0) e.om->On_RecvMsg(kTypes[pick], data[1], 0, str);
    if (kTypes[pick] == C::ZRS_BATTLE_LIST) {
        Redraw(gui->Get_Form(C::ZR_FORM_BATTLE_REWARD));
        Redraw(gui->Get_Form(C::ZR_FORM_BATTLE_TARGET));
    } else if (kTypes[pick] == 0) {
        e.om->Get_Setting()->stHonReward = text;
        Redraw(gui->Get_Form(C::ZR_FORM_HONOR_REWARD));
    }
    if (auto* shop = dynamic_cast<zrFormPersonalWPoint*>(gui->Get_Form(C::ZR_FORM_PERSONAL_WPOINT));
        shop && !shop->Get_List().empty()) {
        if (plat::Node* row = shop->Get_List()[0].Get_Object())
            shop->On_ButtonHold(shop->Find_Button(17513, row), 17513);
    }
    if (auto* mm = e.om->Get_MessageManager()) {
        mm->Close_Wait();
        if (mm->Is_Message1()) mm->Answer_Message1(20100);
    }
    e.h.frame();
    return 0;
}
