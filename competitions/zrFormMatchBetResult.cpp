/*
 * Draws a bet race from a record of its own, built from the match manager's result slot when the
 * page appears and dropped when it hides. On_Visible clears the widgets, fills the place rows and
 * sends the race number out; a later result message for that race updates the same record and
 * draws the rows again. Payouts and winner numbers come separately through Set_Data, which has to
 * run after On_Visible because the clearing there wipes its fields.
 */
#include "competitions/zrFormMatchBetResult.h"

#include <cmath>
#include <cstdio>

#include "competitions/zrSMatchManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTexture.h"
#include "stable/zrCharManager.h"
#include "startup/zrFBManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

constexpr int32_t kPostDelayMs = 50;

}  // namespace

// Each part is cut, not rounded: 83456 ms gives 1 minute, 23 seconds and 45 hundredths, so
// "01:23:45".
std::string zrFormMatchBetResult::Time_Text(int32_t iMs) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", int(iMs / 60000), int(iMs % 60000 / 1000),
                  int(iMs % 1000 / 10));
    return buf;
}

// A rate that is not finite or reaches 1e15 in size leaves the preset "0" in place, which also
// keeps the printed number inside the buffer. Otherwise one decimal is printed and a closing ".0"
// cut off: 2.5 stays "2.5", 3.0 becomes "3".
std::string zrFormMatchBetResult::Payout_Line(double fPer, int64_t iAmount) {
    char buf[64] = "0";
    if (std::isfinite(fPer) && std::fabs(fPer) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.1f", fPer);
        std::string s = buf;
        if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
        // A small negative such as -0.04 prints as "-0.0" and loses its ".0", which would leave a
        // signed zero.
        if (s == "-0") s = "0";
        std::snprintf(buf, sizeof buf, "%s", s.c_str());
    }
    return std::string("[ffff00]") + buf + "[-] x [ff0000]" + zrConvert::Get_NumStr(iAmount) + "[-]";
}

// ---------------------------------------------------------------- showing

void zrFormMatchBetResult::On_Visible() {
    zrIFormBase::On_Visible();
    auto* sm = zrReach::SMatch();
    _RaceResult = sm ? std::make_unique<zrRaceData>(sm->Get_RaceResult()) : nullptr;
    _Clear();
    _Display_Info();
    zrFormSteps::Send(C::ZRC_MAIN_MODE, _RaceResult ? _RaceResult->Get_RaceNo() : 0,
                      uint16_t(C::ZR_FORM_MATCH_BET_RESULT));
}

void zrFormMatchBetResult::On_Invisible() {
    zrIFormBase::On_Invisible();
    _RaceResult.reset();
}

// Text and sprite ids overlap in number but are addressed by kind. The 24 texts from 13011 are
// three for each place, while the sprites form three runs of eight.
void zrFormMatchBetResult::_Clear() {
    if (!Get_FormNode()) return;
    for (int32_t f = 13001; f <= 13007; ++f) Set_Field(f, "");
    Set_Field(13003, int32_t(0));
    Set_Field(13007, int32_t(0));
    for (int32_t f = 13011; f <= 13034; ++f) Set_Field(f, "");
    for (int32_t p = 0; p < PLACES; ++p) {
        Set_Active("sprite", 13011 + p, false);
        Set_Active("sprite", 13021 + p, false);
        Set_Active("sprite", 13031 + p, false);
    }
    for (int32_t f : {13001, 13002, 13004, 13005}) Set_Active("sprite", f, false);
}

