/*
 * Turns button clicks, swipes and server replies into the state of one card, whose two anchors are
 * _iRaceNo, the race asked for, and _RaceInfo, the header being drawn. Replies enter through
 * On_RecvMsg, which hands header data to Draw_Header and runner data to Draw_Runner. Signing up is
 * a chain of callbacks, and _iSelHorID and _iJockeyNo carry the choices from one step to the next.
 * A swipe runs from On_MouseUp through _Slide_Out, the request and _Recv_InfoEx to _Slide_In, with
 * _bMoveing set until the card has settled again. During a swipe the two anchors may name
 * different races.
 */
#include "competitions/zrFormMatchInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "competitions/zrCupManager.h"
#include "competitions/zrFormBetInfo.h"
#include "competitions/zrFormDerbyBet.h"
#include "competitions/zrRemindManager.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormHorseSelect.h"
#include "stable/zrJockeyManager.h"
#include "stable/zrRHorseManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

constexpr float kRowX = -165;
constexpr float kRowY = 96;
constexpr float kRowStep = 24;

// Gives null both when the match manager is missing and when it has no such race, so callers need
// one check only.
std::shared_ptr<zrRaceInfo> Lookup(int32_t iRaceNo) {
    auto* sm = zrReach::SMatch();
    return sm ? sm->Get_RaceInfo(iRaceNo) : nullptr;
}

zrHorseData* Race_Horse(int32_t iHorID) {
    auto* hm = zrReach::RHorse();
    zrHorse* h = hm ? hm->Get_HorseByID(iHorID) : nullptr;
    return h ? h->Get_HorseData() : nullptr;
}

// Pads to two digits but does not cut: 5 gives "05" and 123 gives "123". The longest int32_t text
// is 11 characters plus the terminator, so 16 bytes are enough.
std::string Two(int32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

zrFormMatchInfo::ModeInfo zrFormMatchInfo::Get_ModeInfo(int32_t iMode) {
    // Indexed directly by the mode, so the order of the entries is the mapping: mode 1 shows
    // race_title_012 and mode 6 shows race_title_013. A reordering changes titles, and the bound
    // in the test below must match the array's length.
    static constexpr const char* kRegular[] = {"race_title_007", "race_title_012", "race_title_011",
                                               "race_title_010", "race_title_009", "race_title_008",
                                               "race_title_013"};
    if (iMode >= 0 && iMode <= 6)
        return {kRegular[iMode], "title_bg1_blue", C::ZR_FORM_REGULAR_LIST, 0, true};
    switch (iMode) {
        case C::ZR_MODE_BET:
            return {"race_title_004", "title_bg1_blue", C::ZR_FORM_BET_LIST, 0, true};
        case C::ZR_MODE_SCUP:
        case C::ZR_MODE_LCUP:
            return {"race_title_005", "title_bg1_blue", C::ZR_FORM_MATCH_CUP, 0, true};
        case C::ZR_MODE_CROWN:
            return {"race_title_017", "title_bg1_purple", C::ZR_FORM_CROWN_TITLE, C::ZRA_RF_CROWN_TITLE_MODE,
                    true};
        case C::ZR_MODE_DERBY:
            return {"race_title_014", "title_bg1_green", C::ZR_FORM_DERBY_TITLE, 0, true};
        case C::ZR_MODE_HONOR:
            return {"race_title_018", "title_bg1_cyan", C::ZR_FORM_HONOR_TITLE, C::ZRA_RF_HONOR_TITLE_MODE,
                    true};
        default:
            return {nullptr, "title_bg1_blue", C::ZR_FORM_REGULAR_LIST, 0, false};
    }
}

// The maximum itself already counts as full: 11 of 12 gives "[ffffff]11/12[-]", 12 of 12 gives
// "[ff0000]12/12[-]".
std::string zrFormMatchInfo::Field_Count(int32_t iSignUp, int32_t iSignMax) {
    return std::string(iSignUp >= iSignMax ? "[ff0000]" : "[ffffff]") + Two(iSignUp) + "/" + Two(iSignMax) +
           "[-]";
}

// ---------------------------------------------------------------- binding

zrFormMatchInfo::~zrFormMatchInfo() {
    // The scroll view may outlive the form; its hint listener must not.
    if (auto* sv = _SV13301 ? _SV13301->getComponent<plat::UiScrollView>() : nullptr)
        if (_iHintListener) sv->OnMomentumMove.Remove(_iHintListener);
}

// Rebuilds what depends on the form's nodes: the scroll view handle and the runner rows. The hint
// listener is only dropped here; On_Visible adds it to the new view.
void zrFormMatchInfo::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    // Must run before _SV13301 is replaced, because the id in _iHintListener belongs to the old
    // view and could not be removed once that handle is gone.
    if (auto* old = _SV13301 ? _SV13301->getComponent<plat::UiScrollView>() : nullptr)
        if (_iHintListener) old->OnMomentumMove.Remove(_iHintListener);
    auto* sv = Find_ScrollView(13301);
    _SV13301 = plat::Handle<plat::Node>(sv ? sv->node() : nullptr);
    _iHintListener = 0;
    _List.clear();
    // The template sits inside the scrolling runner details.
    plat::Node* tpl = zrObjectManager::FindEx("WI_13301", plat::Handle<plat::Node>(Get_FormNode())).get();
    if (tpl) {
        // Row 0 is the template itself and the others are copies placed 24 lower each: row 1 at y
        // 72, row 11 at 96 - 264 = -168. The template's own z is kept.
        tpl->setLocalPosition({kRowX, kRowY, tpl->localPosition().z});
        _List.emplace_back(0, tpl);
        for (int32_t k = 1; k < ROWS; ++k) {
            plat::Node* c = Duplicate(tpl, kRowX, kRowY - kRowStep * float(k));
            if (!c) continue;
            c->setName("WI_13301");
            _List.emplace_back(k, c);
        }
    } else if (Get_FormNode()) {
        zrObjectManager::Error_Log("WI_13301 == null");
    }
    // The copies start with whatever the template holds, so they are blanked before a runner is
    // drawn.
    Clear_Rows();
}

