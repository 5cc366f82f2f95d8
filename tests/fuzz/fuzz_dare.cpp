// libFuzzer entry for the challenge races, the season ranking, the top-grade
// schedule and the card swipe on the interface scene: the first byte picks
// what arrives (652, 654, 657, 385, 387, 389, 531, 532, 533 or 504), the
// second its 32-bit argument (654: the slot in the 16-bit one), the rest its
// text. The forms 2600, 2700, 16700 and the card stay open; the challenge form
// has a race chosen, so 654 and 657 reach the race data. After each input the
// card's swipe state must be idle or sliding, never stuck under the cover with
// no tween or wait box to end it.
#include <cstdint>
#include <string>

#include "competitions/zrCMatchManager.h"
#include "competitions/zrFormMatchInfo.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

void List_Races(zrObjectManager* om) {
    const std::string list =
        R"({"c_race":[{"t":0,"no":3001,"m":4,"w":2,"start_at":"x"},{"t":1,"no":3002,"m":4,"w":1}]})";
    om->On_RecvMsg(C::ZRS_CL_RACE_LIST, 0, 0, &list);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of(
        "dare", [](fuzz::Scene& s) { List_Races(s.om); },
        {C::ZR_FORM_MATCH_DARE, C::ZR_FORM_REGULAR_RANK, C::ZR_FORM_MATCH_ZRLIST, C::ZR_FORM_MATCH_INFO});
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const int32_t arg = data[1];
    zrGUIManager* gui = e.om->Get_GUIManager();
    static constexpr uint16_t kTypes[] = {C::ZRS_CL_RACE_LIST,       C::ZRS_CL_RACE_START,
                                          C::ZRS_CL_RACE_RESULT,     C::ZRS_REGULAR_RANK_LOG,
                                          C::ZRS_REGULAR_RANK_WIN,   C::ZRS_REGULAR_RANK_DATA,
                                          C::ZRS_MATCH_ZR_LIST_NOW,  C::ZRS_MATCH_ZR_LIST_PREV,
                                          C::ZRS_MATCH_ZR_LIST_NEXT, C::ZRS_MATCH_INFO_EX};
    const uint16_t type = fuzz::At(kTypes, data[0]);
    // The result button of the run race chooses it for 654 and 657.
    fuzz::Press(gui->Get_Form(C::ZR_FORM_MATCH_DARE), 2602);
    e.om->Get_MessageManager()->Close_Wait();
    if (type == C::ZRS_CL_RACE_START) {
        // Slots around the twelve, codes 0 and a refusal.
        const uint16_t slots[] = {0, 2, 11, 12, 0xffff, 200};
        e.om->On_RecvMsg(type, arg % 5 == 4 ? 5 : 0, slots[arg % 6], str);
    } else {
        e.om->On_RecvMsg(type, type == C::ZRS_MATCH_INFO_EX ? 1000 + arg : arg % 3 == 2 ? 4 : 0, 0, str);
    }
    // A course load leaves the interface mode; the next input starts in it again.
    if (e.om->Get_Mode() != 2) e.om->Set_Mode(2);
    if (e.om->Get_CMatchManager()->Get_CRace(3001) == nullptr) List_Races(e.om);
    e.om->Get_MessageManager()->Close_Wait();
    auto* card = dynamic_cast<zrFormMatchInfo*>(gui->Get_Form(C::ZR_FORM_MATCH_INFO));
    if (card && card->Get_Moving()) {
        // A 504 slides the card in: it ends idle.
        e.h.advance(400);
        if (card->Get_Moving()) fuzz::Fail("the card stayed in its swipe after a 504");
    }
    return 0;
}
