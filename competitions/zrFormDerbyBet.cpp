/*
 * Lets the player stake W points on the runners of one race and shows what has been staked.
 * Showing the form empties it and asks for the held stakes, which _Recv_BetData draws. A click on
 * a runner passes _On_Win's local checks and _Ask on its way to the server, and the stake is drawn
 * once _Recv_BetWin gets code 0. The stakes live in the iValue of the labels from 19131 on and
 * their sum in _iTotal, so the two must change together. _iRaceNo must be set before showing,
 * because the requests and the reply check use it.
 */
#include "competitions/zrFormDerbyBet.h"

#include "competitions/zrCupManager.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiText.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

constexpr int32_t kNoWPoint = 415;
constexpr int32_t kRaceCap = 460;
constexpr int32_t kRunnerCap = 461;
constexpr int32_t kRateText = 463;
constexpr int32_t kStarted = 226;

// The defaults are static because a reference to them is returned while there is no server
// manager.
const zrSetting& Setting() {
    static const zrSetting kDefaults;
    auto* sm = zrReach::Server();
    return sm ? sm->Get_Setting() : kDefaults;
}

const zrRaceData* Record(int32_t iRaceNo) {
    auto* cups = zrReach::Cup();
    return cups ? cups->Get_RaceData(iRaceNo) : nullptr;
}

void Plain(int32_t iNo) {
    if (auto* m = zrReach::Message()) m->Show_Message(0, iNo, false);
}

void Advisor(int32_t iNo) {
    if (auto* m = zrReach::Message()) m->Show_MessageEx(0, iNo);
}

}  // namespace

// The number is kept in the label beside its text, since _On_Win and _Recv_BetWin read it back
// from there. A stake of 0 draws an empty label, not "0".
void zrFormDerbyBet::_Set_Stake(int32_t i, int32_t iStake) {
    plat::UiLabel* l = Set_Field(
        19131 + i, iStake > 0 ? zrStallText::Fill("[ffff00]{0}[-]", {int64_t(iStake)}) : std::string());
    if (l) l->iValue = iStake;
}

void zrFormDerbyBet::_Clear() {
    Set_Field(19101, int32_t(0));
    for (int32_t i = 0; i < RUNNERS; ++i) _Set_Stake(i, 0);
}

// The W points in 19103 stay blank until On_Action fills them in.
void zrFormDerbyBet::_Refresh_Info() {
    Set_Field(19103, "");
    const zrRaceData* d = Record(_iRaceNo);
    if (!d || !d->RaceInfo) return;
    Set_Field(19102, zrStallText::Fill("{0:00}:{1:00}",
                                       {int64_t(d->RaceInfo->iHour), int64_t(d->RaceInfo->iMinute)}));
    // Horse names are escaped so that brackets in them are shown as text and not taken as label
    // markup.
    for (int32_t i = 0; i < RUNNERS; ++i)
        Set_Field(19111 + i, plat::escapeMarkup(d->HorseData[size_t(i)].stHorseName));
}

void zrFormDerbyBet::On_Visible() {
    zrIFormBase::On_Visible();
    _Clear();
    _Refresh_Info();
    _iTotal = 0;
    zrFormSteps::Show_Wait();
    zrFormSteps::Send(C::ZRC_WPOINT_VALUE, 0, 0);
    zrFormSteps::Send(C::ZRC_DERBY_BET_DATA, _iRaceNo, 0);
    const zrSetting& s = Setting();
    Set_Field(19104, zrStallText::Fill(zrFormSteps::Message(kRateText), {s.iDerBetRate, s.iDerBetLimit}));
}

bool zrFormDerbyBet::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case C::ZRS_DERBY_BET_DATA:
            _Recv_BetData(StrJson);
            return true;
        case C::ZRS_DERBY_BET_WIN:
            _Recv_BetWin(dwDa1);
            return true;
        case C::ZRS_DERBY_BET_CLEAR:
            _Recv_BetClear(dwDa1);
            return true;
        default:
            return false;
    }
}

void zrFormDerbyBet::_Recv_BetData(const std::string* StrJson) {
    // Closed before any check, so that a reply that is refused below does not leave the wait box
    // standing.
    zrFormSteps::Close_Wait();
    if (!StrJson || StrJson->empty()) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Derby Recv_BetData error : " +
                                   (why.empty() ? std::string("not an object") : why));
        return;
    }
    // A reply without "race_no" reads as 0 and is dropped like one for another race.
    const int32_t no = zrPayload::Int<int32_t>(*j, "race_no").value_or(0);
    if (no != _iRaceNo) {
        zrObjectManager::Error_Log(
            zrStallText::Fill("Derby Recv_BetData RaceNo={0} {1} error", {no, _iRaceNo}));
        return;
    }
    // The sum is rebuilt from zero, so a repeated reply does not count stakes twice. With "win" as
    // [100, 0, 50] the first three runners get 100, 0 and 50, the rest 0, and _iTotal becomes 150.
    // If "total" then says 200, the difference is logged and 150 stays on show.
    _iTotal = 0;
    const plat::Json* win = zrPayload::Array(*j, "win");
    for (int32_t i = 0; i < RUNNERS; ++i) {
        // Twelve runners: a longer array is read up to 12, a shorter one leaves the rest at 0.
        int32_t v = 0;
        if (win && size_t(i) < win->size()) v = zrPayload::IntAt<int32_t>(*win, size_t(i), "win").value_or(0);
        _Set_Stake(i, v);
        _iTotal += v;
    }
    Set_Field(19101, _iTotal);
    const int32_t total = zrPayload::Int<int32_t>(*j, "total").value_or(0);
    if (_iTotal != total)
        zrObjectManager::Error_Log(
            zrStallText::Fill("Derby RaceNo={0} Total {1} {2} error", {no, _iTotal, total}));
}

