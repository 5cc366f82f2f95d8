// libFuzzer entry for the stable's periphery screens on the interface scene:
// the first byte picks what arrives (a history reply of a kind, the title
// list or selection reply, a profile lookup or invitation reply, or the
// profile, mode and jockey-offer refresh codes), the second its 32-bit
// argument, the rest its text. The history page is set on horse 7 and the
// screens stay open, so their state carries over from input to input.
#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "platform/ui/UiKinds.h"
#include "stable/zrFormHorseHistory.h"
#include "stable/zrHorse.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"

namespace {

struct Env : fuzz::Scene {
    zrHorse horse;
};

void Setup(Env& x) {
    x.horse.Set_Data(plat::Json{{"id", 7}, {"num_race", 3}});
    if (auto* f = dynamic_cast<zrFormHorseHistory*>(
            x.om->Get_GUIManager()->Get_Form(Common::ZR_FORM_HORSE_HISTORY)))
        f->Set_Horse(Common::ZR_FORM_STALL_ACTIVE, &x.horse);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Env& e = fuzz::Scene_Of<Env>("periphery", Setup, {9000, 6200, 13800, 15000});
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const int32_t arg = data[1] % 8;
    zrGUIManager* gui = e.om->Get_GUIManager();
    switch (data[0] % 9) {
        case 0:
        case 1:
            // Kinds 0..5 of horse 7 (arg below 6) or of another horse.
            e.om->On_RecvMsg(Common::ZRS_HORSE_HISTORY, arg < 6 ? 7 : 8, uint16_t(arg % 6), str);
            break;
        case 2:
            e.om->On_RecvMsg(Common::ZRS_CHAR_TITLE_LIST, 0, 0, str);
            break;
        case 3:
            e.om->On_RecvMsg(Common::ZRS_CHAR_TITLE_SELECT, arg % 2, 0, str);
            break;
        case 4:
            e.om->On_RecvMsg(Common::ZRS_FRIEND_SEARCH, arg % 2, 0, str);
            break;
        case 5:
            e.om->On_RecvMsg(Common::ZRS_FRIEND_INVITE_ID, arg % 2, 0, str);
            break;
        case 6:
            gui->On_Action(Common::ZRA_RF_CHAR_INFO, 0, str);
            break;
        case 7:
            gui->On_Action(Common::ZRA_RF_CHAR_MODE, arg % 2, nullptr);
            break;
        default:
            gui->On_Action(Common::ZRA_RF_MATCH_JOCKEY, 0, str);
            for (int32_t id = 15005; id <= 15009; ++id) {
                bool b = false;
                gui->Get_Form(Common::ZR_FORM_JOCKEY_SELECT)->On_ButtonClick(nullptr, id, b);
            }
            break;
    }
    e.h.frame();
    return 0;
}
