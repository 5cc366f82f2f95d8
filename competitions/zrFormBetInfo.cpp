/*
 * Takes the odds, cash limit and stakes of one race from the server and turns button clicks into
 * stake requests. Opening the form clears it and asks for the race; one reply brings limit, names
 * and odds, another the stakes already placed. Win and single-pair stakes are added to the labels
 * before they are sent, while bet-all stakes and clearing take effect only when their answer comes
 * back with code 0. The amounts live in the stake labels' iValue and _iSCash is their separately
 * kept sum, so the two must change together.
 */
#include "competitions/zrFormBetInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "competitions/zrBetManager.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiText.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

constexpr int32_t kNoOdds = 223;
constexpr int32_t kOverLimit = 224;
constexpr int32_t kStarted = 226;
constexpr int32_t kLevel = 290;
constexpr int32_t kNoLimit = 303;
constexpr int32_t kCycle[] = {100, 300, 1000, 3000, 10000, 30000, 100000, 300000, 1000000};

bool Low_Level() {
    auto* sm = zrReach::Server();
    auto* cm = zrReach::Char();
    // Without a server manager, character or player data the level check does not hold a bet back.
    if (!sm || !cm || !cm->Get_PData()) return false;
    return cm->Get_PData()->iLevel < sm->Get_Setting().iBetLevel;
}

int32_t Bet_Level() {
    auto* sm = zrReach::Server();
    return sm ? sm->Get_Setting().iBetLevel : 5;
}

void Send_Text(uint16_t usType, int32_t dwDa1, const std::string& text) {
    if (auto* s = zrReach::Socket()) s->Send(usType, dwDa1, 0, text);
}

// Runners that take bets: the race's field, never more than the form's rows.
int32_t Field(const zrRaceInfo& r) {
    return std::clamp<int32_t>(r.iSignMax, 0, zrFormBetInfo::RUNNERS);
}

// Entry i of an array as a finite float; 0 when missing or of another kind.
float Odds_At(const plat::Json* a, size_t i) {
    if (!a || !a->is_array() || i >= a->size()) return 0;
    const auto& e = (*a)[i];
    if (!e.is_number()) return 0;
    const double d = e.get<double>();
    // Tested before narrowing, because converting a double outside float's range is undefined: an
    // entry of 1e300 counts as no odds.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return 0;
    return float(d);
}

std::string Clock(int32_t h, int32_t m) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", int(h), int(m));
    return buf;
}

// The payload as a JSON object; none (one line naming the message) when it does not parse.
std::optional<plat::Json> Parse(const std::string& text, const char* func) {
    std::string why;
    auto j = zrPayload::Parse(text, &why);
    if (!j || !j->is_object()) {
        // The log gets at most the first 200 bytes of the payload.
        zrObjectManager::Error_Log(std::string(func) + " json error : " + text.substr(0, 200));
        return std::nullopt;
    }
    return j;
}

}  // namespace

int32_t zrFormBetInfo::Next_Unit(int32_t iCash) {
    const auto* end = std::end(kCycle);
    const auto* it = std::find(std::begin(kCycle), end, iCash);
    if (it == end) return 300;
    // 1000000 is the last entry, so stepping on from it lands on end, which must not be read; the
    // cycle restarts at 100 instead.
    return ++it == end ? kCycle[0] : *it;
}

int32_t zrFormBetInfo::_Unit() const {
    auto* p = zrFormSteps::Profile();
    // Falls back to the first unit of the cycle when there is no profile.
    return p ? p->Get_BetCash() : 100;
}

zrRaceInfo* zrFormBetInfo::_Race() const {
    auto* sm = zrReach::SMatch();
    // The raw pointer does not keep the record alive, so handlers ask for it anew each time and
    // never store it.
    return sm ? sm->Get_RaceInfo(_iRaceNo).get() : nullptr;
}

void zrFormBetInfo::_Show(int32_t iNo, const std::string& arg) {
    auto* m = zrReach::Message();
    if (!m) return;
    std::string text = m->Get_Message(iNo);
    if (!arg.empty()) text = zrStallText::Fill_Text(text, {arg});
    m->Show_MessageEx(0, text);
}

// ---------------------------------------------------------------- showing

void zrFormBetInfo::On_Visible() {
    zrIFormBase::On_Visible();
    Clear();
    Set_Active("widget", 13201, false);
    // Stays up until the bet-info answer. _Recv_BetInfo closes it before it looks at the payload,
    // so an unreadable answer cannot leave it open.
    zrFormSteps::Show_Wait();
    _Request_Info();
}

