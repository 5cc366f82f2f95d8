// libFuzzer entry for the lucky-draw replies on the interface scene: the first
// byte picks the reply (482 .. 496) or a tap (the reveal boxes, the result's
// buttons), the second byte a result code (0 when even), the rest the reply's
// text. The menu, the reveal forms and the result form take the text as a
// real reply hands it on, and a few frames let their states move.
#include <cstdint>
#include <string>

#include "breeding/zrFormMarketMenu.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace C = Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of("lucky", [](fuzz::Scene&) { zrFormMarketMenu::Load_LuckyDraw(); },
                                    {C::ZR_FORM_LUCKY_DRAW});
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const int32_t code = data[1] % 2 ? data[1] : 0;
    zrGUIManager* gui = e.om->Get_GUIManager();
    const int pick = data[0] % 12;
    if (pick < 8) {
        e.om->On_RecvMsg(uint16_t(C::ZRS_LUCKY_DRAW_HORSE1 + 2 * pick), code, 0, str);
    } else {
        static const int32_t kTaps[4][2] = {{C::ZR_FORM_LUCKY_HORSE, 3801},
                                            {C::ZR_FORM_LUCKY_PITEM, 3702},
                                            {C::ZR_FORM_LUCKY_RESULT, 15202},
                                            {C::ZR_FORM_LUCKY_RESULT, 15201}};
        const auto& t = kTaps[pick - 8];
        if (zrIFormBase* f = gui->Get_Form(t[0])) fuzz::Press(f, t[1]);
    }
    for (int i = 0; i < 4; ++i) {
        e.h.advance(250, e.h.maxFrameMicros());  // a quarter second in one frame
        gui->Update();
    }
    if (auto* m = e.om->Get_MessageManager(); m && m->Is_Message()) m->Click_OK();
    return 0;
}