// Blanks in two parts, because a runner's details are fields inside its row node while its name is
// a field of the form itself, 13306 plus the slot. The header fields are left alone.
void zrFormMatchInfo::Clear_Rows() {
    for (auto& o : _List) {
        plat::Node* row = o.Get_Object();
        if (!row) continue;
        for (int32_t f = 13318; f <= 13331; ++f) Set_Field(f, "", row);
        Set_Active("sprite", 13304, false, row);
        Set_Active("sprite", 13305, false, row);
    }
    if (!Get_FormNode()) return;
    for (int32_t i = 0; i < ROWS; ++i) Set_Field(13306 + i, "");
}

// ---------------------------------------------------------------- showing

void zrFormMatchInfo::On_Visible() {
    zrIFormBase::On_Visible();
    if (plat::Node* n = Get_FormNode()) n->setLocalPosition({0, -20, 0});
    _bMoveing = false;
    _bDown = false;
    const ModeInfo m = Get_ModeInfo(_iMode);
    Set_Sprite(13300, m.stBack);
    // Removing before adding keeps a single listener on the view however often the card is shown.
    if (auto* sv = _SV13301 ? _SV13301->getComponent<plat::UiScrollView>() : nullptr) {
        if (_iHintListener) sv->OnMomentumMove.Remove(_iHintListener);
        _iHintListener = sv->OnMomentumMove.Add([this] { _Update_Hints(); });
    }
    _iJockeyNo = 0;
    Set_Active("sprite", 13310, false);
    if (m.stTitle)
        Set_Sprite(13301, m.stTitle);
    else
        zrObjectManager::Error_Log("Regular season error mode=" + std::to_string(_iMode));
    // When the lookup finds nothing, the previous header stays in _RaceInfo and is drawn again.
    if (auto* sm = zrReach::SMatch())
        if (auto r = sm->Get_RaceInfo(_iRaceNo)) _RaceInfo = std::move(r);
    Draw_Header();
}

// Shows the two hint buttons by how far the runner details have moved. At x = 0 both show; from
// 106 upwards 13304 goes, and at -860 or below 13305 goes.
void zrFormMatchInfo::_Update_Hints() {
    if (!_SV13301) return;
    const float x = _SV13301->localPosition().x;
    Set_Active("button", 13304, x < 106);
    Set_Active("button", 13305, x > -860);
}

// A hidden card can skip this, since On_Visible does the same lookup and drawing when it is shown.
void zrFormMatchInfo::Refresh() {
    if (!Get_Active()) return;
    if (auto* sm = zrReach::SMatch())
        if (auto r = sm->Get_RaceInfo(_iRaceNo)) _RaceInfo = std::move(r);
    Draw_Header();
}

// Decides the sign-up and betting buttons for races that take bets and returns true; otherwise it
// hides the bet button and returns false, which leaves the sign-up state to Draw_Header.
bool zrFormMatchInfo::_Bet_Rule(const zrRaceInfo& r, int32_t iNow) {
    // Within the derby mode only some races take bets: iSpRace 2, 6 or 10 leaves remainder 2,
    // while 1, 3 and 4 do not.
    const bool bBet = _iMode == C::ZR_MODE_BET || (_iMode == C::ZR_MODE_DERBY && r.iSpRace % 4 == 2);
    if (!bBet) {
        Set_Active("button", 13307, false);
        return false;
    }
    // Sign-up is offered until bCreateAi is set. After that the bet button takes its place,
    // enabled only while the race has not started. Once the start has passed, the bet button stays
    // visible but disabled, even if bCreateAi was never set.
    const bool bBefore = !r.bStart && r.iStSec >= iNow;
    if (bBefore && !r.bCreateAi) {
        Set_Active("button", 13307, false);
        Set_Active("button", 13302, true);
        Set_Enable("button", 13302, true);
        Set_Active("sprite", 13311, false);
    } else {
        Set_Active("button", 13302, false);
        Set_Active("sprite", 13311, false);
        Set_Active("button", 13307, true);
        Set_Enable("button", 13307, r.bCreateAi && bBefore);
    }
    return true;
}