void zrFormBetInfo::_Request_Info() {
    zrFormSteps::Send(C::ZRC_BET_INFO, _iRaceNo);
}

void zrFormBetInfo::Clear() {
    _bWin = _bQin = false;
    _jWin.fill(0);
    _jQin.fill(0);
    _iSCash = 0;
    _bDis = false;
    // The state above is reset even when the form has no node; only the labels need one.
    if (!Get_FormNode()) return;
    Set_Field(13201, zrConvert::Get_NumStr(_Unit()));
    Set_Field(13202, "0");
    Set_Field(13203, "");
    for (int32_t i = 0; i < RUNNERS; ++i) {
        _Put_Stake(Win_Label(i), 0);
        Set_Field(Win_Odds(i), "");
        Set_Field(12900 + i, "");
    }
    for (int32_t k = 0; k < PAIRS; ++k) {
        _Put_Stake(Qin_Label(k), 0);
        Set_Field(Qin_Odds(k), "");
    }
}

void zrFormBetInfo::_Put_Stake(int32_t iFID, int64_t iValue) {
    auto* l = Find_Label(iFID);
    if (!l) return;
    // The label keeps its stake in 32 bits, so the value is held within 0..2147483647. Adding 1000
    // to a label at 2147483000 gives 2147484000, which is stored and shown as 2147483647.
    const int64_t v = std::clamp<int64_t>(iValue, 0, std::numeric_limits<int32_t>::max());
    l->iValue = int32_t(v);
    l->setText(zrConvert::Get_NumStr(v));
}

void zrFormBetInfo::_Add_Stake(int32_t iFID, int64_t iValue) {
    auto* l = Find_Label(iFID);
    // The label's own iValue is the stored stake. Widening it before the addition keeps the sum
    // from overflowing until _Put_Stake limits it.
    if (l) _Put_Stake(iFID, int64_t(l->iValue) + iValue);
}

void zrFormBetInfo::_Set_Label(int32_t x, int32_t y, int64_t iValue) {
    const int32_t k = zrBetPair::Index(x, y);
    // A negative index means the two runners form no pair, and nothing is added.
    if (k >= 0) _Add_Stake(Qin_Label(k), iValue);
}

void zrFormBetInfo::_Show_Total() {
    Set_Field(13202, zrConvert::Get_NumStr(_iSCash));
}

float zrFormBetInfo::Get_Qin(int32_t id, int32_t& x, int32_t& y) const {
    x = y = 0;
    // Pair is asked first, so _jQin is only read with an index Pair accepted, and x and y are
    // filled in even while no odds are held.
    if (!zrBetPair::Pair(id, x, y) || !_bQin) return 0;
    return _jQin[size_t(id)];
}

// ---------------------------------------------------------------- replies

bool zrFormBetInfo::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    switch (usType) {
        case C::ZRS_BET_INFO:
            _Recv_BetInfo(dwDa1, StrJson);
            return true;
        case C::ZRS_BET_DATA:
            _Recv_BetData(StrJson);
            return true;
        case C::ZRS_BET_WIN:
        case C::ZRS_BET_QIN:
        case C::ZRS_BET_QIN_ALL:
        case C::ZRS_BET_CLEAR:
            _Recv_Answer(usType, dwDa1, usData, StrJson);
            return true;
        default:
            return false;
    }
}

