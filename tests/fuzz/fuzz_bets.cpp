// libFuzzer entry for the betting screens on the interface scene: the first
// byte picks what arrives (the bet list 872 or its check 885, the betting
// form's 874/875, the stake answers 877/879/881/883, the result 887 through
// the bet result's Set_Data, or a result 911), the second its 32-bit
// argument, the rest its text. After each input every stake button of the
// betting form is clicked once, so what a handler kept is read back. The bet
// list, the betting form (race 2000) and the bet result stay open, so their
// state carries over from input to input.
#include <cstdint>
#include <string>

#include "competitions/zrBetManager.h"
#include "competitions/zrFormBetInfo.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "platform/ui/UiKinds.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

constexpr int32_t kRace = 2000;

void List_Race(zrObjectManager* om) {
    const std::string list =
        R"({"bet_list":[{"t":1,"no":2000,"ma":10,"m":2,"w":1,"se":2000000000},{"t":1,"no":2001,"f":true}]})";
    om->On_RecvMsg(C::ZRS_BET_LIST, 0, 0, &list);
}

void Setup(fuzz::Scene& s) {
    List_Race(s.om);
    if (auto* f = dynamic_cast<zrFormBetInfo*>(s.om->Get_GUIManager()->Get_Form(C::ZR_FORM_BET_INFO)))
        f->Set_RaceNo(kRace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of("bets", Setup,
                                    {C::ZR_FORM_BET_LIST, C::ZR_FORM_BET_INFO, C::ZR_FORM_MATCH_BET_RESULT});
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const int32_t arg = data[1];
    zrGUIManager* gui = e.om->Get_GUIManager();
    static constexpr uint16_t kTypes[] = {
        C::ZRS_BET_LIST, C::ZRS_BET_CHECK,   C::ZRS_BET_INFO,  C::ZRS_BET_DATA,   C::ZRS_BET_WIN,
        C::ZRS_BET_QIN,  C::ZRS_BET_QIN_ALL, C::ZRS_BET_CLEAR, C::ZRS_BET_RESULT, C::ZRS_RACE_RESULT_EX};
    const uint16_t type = fuzz::At(kTypes, data[0]);
    if (type == C::ZRS_BET_RESULT) {
        if (str) gui->Get_Form(C::ZR_FORM_MATCH_BET_RESULT)->Set_Data(*str);
    } else if (type == C::ZRS_BET_INFO) {
        // Codes 0..7 and the limits around the stake sums.
        const int32_t codes[] = {0, 1, 224, 300, 10000, 1000000, 2147483647, -1};
        e.om->On_RecvMsg(type, codes[arg % 8], 0, str);
    } else {
        e.om->On_RecvMsg(type, arg % 2 ? 0 : 224, uint16_t(arg % 14), str);
    }
    if (e.om->Get_BetManager()->Get_RaceData(kRace) == nullptr) List_Race(e.om);
    auto* bet = gui->Get_Form(C::ZR_FORM_BET_INFO);
    for (int32_t id = 13201; id <= 13295; ++id) {
        bool b = false;
        bet->On_ButtonClick(nullptr, id, b);
        e.om->Get_MessageManager()->Close_Wait();
    }
    e.h.frame();
    return 0;
}