// Draws the header from _RaceInfo, and the order of the blocks matters: the started and finished
// blocks come after the sign-up decision and override parts of it. It also writes to the record,
// since r refers to the object behind _RaceInfo and not to a copy.
void zrFormMatchInfo::Draw_Header() {
    if (!_RaceInfo) return;
    zrRaceInfo& r = *_RaceInfo;
    const int32_t now = zrReach::Server_Second();
    auto* rm = zrReach::Remind();

    const std::string course = zrFormSteps::Message(r.iMapNo + 40);
    Set_Field(13301, r.stRaceName.empty() ? course : r.stRaceName + " - " + course);
    // Only as many name labels and their sprites as the race has places stay visible: with
    // iSignMax 8, slots 0 to 7 show and 8 to 11 are hidden.
    for (int32_t i = 0; i < ROWS; ++i) {
        Set_Active("label", 13306 + i, i < r.iSignMax);
        Set_Active("sprite", 13321 + i, i < r.iSignMax);
    }
    Set_Active("sprite", 13310, false);

    if (!_Bet_Rule(r, now)) {
        const bool bClosed =
            r.bStart || r.bFinish || r.bCreateAi || r.iSignUp >= r.iSignMax || r.iStSec < now;
        if (bClosed) {
            // A closed race is counted as full, so the counter drawn below reads for example 12/12
            // in red even if 9 had signed up.
            r.iSignUp = r.iSignMax;
            Set_Active("button", 13302, false);
            Set_Active("sprite", 13311, true);
        } else {
            Set_Active("button", 13302, true);
            Set_Enable("button", 13302, !(rm && rm->Check_Signup(r.iRaceNo)));
            Set_Active("sprite", 13311, false);
        }
    }
    Set_Enable("button", 13301, !(rm && rm->Check_List(r.iRaceNo)));

    // The race counts as running from less than 15 seconds before its start: with a start at 1000,
    // second 985 still leaves it open and 986 does not.
    if (r.bStart || r.iStSec - 15 < now) {
        r.iSignUp = r.iSignMax;
        Set_Active("sprite", 13310, true);
        Set_Sprite(13310, "race");
        Set_Active("sprite", 13311, false);
        Set_Enable("button", 13301, false);
    }
    // Has to follow the block above, because a finished race also passes its test and "end" must
    // replace "race". Here the watch button 13301 gives way to the result button 13306.
    if (r.bFinish) {
        r.iSignUp = r.iSignMax;
        Set_Active("sprite", 13310, true);
        Set_Sprite(13310, "end");
        Set_Active("button", 13301, false);
        Set_Active("button", 13306, true);
    } else {
        Set_Active("button", 13301, true);
        Set_Active("button", 13306, false);
    }

    Set_Sprite(13302, r.iControl != 0 ? "manual" : "auto");
    Set_Field(13303, zrStallText::Fill(zrFormSteps::Message(177), {int64_t(r.iRaceNo)}));
    Set_Sprite(13303, "path" + std::to_string(r.iMapNo) + "_" + std::to_string(r.iWayNo));
    Set_Field(13305, Field_Count(r.iSignUp, r.iSignMax));
    Set_Field(13302, Two(r.iHour) + ":" + Two(r.iMinute));
    Set_Sprite(13312, r.iWeather != 0 ? "weather02" : "weather01");
}

// ---------------------------------------------------------------- runners

std::string zrFormMatchInfo::_Colour(const std::string& v) const {
    // Level 100 wins over the crown colour when a runner has both. The two members hold the values
    // of the runner drawn last, so Draw_Runner sets them before it colours a field.
    if (_iLevel == 100) return "[ff0000]" + v + "[-]";
    if (_bCrown) return "[ff8000]" + v + "[-]";
    return v;
}