void zrFormBetInfo::_Recv_BetInfo(int32_t iCode, const std::string* StrJson) {
    zrFormSteps::Close_Wait();
    // iCode has two meanings: without a payload it is the number of the message to show, with one
    // it is the cash limit.
    if (!StrJson || StrJson->empty()) {
        if (iCode != 0) {
            _Show(iCode);
            // Closes without the back sound, since the server's refusal and not a button press
            // ends the form.
            _Close(false);
        }
        return;
    }
    auto j = Parse(*StrJson, "Recv_BetInfo");
    if (!j) return;
    // A late answer for another race must not set this race's limit.
    const int32_t no = zrPayload::Int<int32_t>(*j, "race_no").value_or(0);
    if (no != _iRaceNo) {
        zrObjectManager::Error_Log("Recv_BetInfo RaceNo = " + std::to_string(no) + " " +
                                   std::to_string(_iRaceNo) + " " + StrJson->substr(0, 400) + " error");
        return;
    }
    // The limit arrives here in the 32-bit code field, while _Recv_BetData sets it from the 64-bit
    // li_cash; whichever reply comes last decides.
    _iLiCash = iCode;
    zrRaceInfo* r = _Race();
    if (!r) return;
    Set_Field(13203, Clock(r->iHour, r->iMinute));
    // Names are escaped so that markup characters in them show as plain text. An entry that is not
    // a string blanks its label, and entries past the twelfth are ignored.
    if (const plat::Json* names = zrPayload::Array(*j, "name"))
        for (size_t i = 0; i < names->size() && i < size_t(RUNNERS); ++i)
            Set_Field(12900 + int32_t(i),
                      (*names)[i].is_string() ? plat::escapeMarkup((*names)[i].get<std::string>()) : "");
    const int32_t field = Field(*r);
    const plat::Json* win = zrPayload::Array(*j, "win");
    _bWin = win != nullptr;
    // Odds are stored for all rows, but only rows inside the field are shown and enabled. With a
    // field of 8, buttons 13204 to 13211 are on and 13212 to 13215 are off.
    for (int32_t i = 0; i < RUNNERS; ++i) {
        _jWin[size_t(i)] = Odds_At(win, size_t(i));
        if (i < field) Set_Field(Win_Odds(i), _jWin[size_t(i)]);
        Set_Enable("button", 13204 + i, i < field);
    }
    const plat::Json* qin = zrPayload::Array(*j, "qin");
    _bQin = qin != nullptr;
    for (int32_t k = 0; k < PAIRS; ++k) {
        int32_t x = 0, y = 0;
        zrBetPair::Pair(k, x, y);
        _jQin[size_t(k)] = Odds_At(qin, size_t(k));
        // A pair can be bet on only if both runners are in the field: a field of 8 leaves 8 * 7 /
        // 2 = 28 of the 66 pair buttons on.
        const bool on = x < field && y < field;
        if (on) Set_Field(Qin_Odds(k), _jQin[size_t(k)]);
        Set_Enable("button", 13216 + k, on);
    }
}

void zrFormBetInfo::_Recv_BetData(const std::string* StrJson) {
    if (!StrJson || StrJson->empty()) return;
    auto j = Parse(*StrJson, "Recv_BetData");
    if (!j || !_Race()) return;
    const int32_t no = zrPayload::Int<int32_t>(*j, "race_no").value_or(0);
    if (no != _iRaceNo) {
        zrObjectManager::Error_Log("Recv_BetData RaceNo=" + std::to_string(no) + " " +
                                   std::to_string(_iRaceNo) + " error");
        return;
    }
    // The total is rebuilt from the same limited values that go into the labels. This replaces
    // whatever earlier clicks had added in advance.
    _iSCash = 0;
    // A missing li_cash becomes 0, which the stake checks treat as having no limit to bet with, so
    // they refuse until a reply brings one.
    _iLiCash = zrPayload::Int64(*j, "li_cash", zrPayload::ANY).value_or(0);
    auto put = [this](const plat::Json* a, int32_t n, int32_t (*label)(int32_t)) {
        for (int32_t i = 0; i < n; ++i) {
            // A stake is what a label keeps (32 bits), so 78 of them sum safely in 64.
            const int64_t v = std::clamp<int64_t>(
                a ? zrPayload::Int64At(*a, size_t(i), "stake", zrPayload::NUMBER).value_or(0) : 0, 0,
                std::numeric_limits<int32_t>::max());
            _Put_Stake(label(i), v);
            _iSCash += v;
        }
    };
    put(zrPayload::Array(*j, "win"), RUNNERS, [](int32_t i) { return Win_Label(i); });
    put(zrPayload::Array(*j, "qin"), PAIRS, [](int32_t k) { return Qin_Label(k); });
    _Show_Total();
}

