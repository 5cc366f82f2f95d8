#include "competitions/zrFormMatchInfo.h"

#include <cstdio>

#include "competitions/zrCupManager.h"
#include "competitions/zrRemindManager.h"
#include "competitions/zrSMatchManager.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrServerManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiScrollView.h"
#include "stable/zrCharManager.h"
#include "stable/zrJockeyManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

using C = Common;

constexpr int32_t kSoundBack = 1;
constexpr float kRowX = -165;
constexpr float kRowY = 96;
constexpr float kRowStep = 24;

int32_t Now() {
    auto* om = zrObjectManager::Get_Current();
    auto* sm = om ? om->Get_ServerManager() : nullptr;
    return sm ? sm->Get_Second() : 0;
}

zrGUIManager* GUI() {
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_GUIManager() : nullptr;
}

std::string Two(int32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

zrFormMatchInfo::ModeInfo zrFormMatchInfo::Get_ModeInfo(int32_t iMode) {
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

void zrFormMatchInfo::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    if (auto* old = _SV13301 ? _SV13301->getComponent<plat::UiScrollView>() : nullptr)
        if (_iHintListener) old->OnMomentumMove.Remove(_iHintListener);
    auto* sv = Find_ScrollView(13301);
    _SV13301 = plat::Handle<plat::Node>(sv ? sv->node() : nullptr);
    _iHintListener = 0;
    _List.clear();
    // The template sits inside the scrolling runner details.
    plat::Node* tpl = zrObjectManager::FindEx("WI_13301", plat::Handle<plat::Node>(Get_FormNode())).get();
    if (tpl) {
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
    Clear_Rows();
}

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
    const ModeInfo m = Get_ModeInfo(_iMode);
    Set_Sprite(13300, m.stBack);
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
    auto* om = zrObjectManager::Get_Current();
    if (auto* sm = om ? om->Get_SMatchManager() : nullptr)
        if (auto r = sm->Get_RaceInfo(_iRaceNo)) _RaceInfo = std::move(r);
    Draw_Header();
}

void zrFormMatchInfo::_Update_Hints() {
    if (!_SV13301) return;
    const float x = _SV13301->localPosition().x;
    Set_Active("button", 13304, x < 106);
    Set_Active("button", 13305, x > -860);
}

void zrFormMatchInfo::Refresh() {
    if (!Get_Active()) return;
    auto* om = zrObjectManager::Get_Current();
    if (auto* sm = om ? om->Get_SMatchManager() : nullptr)
        if (auto r = sm->Get_RaceInfo(_iRaceNo)) _RaceInfo = std::move(r);
    Draw_Header();
}

bool zrFormMatchInfo::_Bet_Rule(const zrRaceInfo& r, int32_t iNow) {
    const bool bBet = _iMode == C::ZR_MODE_BET || (_iMode == C::ZR_MODE_DERBY && r.iSpRace % 4 == 2);
    if (!bBet) {
        Set_Active("button", 13307, false);
        return false;
    }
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

void zrFormMatchInfo::Draw_Header() {
    if (!_RaceInfo) return;
    zrRaceInfo& r = *_RaceInfo;
    const int32_t now = Now();
    auto* om = zrObjectManager::Get_Current();
    auto* rm = om ? om->Get_RemindManager() : nullptr;

    const std::string course = zrFormSteps::Message(r.iMapNo + 40);
    Set_Field(13301, r.stRaceName.empty() ? course : r.stRaceName + " - " + course);
    for (int32_t i = 0; i < ROWS; ++i) {
        Set_Active("label", 13306 + i, i < r.iSignMax);
        Set_Active("sprite", 13321 + i, i < r.iSignMax);
    }
    Set_Active("sprite", 13310, false);

    if (!_Bet_Rule(r, now)) {
        const bool bClosed =
            r.bStart || r.bFinish || r.bCreateAi || r.iSignUp >= r.iSignMax || r.iStSec < now;
        if (bClosed) {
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

    if (r.bStart || r.iStSec - 15 < now) {
        r.iSignUp = r.iSignMax;
        Set_Active("sprite", 13310, true);
        Set_Sprite(13310, "race");
        Set_Active("sprite", 13311, false);
        Set_Enable("button", 13301, false);
    }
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
    if (_iLevel == 100) return "[ff0000]" + v + "[-]";
    if (_bCrown) return "[ff8000]" + v + "[-]";
    return v;
}

void zrFormMatchInfo::Draw_Runner(const plat::Json& j, int32_t iLoc) {
    if (!_RaceInfo || iLoc < 0 || iLoc >= ROWS) return;
    zrRaceInfo& r = *_RaceInfo;
    auto I = [&j](const char* k) { return zrPayload::Int<int32_t>(j, k).value_or(0); };
    auto T = [&j](const char* k) { return zrPayload::Text(j, k).value_or(""); };
    const std::string name = T("h_name");
    const std::string owner = T("c_name");

    plat::Node* row = size_t(iLoc) < _List.size() ? _List[size_t(iLoc)].Get_Object() : nullptr;
    if (row) {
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
        N(13318, I("h_a") / 12);
        N(13319, I("h_sc"));
        N(13320, I("h_zr") + I("h_zs") + I("h_s1"));
        N(13321, w1);
        N(13322, w2);
        N(13323, w3);
        N(13324, I("h_race") - w1 - w2 - w3);
        N(13325, I("h_rew"));
        S(13326, owner);
        const int32_t jno = I("j_no");
        if (jno == 0) {
            S(13327, owner);
        } else {
            auto* om = zrObjectManager::Get_Current();
            auto* jm = om ? om->Get_JockeyManager() : nullptr;
            if (auto jd = jm ? jm->Get_JockeyData(jno) : nullptr) S(13327, jd->stName);
        }
        S(13328, T("h_pasture"));
        S(13329, T("c_group"));
        S(13330, T("h_result"));
        N(13331, I("h_w"));
    }

    auto* om = zrObjectManager::Get_Current();
    auto* cm = om ? om->Get_CharManager() : nullptr;
    if (cm && cm->Get_PData() && !owner.empty() && owner == cm->Get_Name())
        Set_Enable("button", 13302, false);

    if (auto sign = zrPayload::Int<int16_t>(j, "sign"); sign && *sign != r.iSignUp) {
        r.iSignUp = *sign;
        Set_Field(13305, Field_Count(r.iSignUp, r.iSignMax));
        if (auto* gui = GUI()) gui->On_Action(C::ZRA_RF_RACE_SIGNUP, r.iRaceNo, nullptr);
    }
}

void zrFormMatchInfo::_Recv_Info(int32_t iRaceNo, int32_t iLoc, const std::string* StrJson) {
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
    if (!hn || hn->get<std::string>().empty()) return;
    if (iLoc < 0 || iLoc >= ROWS) {
        zrObjectManager::Error_Log("Recv_MatchInfo iRaceNo=" + std::to_string(iRaceNo) +
                                   " slot=" + std::to_string(iLoc) + " error");
        return;
    }
    auto* om = zrObjectManager::Get_Current();
    auto* sm = om ? om->Get_SMatchManager() : nullptr;
    auto r = sm ? sm->Get_RaceInfo(iRaceNo) : nullptr;
    if (!r) return;
    _RaceInfo = std::move(r);
    Draw_Runner(*j, iLoc);
}

bool zrFormMatchInfo::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    if (usType != C::ZRS_MATCH_INFO) return false;
    // usData is an unsigned slot on the wire; a signed view makes 0xffff read as -1.
    _Recv_Info(dwDa1, static_cast<int16_t>(usData), StrJson);
    return true;
}

// ---------------------------------------------------------------- codes and leaving

void zrFormMatchInfo::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    if (iTypeID == C::ZRA_RF_MATCH_MODE) {
        _iMode = dwDa1;
    } else if (iTypeID == C::ZRA_RF_RACE_NO) {
        if (dwDa1 != _iRaceNo) Clear_Rows();
        _iRaceNo = dwDa1;
    }
}

void zrFormMatchInfo::_Back(bool bSound) {
    const ModeInfo m = Get_ModeInfo(_iMode);
    auto* gui = GUI();
    Play(false, false, true);
    if (m.iBackCode && gui) gui->On_Action(m.iBackCode, 1, nullptr);
    Play(true, m.iBackForm, false, true);
    if (gui) gui->Add_CloseList(m.iBackForm);
    if (bSound) zrFormSteps::Play_Sound(kSoundBack);
}

bool zrFormMatchInfo::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    _Back(true);
    return true;
}

bool zrFormMatchInfo::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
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
    auto* gui = GUI();
    if (!gui || !gui->Check_SkipTick(ACTION_LOCK_MS)) return true;
    if (iFID == 13300) _Back(false);
    // Watch, sign-up, result and bet requests come with the card's requests.
    return true;
}