void zrFormDerbyBet::_On_Win(int32_t index) {
    // Remembered because the reply handler gets a result code but no runner.
    _index = index;
    const zrSetting& s = Setting();
    auto* cm = zrReach::Char();
    const zrCharData* pd = cm ? cm->Get_PData() : nullptr;
    if (!pd || pd->iWPoint < s.iDerBet) {
        Plain(kNoWPoint);
        return;
    }
    // Both caps are compared with what is already staked, without the new stake. With a limit of
    // 1000 and stakes of 100, a total of 900 still passes, and the next click at 1000 is refused.
    if (_iTotal >= s.iDerBetLimit) {
        Plain(kRaceCap);
        return;
    }
    plat::UiLabel* l = Find_Label(19131 + index);
    if (!l) return;
    if (l->iValue >= s.iDerBetEach) {
        Plain(kRunnerCap);
        return;
    }
    _Ask(C::ZRC_DERBY_BET_WIN, uint16_t(index));
}

// Sends a request about the race behind the wait box; a started race answers the advisor's 226.
void zrFormDerbyBet::_Ask(uint16_t usType, uint16_t usData) const {
    auto* sm = zrReach::SMatch();
    auto r = sm ? sm->Get_RaceInfo(_iRaceNo) : nullptr;
    if (!r) return;
    // The start second itself still passes; one second later is refused. This comes before
    // Show_Wait, because a refused request gets no reply to close the box.
    if (zrReach::Server_Second() > r->iStSec) {
        Advisor(kStarted);
        return;
    }
    zrFormSteps::Show_Wait();
    zrFormSteps::Send(usType, _iRaceNo, usData);
}

void zrFormDerbyBet::_Recv_BetWin(int32_t iCode) {
    zrFormSteps::Close_Wait();
    // Any code but 0 doubles as the number of the message to show, and the stakes stay as they
    // were.
    if (iCode != 0) {
        Advisor(iCode);
        return;
    }
    // The amount is taken from the setting, as the handler gets none. With a setting of 100, a
    // runner at 200 goes to 300 and _iTotal rises by 100.
    const int32_t bet = Setting().iDerBet;
    const plat::UiLabel* l = Find_Label(19131 + _index);
    _Set_Stake(_index, (l ? l->iValue : 0) + bet);
    _iTotal += bet;
    Set_Field(19101, _iTotal);
}

void zrFormDerbyBet::_On_Clear() {
    _Ask(C::ZRC_DERBY_BET_CLEAR, 0);
}

void zrFormDerbyBet::_Recv_BetClear(int32_t iCode) {
    zrFormSteps::Close_Wait();
    if (iCode != 0) {
        Advisor(iCode);
        return;
    }
    // _Clear resets the fields but not _iTotal, which must be zeroed as well or _On_Win would test
    // the race cap against stakes that are gone.
    _Clear();
    _iTotal = 0;
    Set_Field(19101, int32_t(0));
}

void zrFormDerbyBet::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID != C::ZRA_RF_WPOINT || zrFormSteps::Mode() != 2) return;
    auto* cm = zrReach::Char();
    if (const zrCharData* pd = cm ? cm->Get_PData() : nullptr) Set_Field(19103, pd->iWPoint);
}

void zrFormDerbyBet::_Close(bool bSound) {
    Play(false, false, true);
    Play(true, C::ZR_FORM_MATCH_INFO, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MATCH_INFO);
    if (bSound) zrFormSteps::Play_Sound(1);
}

bool zrFormDerbyBet::On_Escape() {
    return Escape_Close(false, [this] { _Close(true); });
}

bool zrFormDerbyBet::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    // Buttons 19111 to 19122 stand for runners 0 to 11, the same numbers that _Refresh_Info uses
    // for the name fields.
    if (iFID >= 19111 && iFID < 19111 + RUNNERS) {
        _On_Win(iFID - 19111);
        return true;
    }
    if (iFID == 19100) {
        // The caller's sound is switched off because _Close(true) plays one itself.
        bSound = false;
        _Close(true);
        return true;
    }
    if (iFID == 19101) {
        _On_Clear();
        return true;
    }
    return false;
}
