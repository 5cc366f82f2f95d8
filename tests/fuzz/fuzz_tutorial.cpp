// libFuzzer entry for the tutorial on the interface scene: the first byte
// picks what arrives, the second its argument, the rest its text.
//   0: the tutorial race reply 660 after a race request (second byte: the
//      code 0 or a refusal, and the gate slot), the text its race data;
//   1: the text as the tutorial table (JSON), then every lookup of the
//      states -1..second byte and the overlay's drawing of the second byte.
// After a 660 that does not load a course the tutorial must be back at its
// race step and still running, so that the next tap asks again.
#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "events/zrFormTutorial.h"
#include "events/zrTutorialManager.h"
#include "platform/io/Json.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

const char* kTable =
    R"([{"state":1,"tu":21001},{"state":2,"a":2,"tu":21004,"bg":1600},{"state":3,"a":3,"tu":30901}])";

void Setup(zrObjectManager* om) {
    om->Get_TutorialManager()->Set_Table(*plat::parseJson(kTable));
    const std::string races = R"({"c_race":[{"t":0,"no":3501,"m":4,"w":2}]})";
    om->On_RecvMsg(C::ZRS_CL_RACE_LIST, 0, 0, &races);
    const std::string horses = R"({"rhorse":[{"id":77,"horse_name":"Gale"}]})";
    om->On_RecvMsg(C::ZRS_RACE_HORSE, 3, 0, &horses);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of("tutorial", [](fuzz::Scene& s) { Setup(s.om); });
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const std::string& text = tail.text();
    auto* tu = e.om->Get_TutorialManager();
    auto* cd = e.om->Get_CharManager()->Get_PData();
    auto* form = dynamic_cast<zrFormTutorial*>(e.om->Get_GUIManager()->Get_Form(C::ZR_FORM_TUTORIAL));
    if (!form) fuzz::Fail("no tutorial overlay");
    if (data[0] % 2 == 0) {
        Setup(e.om);
        tu->Set_Tutorial(true);
        cd->iTuState = 1;
        form->Set_Next();  // the race step: 659 goes out
        const uint16_t slots[] = {0, 2, 11, 12, 0xffff, 200};
        const uint16_t slot = slots[data[1] % 6];
        const int32_t code = data[1] % 5 == 4 ? 33 : 0;
        e.om->On_RecvMsg(C::ZRS_TU_RACE_START, code, slot, str);
        const bool bGone = cd->iTuState == 2;  // the race was set up and its course is loading
        if (bGone && (code != 0 || slot >= 12)) fuzz::Fail("a refused or misplaced race was loaded");
        if (!bGone && (cd->iTuState != 1 || !tu->Get_Tutorial()))
            fuzz::Fail("a race that did not go left the tutorial past its race step");
        if (e.om->Get_Mode() != 2) e.om->Set_Mode(2);
    } else {
        if (auto j = plat::parseJson(text)) tu->Set_Table(std::move(*j));
        for (int32_t s = -1; s <= int32_t(data[1] % 40); ++s) {
            (void)tu->Get_String(s);
            (void)tu->Get_Action(s);
            (void)tu->Get_LabelNo(s);
            (void)tu->Get_Save(s);
        }
        cd->iTuState = int16_t(data[1] % 40);
        tu->Set_Tutorial(true);
        form->_Show_Tutorial();
        Setup(e.om);
    }
    e.om->Get_MessageManager()->Close_Wait();
    if (e.om->Get_MessageManager()->Is_Message1()) e.om->Get_MessageManager()->Answer_Message1(20100);
    return 0;
}