void zrFormBetInfo::_Recv_Answer(uint16_t usType, int32_t iCode, uint16_t usData,
                                 const std::string* StrJson) {
    if (StrJson && !StrJson->empty()) {
        if (!Parse(*StrJson, ("Recv_Bet " + std::to_string(usType)).c_str())) {
            zrFormSteps::Close_Wait();
            return;
        }
        if (auto* cm = zrReach::Char()) cm->Set_CPJson(StrJson);
    }
    // Closed before the code is looked at, so that acceptance, refusal and the early returns below
    // all leave the form usable.
    zrFormSteps::Close_Wait();
    // An accepted win or single-pair stake needs nothing here, because the click already added it
    // to label and total.
    if (iCode == 0) {
        if (usType == C::ZRS_BET_QIN_ALL) {
            zrRaceInfo* r = _Race();
            if (!r) return;
            const int32_t field = Field(*r);
            const int32_t index = int32_t(usData);
            const int64_t unit = _Unit();
            // ALL_PAIRS is 12, one past the last runner index 11, so it cannot be mistaken for a
            // runner.
            if (index == ALL_PAIRS) {
                for (int32_t x = 0; x < field; ++x)
                    for (int32_t y = x + 1; y < field; ++y) _Set_Label(x, y, unit);
                // Must match the number of labels raised by the loops above: a field of 8 at unit
                // 300 raises 28 labels and the total by 8400.
                _iSCash += unit * zrBetPair::Count(field);
            } else if (index >= 0 && index < field) {
                // Pairs the chosen runner with each other runner of the field. In a field of 8
                // that is 7 pairs, so unit 300 adds 2100.
                for (int32_t o = 0; o < field; ++o)
                    if (o != index) _Set_Label(index, o, unit);
                _iSCash += unit * (field - 1);
            } else {
                return;
            }
            _Show_Total();
        } else if (usType == C::ZRS_BET_CLEAR) {
            for (int32_t i = 0; i < RUNNERS; ++i) _Put_Stake(Win_Label(i), 0);
            for (int32_t k = 0; k < PAIRS; ++k) _Put_Stake(Qin_Label(k), 0);
            _iSCash = 0;
            Set_Field(13202, "0");
        }
        return;
    }
    // The server found the stake over the limit, so both sides' figures are out of step. The
    // form's own figures are logged and fresh ones requested; the message still quotes the limit
    // held now, as the reply has yet to come.
    if (iCode == kOverLimit && usType != C::ZRS_BET_CLEAR) {
        const char* kind = usType == C::ZRS_BET_WIN ? "Win" : usType == C::ZRS_BET_QIN ? "Qin" : "QinAll";
        auto* cm = zrReach::Char();
        zrObjectManager::Error_Log(
            std::string(kind) + " CharID=" + std::to_string(cm ? cm->Get_CharID() : 0) +
            "  RaceNo=" + std::to_string(_iRaceNo) + "  LiCash=" + std::to_string(_iLiCash) + ", " +
            std::to_string(_Unit()) + ", " + std::to_string(_iSCash));
        _Request_Info();
        _Show(kOverLimit, std::to_string(_iLiCash));
        return;
    }
    _Show(iCode);
    // Win and single-pair stakes were counted before sending, so a refusal has to fetch the real
    // stakes to undo them. Refused bet-all and clear requests changed nothing in the form.
    if (usType == C::ZRS_BET_WIN || usType == C::ZRS_BET_QIN) _Request_Info();
}

// ---------------------------------------------------------------- stakes

zrRaceInfo* zrFormBetInfo::_Check_Stake(int64_t iAdd) {
    if (Low_Level()) {
        _Show(kLevel, std::to_string(Bet_Level()));
        return nullptr;
    }
    if (_iLiCash == 0) {
        _Show(kNoLimit);
        return nullptr;
    }
    // Reaching the limit exactly is allowed. With a limit of 1000 and 700 staked, a unit of 300
    // passes and a unit of 1000 is refused.
    if (_iSCash + iAdd > _iLiCash) {
        _Show(kOverLimit, std::to_string(_iLiCash));
        return nullptr;
    }
    zrRaceInfo* r = _Race();
    if (!r) return nullptr;
    // A race whose start second equals the server time still takes the stake; one second later it
    // is refused.
    if (r->iStSec < zrReach::Server_Second()) {
        _Show(kStarted);
        return nullptr;
    }
    return r;
}

void zrFormBetInfo::_On_Win(int32_t index) {
    const int64_t unit = _Unit();
    if (!_Check_Stake(unit)) return;
    // Counted before the answer, so the limit check of a following click already includes this
    // stake.
    _iSCash += unit;
    _Show_Total();
    _Add_Stake(Win_Label(index), unit);
    zrFormSteps::Show_Wait();
    const std::string text = plat::dumpJson(plat::Json{{"x", index}, {"cash", unit}});
    Send_Text(C::ZRC_BET_WIN, _iRaceNo, text);
}

void zrFormBetInfo::_On_Qin(int32_t index) {
    int32_t x = 0, y = 0;
    // Exactly 0 marks a pair without odds, since Odds_At returns 0 for a missing or unusable
    // entry. The return value and the runner indices come from one call, and x and y are needed
    // for the label and the request below.
    if (Get_Qin(index, x, y) == 0) {
        _Show(kNoOdds);
        return;
    }
    const int64_t unit = _Unit();
    if (!_Check_Stake(unit)) return;
    _iSCash += unit;
    _Show_Total();
    _Set_Label(x, y, unit);
    zrFormSteps::Show_Wait();
    const std::string text = plat::dumpJson(plat::Json{{"x", x}, {"y", y}, {"cash", unit}});
    Send_Text(C::ZRC_BET_QIN, _iRaceNo, text);
}

