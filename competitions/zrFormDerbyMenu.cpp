/*
 * Shows how far the derby stages have come and leads to their race cards, the prizes and the
 * records. Once a second Update runs _Refresh_Info, which works out each slot's target second or
 * marks it finished, and then _Refresh_Time, which draws the time left; the second relies on the
 * _StSec values of the first. Two clocks are in play: Is_Over is asked with the server's second,
 * while the countdowns compare with the device's, and Get_DTime is added to a start to get from
 * one to the other.
 */
#include "competitions/zrFormDerbyMenu.h"

#include <cstdio>

#include "competitions/zrCupManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

constexpr int32_t kFinal = 4;
constexpr int32_t kHelpDerby = 11;
constexpr int32_t kMainModeDerby = 2100;

}  // namespace

bool zrFormDerbyMenu::Is_Over(const zrRaceData* r, int32_t iNow) {
    if (!r || !r->RaceInfo) return true;
    // The sum is taken in 64 bits so that a large start second cannot overflow. A stage exactly
    // ZR_SEC_RACE_FINISH seconds after its start is not over yet; the next second it is.
    return r->RaceInfo->bFinish || int64_t(r->RaceInfo->iStSec) + C::ZR_SEC_RACE_FINISH < iNow;
}

std::string zrFormDerbyMenu::Countdown(int32_t iLeft) {
    char buf[48];
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds, so "01:02:05". _Refresh_Time
    // passes positive values only.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", iLeft / 3600, iLeft % 3600 / 60, iLeft % 60);
    return buf;
}

void zrFormDerbyMenu::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _bCreateAi = false;
    _StSec.fill(0);
    // Clearing the marks lets the finish animation play again on the newly loaded interface.
    _bFinish.fill(false);
}

void zrFormDerbyMenu::On_Visible() {
    zrIFormBase::On_Visible();
    zrFormSteps::Send(C::ZRC_MAIN_MODE, 0, kMainModeDerby);
    _Refresh_Info();
    _Refresh_Time();
    _iSecond = zrObjectManager::Get_Second();
}

void zrFormDerbyMenu::Update() {
    if (!Get_Active() || zrFormSteps::Mode() != 2) return;
    const int32_t now = zrObjectManager::Get_Second();
    // Update may run many times a second; the work is done when the second changes.
    if (now == _iSecond) return;
    _Refresh_Info();
    _Refresh_Time();
    _iSecond = now;
}

void zrFormDerbyMenu::_Refresh_Info() {
    auto* cups = zrReach::Cup();
    int32_t over = 0;
    for (int32_t s = 0; s < kFinal; ++s) {
        // Zeroed first because _Set_DerbyInfo sets a target only for a stage that is not over. A
        // heat left at 0 is skipped by _Refresh_Time, so its hidden countdown does not come back.
        _StSec[size_t(s)] = 0;
        over += _Set_DerbyInfo(s, cups ? cups->Get_Derby(s + 1) : nullptr);
    }
    const zrRaceData* fin = cups ? cups->Get_Derby(zrCupManager::FINAL) : nullptr;
    // A missing heat counts as over here too. The check below is separate, so a final that is over
    // or missing is marked finished whatever the heats say.
    if (over >= 3) _Set_DerbyInfo(kFinal, fin);
    auto* sm = zrReach::Server();
    if (Is_Over(fin, sm ? sm->Get_Second() : 0)) _Display_Finish(kFinal);
}

int32_t zrFormDerbyMenu::_Set_DerbyInfo(int32_t index, const zrRaceData* r) {
    auto* sm = zrReach::Server();
    if (Is_Over(r, sm ? sm->Get_Second() : 0)) {
        _Display_Finish(index);
        return 1;
    }
    // With dt 30, a heat starting at server second 5000 gets the target 5030. A final starting at
    // 10000 gets 10030 once bCreateAi is set; before that ZR_SEC_DERBYBET_CRAI, 900, comes off and
    // the target is 9130. The two phases use different sprites, 18815 before and 18816 after, so
    // the first is hidden on the change.
    const int32_t dt = sm ? sm->Get_DTime() : 0;
    const zrRaceInfo& ri = *r->RaceInfo;
    if (index < kFinal) {
        _StSec[size_t(index)] = ri.iStSec + dt;
    } else if (ri.bCreateAi) {
        _bCreateAi = true;
        Set_Active("sprite", 18815, false);
        _StSec[size_t(index)] = ri.iStSec + dt;
    } else {
        _StSec[size_t(index)] = ri.iStSec + dt - C::ZR_SEC_DERBYBET_CRAI;
    }
    return 0;
}

