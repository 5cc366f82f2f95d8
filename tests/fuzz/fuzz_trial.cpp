// libFuzzer entry for the time-trial board and the prize wheel on the interface
// scene: the first byte picks what arrives (the course list 854, the records 856,
// the claim reply 858, the wheel data 762, a press of a course row's wheel button
// or of the spin button), the second its 32-bit argument, the rest its text. The
// board stays open; frames run after every input, so spins stop and claim.
#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "events/zrFormTRaceMenu.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of("trial", {Common::ZR_FORM_TRACE_MENU});
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const int32_t da1 = data[1];
    auto* gui = e.om->Get_GUIManager();
    auto* board = static_cast<zrFormTRaceMenu*>(gui->Get_Form(Common::ZR_FORM_TRACE_MENU));
    switch (data[0] % 6) {
        case 0:
            e.om->On_RecvMsg(Common::ZRS_TRACE_LIST, da1 % 2, 0, str);
            break;
        case 1:
            e.om->On_RecvMsg(Common::ZRS_TRACE_RECORD, da1, 0, str);
            break;
        case 2:
            e.om->On_RecvMsg(Common::ZRS_TRACE_ROULETTE, da1 % 3, 0, str);
            break;
        case 3:
            e.om->On_RecvMsg(Common::ZRS_ROULETTE_DATA, da1 % 2, 0, str);
            break;
        case 4: {
            const auto& rows = board->Get_TRaceList();
            plat::Node* row = rows.empty() ? nullptr : rows[size_t(da1) % rows.size()].Get_Object();
            fuzz::Press(board, 19911, row ? board->Find_Button(19911, row) : nullptr);
            break;
        }
        default:
            fuzz::Press(gui->Get_Form(Common::ZR_FORM_ROULETTE), 17701);
            break;
    }
    for (int i = 0; i < 1 + da1 % 40; ++i) e.h.frame();
    return 0;
}