void zrFormBetInfo::_On_DisSel() {
    zrRaceInfo* r = _Race();
    if (!Find_Widget(13201) || !r) return;
    _bDis = !_bDis;
    Set_Active("widget", 13201, _bDis);
    if (!_bDis) return;
    const int32_t field = Field(*r);
    // Covers the runner buttons 13282 to 13293. The every-pair button, 13282 + 12 = 13294, is not
    // touched here.
    for (int32_t i = 0; i < RUNNERS; ++i) Set_Enable("button", 13282 + i, i < field);
}

void zrFormBetInfo::_On_SelectAll(int32_t index) {
    // The selection panel closes whatever the checks below decide, so another try starts with
    // opening it again.
    _bDis = false;
    Set_Active("widget", 13201, false);
    zrRaceInfo* r = _Race();
    if (!r) return;
    const int32_t field = Field(*r);
    // ALL_PAIRS must be let through explicitly, because 12 is never below the field size.
    if (index != ALL_PAIRS && index >= field) return;
    if (r->iStSec < zrReach::Server_Second()) {
        _Show(kStarted);
        return;
    }
    if (_iLiCash == 0) {
        _Show(kNoLimit);
        return;
    }
    const int64_t count = index == ALL_PAIRS ? zrBetPair::Count(field) : field - 1;
    if (Low_Level()) {
        _Show(kLevel, std::to_string(Bet_Level()));
        return;
    }
    const int64_t unit = _Unit();
    // The whole sum has to fit under the limit, there is no partial bet. One runner in a field of
    // 8 at unit 1000 needs room for 7000.
    if (_iSCash + unit * count > _iLiCash) {
        _Show(kOverLimit, std::to_string(_iLiCash));
        return;
    }
    // Labels and total stay as they are here; _Recv_Answer adds the stakes once the server accepts
    // them.
    zrFormSteps::Show_Wait();
    const std::string text = plat::dumpJson(plat::Json{{"index", index}, {"cash", unit}});
    Send_Text(C::ZRC_BET_QIN_ALL, _iRaceNo, text);
}

void zrFormBetInfo::_On_Clear() {
    zrRaceInfo* r = _Race();
    if (!r) return;
    if (r->iStSec < zrReach::Server_Second()) {
        _Show(kStarted);
        return;
    }
    // Nothing is emptied yet: the stakes stay on show until the server confirms with code 0.
    zrFormSteps::Show_Wait();
    zrFormSteps::Send(C::ZRC_BET_CLEAR, _iRaceNo);
}

void zrFormBetInfo::_On_CashBtn() {
    auto* p = zrFormSteps::Profile();
    if (!p) return;
    p->Set_BetCash(Next_Unit(p->Get_BetCash()));
    p->Save();
    // Shows the value read back from the profile, which is the one _Unit takes for the next stake.
    Set_Field(13201, zrConvert::Get_NumStr(p->Get_BetCash()));
}

// ---------------------------------------------------------------- buttons and leaving

void zrFormBetInfo::_Close(bool bSound) {
    Play(false, false, true);
    Play(true, C::ZR_FORM_MATCH_INFO, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MATCH_INFO);
    if (bSound) zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
}

bool zrFormBetInfo::On_Escape() {
    return Escape_Close(false, [this] { _Close(true); });
}

bool zrFormBetInfo::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    // The button ranges adjoin: 13204 to 13215 for wins, 13216 to 13281 for pairs, 13282 to 13294
    // for bet-all. Label ids overlap them with another meaning: button 13206 stands for runner
    // index 2, label 13206 for the win stake of runner index 1.
    if (iFID >= 13204 && iFID < 13204 + RUNNERS) {
        _On_Win(iFID - 13204);
    } else if (iFID >= 13216 && iFID < 13216 + PAIRS) {
        _On_Qin(iFID - 13216);
    } else if (iFID >= 13282 && iFID <= 13294) {
        _On_SelectAll(iFID - 13282);
    } else {
        switch (iFID) {
            case 13200:
                // _Close plays the back sound itself, so the click's own sound is switched off.
                bSound = false;
                _Close(true);
                break;
            case 13201:
                _On_CashBtn();
                break;
            case 13202:
            case 13295:
                _On_DisSel();
                break;
            case 13203:
                _On_Clear();
                break;
            default:
                return false;
        }
    }
    return true;
}
