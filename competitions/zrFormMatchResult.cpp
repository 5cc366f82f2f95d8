/*
 * Fills the race result page from its own copy of the match manager's race data. Showing the page
 * takes the copy, clears all places, draws those with a time and picks the banner. A later result
 * message for the same race is decoded into that copy and goes through the same clear and draw.
 * Closing resets the copy and, if a level check was requested, sends it once. Drawing relies on
 * the clear before it, because a place without a time has just its texts blanked there.
 */
#include "competitions/zrFormMatchResult.h"

#include <cstdio>

#include "competitions/zrSMatchManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/ui/UiText.h"
#include "stable/zrCharManager.h"
#include "startup/zrFBManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

}  // namespace

std::string zrFormMatchResult::Time_Text(int32_t t) {
    char buf[32];
    // The last pair is hundredths, cut and not rounded: 83456 ms gives 1 minute, 23 seconds and
    // 456 / 10 = 45, so "01:23:45". There is no hour part, so minutes run past 59.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t / 60000, (t % 60000) / 1000, (t % 1000) / 10);
    return buf;
}

const char* zrFormMatchResult::Banner(const zrRaceInfo& r) {
    // This flag wins over the race type, so the switch is reached just for races without it.
    if (r.bClServer) return "result_banner02";
    switch (r.iType) {
        case C::ZR_RACE_TYPE_BET:
            return "result_banner05";
        case C::ZR_RACE_TYPE_HONOR:
            return "result_banner08";
        case C::ZR_RACE_TYPE_SCUP:
            return "result_banner04";
        case C::ZR_RACE_TYPE_LCUP:
            return "result_banner03";
        case C::ZR_RACE_TYPE_DERBY:
            return "result_banner07";
        case C::ZR_RACE_TYPE_CROWN:
            return "result_banner06";
        default:
            return "result_banner01";
    }
}

void zrFormMatchResult::On_Visible() {
    zrIFormBase::On_Visible();
    if (auto* sm = zrReach::SMatch()) _RaceResult = sm->_RaceResult;
    // Needed before drawing: Draw_Places leaves the sprites of a place with time 0 as they are, so
    // marks from an earlier race would stay.
    Clear_Places();
    Draw_Places();
    if (_RaceResult.RaceInfo) Set_Sprite(2500, Banner(*_RaceResult.RaceInfo));
    zrFormSteps::Send(C::ZRC_MAIN_MODE, _RaceResult.Get_RaceNo(), uint16_t(C::ZR_FORM_MATCH_RESULT));
}

void zrFormMatchResult::Clear_Places() {
    for (int32_t p = 0; p < PLACES; ++p) {
        // Three texts per place in the order horse, owner, time: place index 2 uses 2507, 2508 and
        // 2509. The three sprite series below run one number per place instead.
        for (int32_t k = 0; k < 3; ++k) Set_Field(2501 + k + 3 * p, "");
        Set_Active("sprite", 2501 + p, false);
        Set_Active("sprite", 2511 + p, false);
        Set_Active("sprite", 2521 + p, false);
    }
}

void zrFormMatchResult::Draw_Places() {
    auto* cm = zrReach::Char();
    const int32_t me = cm && cm->Get_PData() ? cm->Get_PData()->iCharID : 0;
    // Stays -1 when the player is in no slot. That matches no place later, since a slot is checked
    // to be 0 or more before the comparison.
    int32_t mine = -1;
    for (int32_t s = 0; s < zrRaceData::MAX; ++s)
        if (_RaceResult.HostData[size_t(s)].iHostID == me) {
            mine = s;
            break;
        }
    for (int32_t p = 0; p < PLACES; ++p) {
        const int32_t t = _RaceResult.ResTime[size_t(p)];
        const int32_t name = 2501 + 3 * p;
        // Time 0 marks a place with no finisher yet.
        if (t == 0) {
            for (int32_t k = 0; k < 3; ++k) Set_Field(name + k, "");
            continue;
        }
        Set_Field(name + 2, Time_Text(t));
        // ResLoc turns a finishing place into a slot of HostData and HorseData. With ResLoc[0] = 4
        // the winner's horse and owner come from index 4 and the number picture is "num_5".
        const int32_t s = _RaceResult.ResLoc[size_t(p)];
        if (s < 0 || s >= zrRaceData::MAX) {
            // Only the time is known of such a place.
            Set_Field(name, "");
            Set_Field(name + 1, "");
            Set_Active("sprite", 2501 + p, false);
            Set_Active("sprite", 2511 + p, false);
            Set_Active("sprite", 2521 + p, false);
            zrObjectManager::Error_Log("MatchResult RaceNo=" + std::to_string(_RaceResult.Get_RaceNo()) +
                                       " place=" + std::to_string(p) + " slot=" + std::to_string(s) +
                                       " error");
            continue;
        }
        Set_Active("sprite", 2501 + p, true);
        Set_Sprite(2501 + p, "num_" + std::to_string(s + 1));
        Set_Active("sprite", 2521 + p, true);
        Set_Sprite(2521 + p, "CO_00" + std::to_string(_RaceResult.HorseData[size_t(s)].iRunType + 26));
        // Names are escaped so that markup characters in them show as plain text.
        Set_Field(name, plat::escapeMarkup(_RaceResult.HorseData[size_t(s)].stHorseName));
        Set_Field(name + 1, plat::escapeMarkup(_RaceResult.HostData[size_t(s)].stHostName));
        Set_Active("sprite", 2511 + p, s == mine);
    }
}

bool zrFormMatchResult::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    (void)usData;
    if (usType != C::ZRS_RACE_RESULT_EX || !StrJson) return false;
    // Without a race header, for another race or for number 0 the copy stays untouched.
    if (!_RaceResult.RaceInfo || _RaceResult.Get_RaceNo() != dwDa1 || dwDa1 == 0) return false;
    _RaceResult.Set_Data(StrJson, "Match result");
    Clear_Places();
    Draw_Places();
    return false;
}

void zrFormMatchResult::On_Invisible() {
    zrIFormBase::On_Invisible();
    _RaceResult = zrRaceData();
    if (!_bLevelUp) return;
    // Cleared before sending, so one request to check the level leads to one message.
    _bLevelUp = false;
    zrFormSteps::Send(C::ZRC_CHAR_LEVEL_UP, 0, 0);
}

bool zrFormMatchResult::On_Escape() {
    return Escape_Close(true);
}

void zrFormMatchResult::FB_Post() {
    Set_Active("sprite", 2599, false);
    auto* gui = zrReach::GUI();
    if (gui) gui->Display(C::ZR_FORM_BLANK, true);
    if (auto* menu = gui ? gui->Get_Form(C::ZR_FORM_MENU) : nullptr) menu->Set_Active("texture", 205, true);
    if (auto* cb = zrReach::CB())
        cb->Add_CallBack(POST_DELAY_MS, [] {
            if (auto* fb = zrReach::FB()) fb->FB_Post();
        });
}

bool zrFormMatchResult::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID == 2502)
        Play(false, false, true);
    else if (iFID == 2501)
        FB_Post();
    else
        return false;
    if (auto* gui = zrReach::GUI()) gui->Unload_Form();
    return true;
}