// Fills one slot from a runner object. It needs a header and a slot from 0 to 11, and returns
// without drawing otherwise. Without a row node the name and the sign-up count are still updated,
// as those fields belong to the form.
void zrFormMatchInfo::Draw_Runner(const plat::Json& j, int32_t iLoc) {
    if (!_RaceInfo || iLoc < 0 || iLoc >= ROWS) return;
    zrRaceInfo& r = *_RaceInfo;
    // A key that yields no value reads as 0 or as empty text, so an incomplete object still fills
    // its row.
    auto I = [&j](const char* k) { return zrPayload::Int<int32_t>(j, k).value_or(0); };
    auto T = [&j](const char* k) { return zrPayload::Text(j, k).value_or(""); };
    // Horse, owner, pasture and group names are players' words: printed literally.
    const std::string name = plat::escapeMarkup(T("h_name"));
    const std::string owner = plat::escapeMarkup(T("c_name"));

    plat::Node* row = size_t(iLoc) < _List.size() ? _List[size_t(iLoc)].Get_Object() : nullptr;
    if (row) {
        // The sprite number is the value plus 26, so an h_r of 2 gives CO_0028.
        Set_Sprite(13304, "CO_00" + std::to_string(I("h_r") + 26), row);
        const int32_t sex = I("h_sex");
        Set_Sprite(13305, sex == 0 ? "CO_0024" : sex == 2 ? "CO_0025" : "CO_0023", row);
        Set_Active("sprite", 13304, true, row);
        Set_Active("sprite", 13305, true, row);
    }
    Set_Field(13306 + iLoc, name);

    _bCrown = I("h_cr") > 0;
    _iLevel = I("c_lv");
    if (row) {
        const int32_t w1 = I("h_w1"), w2 = I("h_w2"), w3 = I("h_w3");
        auto S = [this, row](int32_t f, const std::string& v) { Set_Field(f, _Colour(v), row); };
        auto N = [&S](int32_t f, int32_t v) { S(f, std::to_string(v)); };
        // Integer division drops the remainder: an h_a of 35 shows 2 and 36 shows 3.
        N(13318, I("h_a") / 12);
        N(13319, I("h_sc"));
        N(13320, I("h_zr") + I("h_zs") + I("h_s1"));
        N(13321, w1);
        N(13322, w2);
        N(13323, w3);
        // What remains after the three counts before it: 20 races with 3, 4 and 5 leave 8.
        N(13324, I("h_race") - w1 - w2 - w3);
        N(13325, I("h_rew"));
        S(13326, owner);
        const int32_t jno = I("j_no");
        // Jockey number 0 means the owner rides, so the owner's name is shown in the jockey's
        // field.
        if (jno == 0) {
            S(13327, owner);
        } else {
            auto* jm = zrReach::Jockey();
            if (auto jd = jm ? jm->Get_JockeyData(jno) : nullptr) S(13327, jd->stName);
        }
        S(13328, plat::escapeMarkup(T("h_pasture")));
        S(13329, plat::escapeMarkup(T("c_group")));
        S(13330, T("h_result"));
        N(13331, I("h_w"));
    }

    // Finding the player's own name among the owners switches the sign-up button off. Draw_Header
    // sets that button too, so the runners have to be drawn after it.
    auto* cm = zrReach::Char();
    if (cm && cm->Get_PData() && !owner.empty() && owner == cm->Get_Name())
        Set_Enable("button", 13302, false);

    // Without a "sign" value the count stays as it is. The broadcast goes out only when the number
    // changed, so twelve rows with the same count cause one at most.
    if (auto sign = zrPayload::Int<int16_t>(j, "sign"); sign && *sign != r.iSignUp) {
        r.iSignUp = *sign;
        Set_Field(13305, Field_Count(r.iSignUp, r.iSignMax));
        if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_RACE_SIGNUP, r.iRaceNo, nullptr);
    }
}

void zrFormMatchInfo::_Recv_Info(int32_t iRaceNo, int32_t iLoc, const std::string* StrJson) {
    // A reply for a race the card has since left is dropped here, or its runner would land among
    // those of the new race.
    if (!StrJson || StrJson->empty() || iRaceNo != _iRaceNo) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_MatchInfo iRaceNo=" + std::to_string(iRaceNo) +
                                   " error : " + (why.empty() ? std::string("not an object") : why));
        return;
    }
    const plat::Json* hn = zrPayload::Member(*j, "h_name");
    if (hn && !hn->is_string()) {
        zrObjectManager::Error_Log("Recv_MatchInfo iRaceNo=" + std::to_string(iRaceNo) + " error : h_name");
        return;
    }
    // A slot without a horse name is passed over silently, before the slot number is checked, so
    // it neither logs an error nor clears the row.
    if (!hn || hn->get<std::string>().empty()) return;
    if (iLoc < 0 || iLoc >= ROWS) {
        zrObjectManager::Error_Log("Recv_MatchInfo iRaceNo=" + std::to_string(iRaceNo) +
                                   " slot=" + std::to_string(iLoc) + " error");
        return;
    }
    auto* sm = zrReach::SMatch();
    auto r = sm ? sm->Get_RaceInfo(iRaceNo) : nullptr;
    if (!r) return;
    _RaceInfo = std::move(r);
    Draw_Runner(*j, iLoc);
    // Cup and derby records keep the names their runners were shown with.
    if (auto* cup = zrReach::Cup())
        if (zrRaceData* d = cup->Get_RaceData(iRaceNo)) {
            // The names are stored as received. Escaping belongs to drawing and is done in
            // Draw_Runner on its own copies.
            d->HorseData[size_t(iLoc)].stHorseName = hn->get<std::string>();
            d->HostData[size_t(iLoc)].stHostName = zrPayload::Text(*j, "c_name").value_or("");
        }
}

