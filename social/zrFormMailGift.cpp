#include "social/zrFormMailGift.h"

#include "competitions/zrSMatchManager.h"
#include "core/zrObjectManager.h"
#include "race/zrRaceData.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

using C = Common;

zrMessageManager* Messages() {
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_MessageManager() : nullptr;
}

// Closes the wait box; false (the code shown) for a refusal.
bool Accepted(int32_t iCode) {
    auto* m = Messages();
    if (m) m->Close_Wait();
    if (iCode == 0) return true;
    if (m) m->Show_Message(0, iCode, false);
    return false;
}

void Keep_Result(const zrRaceData& r) {
    auto* om = zrObjectManager::Get_Current();
    if (auto* sm = om ? om->Get_SMatchManager() : nullptr) sm->Set_RaceResult(r);
}

}  // namespace

void zrFormMailGift::On_Invisible() {
    if (!_bRecvItem) return;
    _bRecvItem = false;
    zrFormSteps::Send(C::ZRC_CHAR_ITEM, 0, 0);
    auto* om = zrObjectManager::Get_Current();
    if (auto* gui = om ? om->Get_GUIManager() : nullptr) gui->On_Action(C::ZRA_RF_TRAIN_CLEAR, 0, nullptr);
}

bool zrFormMailGift::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case C::ZRS_MATCH_RESULT_MAIL:
            _Recv_RaceResult(dwDa1, false, StrJson);
            return true;
        case C::ZRS_CL_RACE_RESULT_MAIL:
            _Recv_RaceResult(dwDa1, true, StrJson);
            return true;
        case C::ZRS_BET_RESULT_MAIL:
            _Recv_BetMail(dwDa1, StrJson);
            return true;
        default:
            return false;
    }
}

void zrFormMailGift::_Recv_RaceResult(int32_t iCode, bool bClServer, const std::string* StrJson) {
    if (!Accepted(iCode)) return;
    zrRaceData r;
    r.Set_Data(StrJson, "Gift result");
    if (bClServer) r.RaceInfo->bClServer = true;  // a challenge race run on the device
    Keep_Result(r);
    Play(true, C::ZR_FORM_MATCH_RESULT, false, true);
}

void zrFormMailGift::_Recv_BetMail(int32_t iCode, const std::string* StrJson) {
    if (!Accepted(iCode)) return;
    zrRaceData r;
    r.Set_Data(StrJson, "Gift bet result");
    Keep_Result(r);
    Play(true, C::ZR_FORM_MATCH_BET_RESULT, false, true);
    if (zrIFormBase* f = Find_FormByMode(C::ZR_FORM_MATCH_BET_RESULT))
        f->Set_Data(StrJson ? *StrJson : std::string());
}
