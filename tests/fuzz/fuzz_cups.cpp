// libFuzzer entry for cups and the derby on the interface scene: the first
// byte picks what arrives (the cup list 852, the derby list 812, the derby
// stakes 820, the derby record 816, a derby prize table 814 or the answer to
// clearing the stakes 822), the second
// its 16-bit argument (99 picks the final's prize table), the rest its text.
// After each input the cup card, the derby menu, every stake button of the
// derby betting form and both prize tabs are driven once, so what a handler
// kept is read back. The forms stay open, so their state carries over.
#include <cstdint>
#include <string>

#include "competitions/zrCupManager.h"
#include "competitions/zrFormDerbyBet.h"
#include "competitions/zrFormMatchCup.h"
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

constexpr int32_t kRace = 4202;

void Lists(zrObjectManager* om) {
    const std::string cups =
        R"({"cup_list":[{"t":3,"no":4000,"m":2,"w":1,"ma":12,"se":2000000000},{"t":4,"no":4100,"si":2}]})";
    const std::string derby = R"({"derby_list":[{"t":5,"no":4202,"si":2,"sp":6,"a":true,"se":2000000000},)"
                              R"({"t":5,"no":4203,"si":3},{"t":5,"no":4205,"si":99}]})";
    om->On_RecvMsg(C::ZRS_CUP_LIST, 0, 0, &cups);
    om->On_RecvMsg(C::ZRS_DERBY_LIST, 0, 0, &derby);
}

void Setup(fuzz::Scene& s) {
    zrGUIManager* gui = s.om->Get_GUIManager();
    Lists(s.om);
    if (auto* f = dynamic_cast<zrFormDerbyBet*>(gui->Get_Form(C::ZR_FORM_DERBY_BET))) f->Set_RaceNo(kRace);
    if (auto* f = dynamic_cast<zrFormMatchCup*>(gui->Get_Form(C::ZR_FORM_MATCH_CUP)))
        f->Set_RaceData(s.om->Get_CupManager()->Get_TypeRace(3));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of("cups", Setup,
                                    {C::ZR_FORM_MATCH_CUP, C::ZR_FORM_DERBY_MENU, C::ZR_FORM_DERBY_BET,
                                     C::ZR_FORM_DERBY_RECORD, C::ZR_FORM_DERBY_REWARD});
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    static constexpr uint16_t kTypes[] = {C::ZRS_CUP_LIST,     C::ZRS_DERBY_LIST,   C::ZRS_DERBY_BET_DATA,
                                          C::ZRS_DERBY_RECORD, C::ZRS_DERBY_REWARD, C::ZRS_DERBY_BET_CLEAR};
    const uint16_t type = fuzz::Pick(kTypes, data[0]);
    const int32_t code = type == C::ZRS_DERBY_BET_CLEAR && data[1] >= 128 ? data[1] : 0;
    fuzz::Took(type, e.om->On_RecvMsg(type, code, uint16_t(data[1]), str));
    auto* cups = e.om->Get_CupManager();
    if (!cups->Get_RaceData(kRace) || !cups->Get_TypeRace(3)) Lists(e.om);
    zrGUIManager* gui = e.om->Get_GUIManager();
    if (auto* f = dynamic_cast<zrFormMatchCup*>(gui->Get_Form(C::ZR_FORM_MATCH_CUP)))
        f->Set_RaceData(cups->Get_TypeRace(3));
    gui->Get_Form(C::ZR_FORM_MATCH_CUP)->On_Visible();
    gui->Get_Form(C::ZR_FORM_DERBY_MENU)->On_Visible();
    auto* bet = gui->Get_Form(C::ZR_FORM_DERBY_BET);
    for (int32_t id = 19111; id < 19123; ++id) {
        bool b = false;
        bet->On_ButtonClick(nullptr, id, b);
        e.om->On_RecvMsg(C::ZRS_DERBY_BET_WIN, 0, 0, nullptr);
        e.om->Get_MessageManager()->Close_Wait();
    }
    auto* prize = gui->Get_Form(C::ZR_FORM_DERBY_REWARD);
    for (int32_t id : {18902, 18901}) {
        bool b = false;
        prize->On_ButtonClick(nullptr, id, b);
    }
    e.h.frame();
    return 0;
}