bool zrFormMatchInfo::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    switch (usType) {
        case C::ZRS_MATCH_INFO:
            // usData is an unsigned slot on the wire; a signed view makes 0xffff read as -1.
            _Recv_Info(dwDa1, static_cast<int16_t>(usData), StrJson);
            return true;
        case C::ZRS_MATCH_SIGNUP:
            _Recv_Signup(dwDa1);
            return true;
        case C::ZRS_MATCH_INFO_EX:
            _Recv_InfoEx(dwDa1, StrJson);
            return true;
        case C::ZRS_MATCH_RESULT:
        case C::ZRS_BET_RESULT:
            _Recv_Result(usType, dwDa1, StrJson);
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------- requests

void zrFormMatchInfo::_On_View() {
    // The race is looked up afresh rather than taken from _RaceInfo, so the time test below uses
    // the manager's current record.
    auto r = Lookup(_iRaceNo);
    if (!r) {
        zrObjectManager::Error_Log("On_View iRaceNo=" + std::to_string(_iRaceNo) + " error");
        return;
    }
    // Watching closes in the last seconds: with a start at 1000, second 995 is still accepted and
    // 996 gets message 184.
    if (r->iStSec - 5 < zrReach::Server_Second()) {
        zrFormSteps::Show_MessageEx(0, 184);
        return;
    }
    // The horse number is 0 because a watcher enters none; _Recv_Signup adds to the same list with
    // a real horse when a jockey rides.
    if (auto* rm = zrReach::Remind()) rm->Add_VList(_iRaceNo, 0);
    zrFormSteps::Send(C::ZRC_MATCH_VIEW, _iRaceNo, 0);
    zrFormSteps::Show_MessageEx(0, 219);
    Set_Enable("button", 13301, false);
}

// First step of signing up: it checks the time window and opens the horse choice. Nothing is sent
// yet; the choice returns through On_HorseChosen.
void zrFormMatchInfo::_On_Signup() {
    auto r = Lookup(_iRaceNo);
    if (!r) {
        zrObjectManager::Error_Log("On_Signup iRaceNo=" + std::to_string(_iRaceNo) + " error");
        return;
    }
    const zrSetting* set = zrReach::Setting();
    const int32_t iSCSign = set ? set->iSCSign : 900;
    const bool bWindow = r->iType != C::ZR_RACE_TYPE_HONOR && r->iType != C::ZR_RACE_TYPE_DERBY &&
                         r->iType != C::ZR_RACE_TYPE_CROWN;
    // Special races outside the honor, derby and crown types open for sign-up only iSCSign seconds
    // before the start. With the fallback of 900 and a start at 10000, anything before 9100 gets
    // message 292.
    if (r->iSpRace != 0 && bWindow && zrReach::Server_Second() < r->iStSec - iSCSign) {
        zrFormSteps::Show_MessageEx(0, 292);
        return;
    }
    auto* hs = zrReach::Form<zrFormHorseSelect>();
    if (!hs) return;
    // The callback looks the card up again instead of capturing this, so it does nothing if the
    // form no longer exists when the player has chosen.
    hs->Set_CallBack(false, r->iLevel, r->iSpRace, [](int32_t iHorID) {
        if (auto* card = zrReach::Form<zrFormMatchInfo>()) card->On_HorseChosen(iHorID);
    });
    if (auto* gui = zrReach::GUI()) gui->Display(C::ZR_FORM_HORSE_SELECT, true);
}

void zrFormMatchInfo::On_HorseChosen(int32_t iHorID) {
    // Stored before any check, because _Hire_Jockey and Send_Signup read the horse from here and
    // not from a parameter.
    _iSelHorID = iHorID;
    auto r = Lookup(_iRaceNo);
    const zrHorseData* h = Race_Horse(iHorID);
    if (!r || !h) return;
    const zrSetting* set = zrReach::Setting();
    const int64_t iRest = set ? int64_t(set->iApMax) - set->iApMin : 500;
    const int64_t now = zrReach::Server_Second();
    // _Recv_Signup sets iTrain to 0 on a horse that was entered, so the same horse is turned away
    // here while that value stands.
    if (h->iTrain == 0) {
        zrFormSteps::Show_MessageEx(0, 272);
        return;
    }
    // The sum is made in 64 bits so that a late iWorkTime cannot overflow. After a sign-up
    // iWorkTime is the race's start, which keeps the horse busy until ZR_MAX_BUSY_SECOND after it.
    if (now < int64_t(h->iWorkTime) + C::ZR_MAX_BUSY_SECOND) {
        zrFormSteps::Show_MessageEx(0, 180);
        return;
    }
    // iFatigue is compared as a point in time: with 1600, a clock of 1000 and the fallback limit
    // of 500, the 600 seconds left are too many. At 1100 exactly 500 remain and the horse may run.
    if (int64_t(h->iFatigue) - now > iRest) {
        zrFormSteps::Show_MessageEx(0, 218);
        return;
    }
    // A race shown as "auto" cannot be ridden by the player, so the question is skipped and a
    // jockey must be chosen.
    if (r->iControl == 0) {
        _Hire_Jockey();
        return;
    }
    if (auto* mm = zrReach::Message())
        mm->Show_Message(197, zrDelegateInt([](int32_t iYes) {
                             auto* card = zrReach::Form<zrFormMatchInfo>();
                             if (!card) return;
                             if (iYes)
                                 card->Send_Signup(0);
                             else
                                 card->_Hire_Jockey();
                         }));
}

// The choice comes back as ZRA_RF_JOCKEY_NO in On_Action, which sends the request.
void zrFormMatchInfo::_Hire_Jockey() {
    if (auto* gui = zrReach::GUI()) gui->Display(C::ZR_FORM_JOCKEY_SELECT, true);
    if (auto* jm = zrReach::Jockey()) jm->Load_Jockey(_iRaceNo, _iSelHorID);
}

// Keeps the jockey number because the reply brings only a code, and _Recv_Signup needs to know who
// rides to pick the reminder list. The wait display opened here is closed there.
void zrFormMatchInfo::Send_Signup(int32_t iJockeyNo) {
    _iJockeyNo = iJockeyNo;
    zrFormSteps::Show_Wait();
    plat::Json j = {{"h_id", _iSelHorID}, {"j_no", iJockeyNo}};
    if (auto* sock = zrReach::Socket()) sock->Send(C::ZRC_MATCH_SIGNUP, _iRaceNo, 0, plat::dumpJson(j));
}

// A code other than 0 is the number of the message to show, and nothing local changes. On 0 the
// horse's record is updated to match the entry.
void zrFormMatchInfo::_Recv_Signup(int32_t iCode) {
    auto* mm = zrReach::Message();
    if (mm) mm->Close_Wait();
    if (iCode != 0) {
        if (mm) mm->Show_Message(0, iCode, false);
        return;
    }
    Set_Enable("button", 13301, false);
    // Stays 0 when the horse or the race can no longer be found; the reminder is still added then,
    // but without a horse.
    int32_t iHorID = 0;
    if (zrHorseData* h = Race_Horse(_iSelHorID)) {
        if (auto r = Lookup(_iRaceNo)) {
            h->iTrain = 0;
            h->iRaceNo = _iRaceNo;
            h->iWorkTime = r->iStSec;
            iHorID = _iSelHorID;
        } else {
            zrObjectManager::Error_Log("Recv signup RaceNo=" + std::to_string(_iRaceNo) + " error");
        }
    }
    auto* rm = zrReach::Remind();
    if (!rm) return;
    // With a hired jockey the race goes to the list that watched races use, and with the player
    // riding to the other one.
    if (_iJockeyNo != 0)
        rm->Add_VList(_iRaceNo, iHorID);
    else
        rm->Add_RList(_iRaceNo, iHorID);
}

void zrFormMatchInfo::_On_Result() {
    // Remembered apart from _iRaceNo, since the card may have moved to another race by the time
    // the reply arrives.
    _iResultNo = _iRaceNo;
    zrFormSteps::Show_Wait();
    zrFormSteps::Send(_iMode == C::ZR_MODE_BET ? C::ZRC_BET_RESULT : C::ZRC_MATCH_RESULT, _iRaceNo, 0);
}

void zrFormMatchInfo::_Recv_Result(uint16_t usType, int32_t iCode, const std::string* StrJson) {
    auto* mm = zrReach::Message();
    if (mm) mm->Close_Wait();
    // The reply names no race: the one this card asked for, else the race just
    // run (the race scene asks as it closes), else the card's.
    auto* sm = zrReach::SMatch();
    std::shared_ptr<zrRaceInfo> head = _iResultNo ? Lookup(_iResultNo) : nullptr;
    if (!_iResultNo && sm && sm->Get_RaceResult().Get_RaceNo()) head = sm->Get_RaceResult().RaceInfo;
    if (!head) head = _RaceInfo;
    // Cleared after the race has been picked but before the early returns, so an empty or failed
    // reply does not leave its race behind for the next result.
    _iResultNo = 0;
    if (!StrJson || StrJson->empty()) return;
    if (iCode != 0) {
        if (mm) mm->Show_Message(0, iCode, false);
        return;
    }
    if (!head) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_MatchResult RaceNo=" + std::to_string(head->iRaceNo) +
                                   " error : " + (why.empty() ? std::string("not an object") : why));
        return;
    }
    // A copy: the result's "type" must not change the race lists' shared header.
    zrRaceData rec;
    rec.RaceInfo = std::make_shared<zrRaceInfo>(*head);
    rec.Set_Data(StrJson, "Match info");
    // The result is stored before a result form is displayed, so the form finds this race's data
    // when it opens.
    if (sm) sm->Set_RaceResult(rec);
    auto* gui = zrReach::GUI();
    if (!gui) return;
    if (usType == C::ZRS_MATCH_RESULT) {
        gui->Display(C::ZR_FORM_MATCH_RESULT, true);
        return;
    }
    gui->Display(C::ZR_FORM_MATCH_BET_RESULT, true);
    if (auto* f = gui->Get_Form(C::ZR_FORM_MATCH_BET_RESULT)) f->Set_Data(*StrJson);
}