void zrFormMatchBetResult::_Display_Info() {
    if (!_RaceResult) return;
    const zrRaceData& d = *_RaceResult;
    auto* cm = zrReach::Char();
    // With no player data me is 0, the search is skipped and own stays -1, which no valid slot
    // equals, so no row is marked.
    const int32_t me = cm && cm->Get_PData() ? cm->Get_CharID() : 0;
    int32_t own = -1;
    for (int32_t s = 0; s < zrRaceData::MAX && me != 0; ++s)
        if (d.HostData[size_t(s)].iHostID == me) {
            own = s;
            break;
        }
    for (int32_t p = 0; p < PLACES; ++p) {
        const int32_t t = d.ResTime[size_t(p)];
        if (t == 0) {
            for (int32_t f = 0; f < 3; ++f) Set_Field(13011 + 3 * p + f, "");
            continue;
        }
        // ResLoc turns a place into a runner slot, and horse and host data are indexed by slot.
        // With ResLoc[1] at 4, second place gets sprite "num_5" and the texts 13014 to 13016.
        const int32_t slot = d.ResLoc[size_t(p)];
        if (slot < 0 || slot >= zrRaceData::MAX) continue;
        Set_Active("sprite", 13011 + p, true);
        Set_Sprite(13011 + p, "num_" + std::to_string(slot + 1));
        Set_Active("sprite", 13031 + p, true);
        Set_Sprite(13031 + p, "CO_00" + std::to_string(d.HorseData[size_t(slot)].iRunType + 26));
        // Names are escaped because labels read bracketed codes, like the colours in Payout_Line,
        // as markup.
        Set_Field(13011 + 3 * p, plat::escapeMarkup(d.HorseData[size_t(slot)].stHorseName));
        Set_Field(13012 + 3 * p, plat::escapeMarkup(d.HostData[size_t(slot)].stHostName));
        Set_Field(13013 + 3 * p, Time_Text(t));
        Set_Active("sprite", 13021 + p, slot == own);
    }
}

void zrFormMatchBetResult::_Colour(int32_t iFID, int32_t iSlot) {
    if (iSlot < 0 || iSlot >= int32_t(COLOURS.size())) return;
    if (auto* s = Find_Sprite(iFID)) s->dwColour = COLOURS[size_t(iSlot)];
}

// Text that fails to parse as an object is logged, cut to 200 characters, and changes nothing on
// the page. A key missing from the block counts as 0.
void zrFormMatchBetResult::Set_Data(const std::string& StrJson) {
    if (StrJson.empty()) return;
    std::string why;
    auto j = zrPayload::Parse(StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("MatchBetResult Set_Data error : " + StrJson.substr(0, 200));
        return;
    }
    for (int32_t f : {13001, 13002, 13004, 13005}) Set_Active("sprite", f, true);
    if (_RaceResult) {
        // Slots count from 0 and shown numbers from 1, so slot 3 reads as 4, while _Colour takes
        // the raw slot.
        const int32_t first = _RaceResult->ResLoc[0], second = _RaceResult->ResLoc[1];
        Set_Field(13001, first + 1);
        _Colour(13001, first);
        Set_Field(13004, first + 1);
        Set_Field(13005, second + 1);
        _Colour(13002, first);
        _Colour(13003, second);
    }
    auto F = [&](const char* k) { return double(zrPayload::Float(*j, k).value_or(0)); };
    auto I = [&](const char* k) { return zrPayload::Int64(*j, k, zrPayload::ANY).value_or(0); };
    Set_Field(13002, Payout_Line(F("w_per"), I("win")));
    Set_Field(13006, Payout_Line(F("q_per"), I("qin")));
    Set_Field(13003, zrConvert::Get_NumStr(I("b_sum")));
    Set_Field(13007, zrConvert::Get_NumStr(I("r_sum")));
}

bool zrFormMatchBetResult::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                      const std::string* StrJson) {
    (void)usData;
    if (usType != C::ZRS_RACE_RESULT_EX) return false;
    // A result for another race, or one arriving after the page was hidden, is consumed without
    // effect.
    if (_RaceResult && dwDa1 == _RaceResult->Get_RaceNo()) {
        _RaceResult->Set_Data(StrJson, "Match bet Result");
        _Display_Info();
    }
    return true;
}

// ---------------------------------------------------------------- buttons

bool zrFormMatchBetResult::On_Escape() {
    return Escape_Close(true);
}

bool zrFormMatchBetResult::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    auto* gui = zrReach::GUI();
    if (iFID == 13002) {
        Play(false, false, true);
    } else if (iFID == 13001) {
        Set_Active("sprite", 13099, false);
        Play(true, C::ZR_FORM_BLANK, false, true);
        // The menu's share picture, where its panel has one.
        auto* menu = gui ? gui->Get_Form(C::ZR_FORM_MENU) : nullptr;
        if (auto* tex = menu ? menu->Find_Texture(205) : nullptr) tex->node()->setActive(true);
        // The callback captures nothing of the form, since Unload_Form below is called before the
        // post is due.
        if (auto* cb = zrReach::CB())
            cb->Add_CallBack(kPostDelayMs, [] {
                if (auto* fb = zrReach::FB()) fb->FB_Post();
            });
    } else {
        return false;
    }
    if (gui) gui->Unload_Form();
    return true;
}