void zrFormDerbyMenu::_Display_Finish(int32_t index) {
    Set_Active("sprite", 18811 + index, false);
    // This runs again every second for a stage that is over; the flag keeps the animation from
    // restarting each time.
    if (!_bFinish[size_t(index)]) {
        _bFinish[size_t(index)] = true;
        if (auto* sp = Find_Sprite(18801 + index))
            if (auto* clips = sp->node()->getComponent<plat::UiClipPlayer>(); clips && !clips->Clips.empty())
                clips->Play(clips->Clips.front().name, true, true, false);
    }
    if (index < kFinal)
        if (auto* bar = Find_ProgressBar(18801 + index)) bar->setValue(1);
}

void zrFormDerbyMenu::_Refresh_Time() {
    const int32_t now = zrObjectManager::Get_Second();
    auto show = [&](int32_t sprite, int32_t left) {
        if (left <= 0) {
            Set_Active("sprite", sprite, false);
            return;
        }
        Set_Active("sprite", sprite, true);
        Set_Field(sprite, Countdown(left));
    };
    for (int32_t s = 0; s < kFinal; ++s)
        if (_StSec[size_t(s)] > 0) show(18811 + s, _StSec[size_t(s)] - now);
    if (_StSec[kFinal] > 0) show(_bCreateAi ? 18816 : 18815, _StSec[kFinal] - now);
}

void zrFormDerbyMenu::_Close_Both() {
    Play(false, false, true);
    Play(false, C::ZR_FORM_DERBY_TITLE, false, true);
}

// A stage that is over can still be opened; without a record the click does nothing. The mode and
// race number are passed on before the race card is shown.
void zrFormDerbyMenu::_On_Derby(int32_t index) {
    auto* cups = zrReach::Cup();
    const zrRaceData* r = cups ? cups->Get_Derby(index == kFinal ? zrCupManager::FINAL : index + 1) : nullptr;
    auto* gui = zrReach::GUI();
    if (!r || !gui) return;
    const int32_t no = r->RaceInfo->iRaceNo;
    gui->On_Action(C::ZRA_RF_MATCH_MODE, C::ZR_MODE_DERBY, nullptr);
    zrFormSteps::Send(C::ZRC_MATCH_INFO, no, 0);
    gui->On_Action(C::ZRA_RF_RACE_NO, no, nullptr);
    _Close_Both();
    Play(true, C::ZR_FORM_MATCH_INFO, false, true);
    gui->Add_CloseList(C::ZR_FORM_MATCH_INFO);
}

bool zrFormDerbyMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    auto* gui = zrReach::GUI();
    switch (iFID) {
        case 18800:
            _Close_Both();
            Play(true, C::ZR_FORM_MAIN_MAP, false, true);
            if (gui) gui->Add_CloseList(C::ZR_FORM_MAIN_MAP);
            return true;
        case 18801:
        case 18802:
        case 18803:
        case 18804:
        case 18805:
            _On_Derby(iFID - 18801);
            return true;
        case 18806:
            if (gui) gui->On_Action(C::ZRA_RF_HELP_MODE, kHelpDerby, nullptr);
            Play(true, C::ZR_FORM_HELP, false, true);
            return true;
        case 18807:
            // Prizes and records replace this menu but leave the title form open, unlike the map
            // and the race cards, which close both. Help closes neither.
            Play(false, false, true);
            Play(true, C::ZR_FORM_DERBY_REWARD, false, true);
            return true;
        case 18808:
            Play(false, false, true);
            Play(true, C::ZR_FORM_DERBY_RECORD, false, true);
            return true;
        default:
            return false;
    }
}