// The betting form gets its race number before it is brought in, so it does not open on the race
// it held before.
void zrFormMatchInfo::_On_Bet() {
    const bool bDerby = _iMode == C::ZR_MODE_DERBY;
    const int32_t iForm = bDerby ? C::ZR_FORM_DERBY_BET : C::ZR_FORM_BET_INFO;
    if (bDerby) {
        if (auto* f = zrReach::Form<zrFormDerbyBet>()) f->Set_RaceNo(_iRaceNo);
    } else if (auto* f = zrReach::Form<zrFormBetInfo>()) {
        f->Set_RaceNo(_iRaceNo);
    }
    Play(false, false, true);
    Play(true, iForm, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(iForm);
}

// ---------------------------------------------------------------- codes and leaving

void zrFormMatchInfo::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    if (iTypeID == C::ZRA_RF_MATCH_MODE) {
        _iMode = dwDa1;
    } else if (iTypeID == C::ZRA_RF_RACE_NO) {
        // The rows are cleared only when the number changes; being told the same race again keeps
        // the runners already drawn.
        if (dwDa1 != _iRaceNo) Clear_Rows();
        _iRaceNo = dwDa1;
    } else if (iTypeID == C::ZRA_RF_JOCKEY_NO) {
        // A jockey choice counts only while the card is open, so one made when it is closed sends
        // no sign-up.
        if (Get_Active()) Send_Signup(dwDa1);
    }
}

