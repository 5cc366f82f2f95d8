// libFuzzer entry for the equipment form, the stud offer and the stud log on
// the interface scene: the first byte picks what arrives (an inventory, an
// equip or remove reply, an offer reply, a log reply, or a tap on a cell, a
// tab, the equip or the remove button), the second its 32-bit argument or the
// cell, the rest its text. The forms stay open on race horse 4 and breeding
// horse 11, so their state carries over from input to input.
#include <cstdint>
#include <string>

#include "breeding/zrFormItemEQ.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiKinds.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"

namespace {

void Setup(fuzz::Scene& s) {
    const std::string breed = plat::dumpJson(plat::Json{{"bhorse", {{{"id", 11}, {"sex", 0}}}}});
    s.om->On_RecvMsg(Common::ZRS_BREED_HORSE, 3, 0, &breed);
    s.om->Get_BHorseManager()->Set_SelID(11);
    s.om->Get_RHorseManager()->Set_SelID(4);
}

using fuzz::Press;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of("breeding", Setup, {8900, 9200, 9500});
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const int32_t arg = data[1] % 4 == 0 ? 0 : data[1];
    auto* eq = static_cast<zrFormItemEQ*>(e.om->Get_GUIManager()->Get_Form(Common::ZR_FORM_ITEM_EQ));
    switch (data[0] % 8) {
        case 0:
            e.om->On_RecvMsg(Common::ZRS_CHAR_ITEM, 0, 0, str);
            break;
        case 1:
            e.om->On_RecvMsg(Common::ZRS_ITEM_EQ, arg, 0, str);
            break;
        case 2:
            e.om->On_RecvMsg(Common::ZRS_ITEM_EQ_REMOVE, arg, 0, str);
            break;
        case 3:
            e.om->On_RecvMsg(Common::ZRS_MAT_SEED, arg, 0, str);
            break;
        case 4:
            e.om->On_RecvMsg(Common::ZRS_MAT_LOG, 0, 0, str);
            break;
        case 5: {
            // A tap on cell n of the grid, then equip.
            const auto& list = eq->Get_List();
            if (!list.empty())
                if (plat::Node* c = list[size_t(data[1]) % list.size()].Get_Object())
                    Press(eq, 8913, c->getComponent<plat::UiButton>());
            Press(eq, 8901);
            break;
        }
        case 6:
            Press(eq, 8903 + data[1] % 8);
            break;
        default:
            Press(eq, 8912);
            break;
    }
    e.h.frame();
    return 0;
}