// The refresh code, which only the crown and honor modes have, is broadcast before the form to
// return to is brought in.
void zrFormMatchInfo::_Back(bool bSound) {
    const ModeInfo m = Get_ModeInfo(_iMode);
    auto* gui = zrReach::GUI();
    Play(false, false, true);
    if (m.iBackCode && gui) gui->On_Action(m.iBackCode, 1, nullptr);
    Play(true, m.iBackForm, false, true);
    if (gui) gui->Add_CloseList(m.iBackForm);
    if (bSound) zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
}

bool zrFormMatchInfo::On_Escape() {
    return Escape_Close(false, [this] { _Back(true); });
}

bool zrFormMatchInfo::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    // Ids the card does not handle are sorted out first, so they are returned as unhandled without
    // asking the click lock. This also means the default branch further down can only be 13307.
    switch (iFID) {
        case 13300:
        case 13301:
        case 13302:
        case 13306:
        case 13307:
            break;
        default:
            return false;
    }
    auto* gui = zrReach::GUI();
    // A click refused by the lock still returns true: it belongs to this card and is simply
    // swallowed.
    if (!gui || !gui->Check_SkipTick(ACTION_LOCK_MS)) return true;
    switch (iFID) {
        case 13300:
            _Back(false);
            break;
        case 13301:
            _On_View();
            break;
        case 13302:
            _On_Signup();
            break;
        case 13306:
            _On_Result();
            break;
        default:
            _On_Bet();
            break;
    }
    return true;
}

// ---------------------------------------------------------------- swipe

bool zrFormMatchInfo::_Covered() const {
    auto* gui = zrReach::GUI();
    // Without a GUI manager the forms cannot be checked, so the card counts as covered and no
    // swipe starts.
    if (!gui) return true;
    for (int32_t id : {C::ZR_FORM_JOCKEY_SELECT, C::ZR_FORM_HORSE_SELECT, C::ZR_FORM_MATCH_RESULT,
                       C::ZR_FORM_MATCH_BET_RESULT, C::ZR_FORM_CONFIRM})
        if (auto* f = gui->Get_Form(id); f && f->Get_Active()) return true;
    auto* mm = zrReach::Message();
    return mm && mm->Is_Message();
}

bool zrFormMatchInfo::On_MouseDown(float fx, float fy) {
    auto* gui = zrReach::GUI();
    if (!gui || !Get_Active() || _bMoveing || !gui->Check_SkipTick(0) || _Covered()) return false;
    auto* e = plat::Engine::current();
    const float b = e ? float(std::max(e->device().screenWidth, e->device().screenHeight)) : 1280.f;
    // The band scales with the longer screen side: at 1280 it runs from y 160 to 496, at 800 from
    // 100 to 310.
    if (fx < 80 || fy < 100 * b / 800 || fy > 310 * b / 800) return false;
    _fx = fx;
    _bDown = true;
    return true;
}

void zrFormMatchInfo::On_MouseUp(float fx, float fy) {
    (void)fy;
    if (!_bDown) return;
    _bDown = false;
    auto* gui = zrReach::GUI();
    // The distance is tested before the click lock, so a plain tap leaves without asking it. A
    // move must still pass the 50 px limit below to change the race.
    if (!gui || !Get_Active() || std::abs(fx - _fx) < 20 || !gui->Check_SkipTick(ACTION_LOCK_MS)) return;
    auto* sm = zrReach::SMatch();
    if (!sm) return;
    const float dx = fx - _fx;
    if (dx <= 50 && dx >= -50) return;
    const bool bRight = dx < 0;  // a move to the left shows the next race
    _iMinNo = 0;
    const int32_t next =
        bRight ? sm->After_Race(_iMode, _iRaceNo, _iMinNo) : sm->Before_Race(_iMode, _iRaceNo, _iMinNo);
    // A negative number means there is no race on that side, and a slide that still exists blocks
    // a second one.
    if (next < 0 || _UITweenPos) return;
    _bMoveing = true;
    _bRight = bRight;
    // Only the number moves on; _RaceInfo keeps the race that was shown until the reply is read,
    // and _Swipe_Back relies on that to return to it.
    _iRaceNo = next;
    _Slide_Out();
}

// Locks clicks and puts the blank form up for the length of the slide. A swipe with dx -60 sends
// the card to x -490, one with +60 to 490.
void zrFormMatchInfo::_Slide_Out() {
    if (auto* gui = zrReach::GUI()) {
        gui->Set_SkipTick(SLIDE_LOCK_MS);
        gui->Display(C::ZR_FORM_BLANK, true);
    }
    plat::Node* n = Get_FormNode();
    if (!n) return;
    n->setLocalPosition({0, -20, 0});
    auto* t =
        plat::uiBegin<plat::UiTweenPosition>(n, SLIDE_SEC, plat::Vec3{_bRight ? -SLIDE_X : SLIDE_X, -20, 0});
    if (!t) return;
    _UITweenPos = plat::Handle<plat::UiTweenPosition>(t);
    t->OnFinished.Add([this](plat::UiTween&) { _Slide_Out_End(); }, true);
}

// Safe to call without a slide. The handle is cleared even when there is no engine to destroy the
// tween, because On_MouseUp reads it as a slide in progress.
void zrFormMatchInfo::_Drop_Slide() {
    auto* e = plat::Engine::current();
    if (auto* t = _UITweenPos.get(); t && e) e->destroy(t);
    _UITweenPos = nullptr;
}

void zrFormMatchInfo::_Slide_Out_End() {
    // The slide was dropped in the meantime, so no request is sent and only the cover is taken
    // off.
    if (!_UITweenPos) {
        if (auto* gui = zrReach::GUI()) gui->Display(C::ZR_FORM_BLANK, false);
        return;
    }
    _Drop_Slide();
    // Done while the card is off to the side, so the old runners are gone before it returns with
    // the next race.
    Clear_Rows();
    zrFormSteps::Show_Wait();
    const plat::Json j = {{"right", _bRight}, {"min", _iMinNo}};
    if (auto* sock = zrReach::Socket())
        sock->Send(C::ZRC_MATCH_INFO_EX, _iRaceNo, uint16_t(_iMode), plat::dumpJson(j));
}

void zrFormMatchInfo::_Recv_InfoEx(int32_t iRaceNo, const std::string* StrJson) {
    if (!StrJson || StrJson->empty()) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_MatchInfoEx iRaceNo=" + std::to_string(iRaceNo) +
                                   " error : " + (why.empty() ? std::string("not an object") : why));
        if (_bMoveing) _Swipe_Back();
        return;
    }
    // The reply decides the race. Setting the number before the broadcast means that a
    // ZRA_RF_RACE_NO reaching this card finds it unchanged and does not clear the rows.
    _iRaceNo = iRaceNo;
    if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_RACE_NO, iRaceNo, nullptr);
    auto r = std::make_shared<zrRaceInfo>();
    r->Set_Data(&*j);
    _RaceInfo = std::move(r);
    // Draws the header as well, so it has to come before the rows: they correct the sign-up count
    // and may disable the sign-up button.
    _Slide_In();
    const plat::Json* rows = zrPayload::Array(*j, "r_row");
    if (!rows) return;
    for (const plat::Json& row : *rows) {
        if (!row.is_object()) continue;
        // Checked in 64 bits before narrowing; a loc of 4294967296 would otherwise wrap to slot 0.
        // A bad row is skipped and the others are still drawn.
        const int64_t loc = zrPayload::Int64(row, "loc").value_or(-1);
        if (loc < 0 || loc >= ROWS) {
            zrObjectManager::Error_Log("Recv_MatchInfoEx iRaceNo=" + std::to_string(iRaceNo) +
                                       " loc=" + std::to_string(loc) + " error");
            continue;
        }
        Draw_Runner(row, int32_t(loc));
    }
}

void zrFormMatchInfo::_Slide_In() {
    zrFormSteps::Close_Wait();
    Draw_Header();
    plat::Node* n = Get_FormNode();
    if (!n) return;
    _Drop_Slide();
    // The card enters from the side opposite to the one it left by: out to -490 means in from 490,
    // so the races seem to follow one another.
    n->setLocalPosition({_bRight ? SLIDE_X : -SLIDE_X, -20, 0});
    auto* t = plat::uiBegin<plat::UiTweenPosition>(n, SLIDE_SEC, plat::Vec3{0, -20, 0});
    if (!t) return;
    _UITweenPos = plat::Handle<plat::UiTweenPosition>(t);
    t->OnFinished.Add(
        [this](plat::UiTween&) {
            if (auto* gui = zrReach::GUI()) gui->Display(C::ZR_FORM_BLANK, false);
            _Drop_Slide();
            _bMoveing = false;
        },
        true);
}

// The card back in place with the race it showed, its rows asked again, the
// cover off and the swipe over.
void zrFormMatchInfo::_Swipe_Back() {
    _Drop_Slide();
    zrFormSteps::Close_Wait();
    if (auto* gui = zrReach::GUI()) gui->Display(C::ZR_FORM_BLANK, false);
    if (plat::Node* n = Get_FormNode()) n->setLocalPosition({0, -20, 0});
    _bMoveing = false;
    _bDown = false;
    // With no header there is no race to return to, so _iRaceNo keeps the requested one and
    // nothing is asked.
    if (!_RaceInfo) return;
    _iRaceNo = _RaceInfo->iRaceNo;
    Draw_Header();
    zrFormSteps::Send(C::ZRC_MATCH_INFO, _iRaceNo, 0);
}

void zrFormMatchInfo::On_ReLogin() {
    // Outside a swipe a relogin leaves the card untouched.
    if (_bMoveing) _Swipe_Back();
}
