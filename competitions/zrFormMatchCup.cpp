/*
 * Shows one cup race and moves between neighbours by button or swipe. Drawing and stepping look
 * the record up again by its number through Get_RaceData. Buttons and swipes meet in _Step, which
 * asks the cup manager for the neighbour; _Change_Race slides the old card out, _On_Step1 redraws
 * it off screen and slides it in from the other side, and _On_Step2 lifts the blank cover.
 * _UITweenPos holds the running slide and blocks another swipe until it is cleared. ReLoad has to
 * find the sliding node first, or no step takes place.
 */
#include "competitions/zrFormMatchCup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "competitions/zrCupManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

std::string Clock(int32_t h, int32_t m) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d : %02d", h, m);
    return buf;
}

}  // namespace

// Stage 3 of a large cup named "Gold" reads "Gold (03)". The buffer fits any int: 11 characters at
// the longest, three around them and the terminator make 15.
std::string zrFormMatchCup::Title(const std::string& stName, int32_t iType, int32_t iSpIndex) {
    if (iType == C::ZR_RACE_TYPE_SCUP || iSpIndex == zrCupManager::FINAL) return stName;
    char buf[16];
    std::snprintf(buf, sizeof buf, " (%02d)", iSpIndex);
    return stName + buf;
}

void zrFormMatchCup::Set_RaceData(const zrRaceData* r) {
    _iRaceNo = r && r->RaceInfo ? r->RaceInfo->iRaceNo : 0;
}

zrRaceData* zrFormMatchCup::Get_RaceData() const {
    auto* cups = zrReach::Cup();
    zrRaceData* d = cups && _iRaceNo != 0 ? cups->Get_RaceData(_iRaceNo) : nullptr;
    // A record without RaceInfo counts as gone, so callers use RaceInfo after checking this result
    // alone.
    return d && d->RaceInfo ? d : nullptr;
}

void zrFormMatchCup::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _WI13601 = zrObjectManager::FindEx("WI_13601", plat::Handle<plat::Node>(Get_FormNode()));
    _UITweenPos = nullptr;
    _bDown = false;
}

void zrFormMatchCup::On_Visible() {
    _Refresh_Data();
}

// A race that left the list leaves nothing of it on the card.
void zrFormMatchCup::_Clear_Data() {
    for (int32_t f : {13600, 13601, 13602, 13603, 13604, 13605, 13606}) Set_Field(f, std::string());
    Set_Active("button", 13605, false);
    Set_Active("button", 13606, false);
}

void zrFormMatchCup::_Refresh_Data() {
    zrRaceData* d = Get_RaceData();
    if (!d) {
        // Number 0, no race chosen, leaves the card as it is; a number whose record has gone
        // blanks it.
        if (_iRaceNo != 0) _Clear_Data();
        return;
    }
    zrRaceInfo& r = *d->RaceInfo;
    const bool bSmall = r.iType == C::ZR_RACE_TYPE_SCUP;
    Set_Active("texture", 13601, bSmall);
    Set_Active("texture", 13602, !bSmall);
    Set_Sprite(13603, bSmall ? "building002_o" : "building004_o");
    Set_Field(13600, Title(r.stRaceName, r.iType, r.iSpIndex));
    auto* cups = zrReach::Cup();
    Set_Active("button", 13605, cups && cups->Before_Race(r.iType, r.iRaceNo));
    Set_Active("button", 13606, cups && cups->After_Race(r.iType, r.iRaceNo));
    Set_Sprite(13601, r.iControl != 0 ? "manual" : "auto");
    Set_Sprite(13602, zrStallText::Fill("path{0}_{1}", {int64_t(r.iMapNo), int64_t(r.iWayNo)}));
    auto* sm = zrReach::Server();
    // The first clock shows the start minus this many seconds, 900 if the server settings are out
    // of reach: a start at 20:00:00 then gives "19 : 45".
    const int32_t iSCSign = sm ? sm->Get_Setting().iSCSign : 900;
    const auto t = zrObjectManager::Get_DateTime(int64_t(r.iStSec) - iSCSign);
    Set_Field(13601, Clock(t.iHour, t.iMin));
    Set_Field(13603, Clock(r.iHour, r.iMinute));
    // Once the start has passed the count is shown as full. This writes to the cup manager's own
    // record, so On_Action and later draws of that record read the raised figure too.
    if (zrReach::Server_Second() > r.iStSec) r.iSignUp = r.iSignMax;
    Set_Field(13602, zrStallText::Fill("{0} / {1}", {int64_t(r.iSignUp), int64_t(r.iSignMax)}));
    auto* rm = zrReach::Race();
    if (rm)
        if (auto p = rm->Get_PathList().Get_PathInfo(r.iMapNo, r.iWayNo))
            Set_Field(13604, zrStallText::Fill("{0}m", {int64_t(p->iTotalDistance)}));
    Set_Field(13605, r.iFee);
    Set_Field(13606, zrFormSteps::Message(30 + r.iMapNo));
    Set_Sprite(13604, r.iWeather != 0 ? "weather02" : "weather01");
}

void zrFormMatchCup::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    // dwDa1 is the race number. A sign-up change for the shown race rewrites just the count;
    // others are ignored.
    if (iTypeID != C::ZRA_RF_RACE_SIGNUP || _iRaceNo == 0 || dwDa1 != _iRaceNo) return;
    const zrRaceData* d = Get_RaceData();
    if (!d) return;
    const zrRaceInfo& r = *d->RaceInfo;
    Set_Field(13602, zrStallText::Fill("{0} / {1}", {int64_t(r.iSignUp), int64_t(r.iSignMax)}));
}

void zrFormMatchCup::_Close(bool bSound) {
    Play(false, false, true);
    Play(true, C::ZR_FORM_MAIN_MAP, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MAIN_MAP);
    if (bSound) zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
}

bool zrFormMatchCup::On_Escape() {
    return Escape_Close(false, [this] { _Close(true); });
}

bool zrFormMatchCup::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID < 13600 || iFID > 13604) return false;
    auto* gui = zrReach::GUI();
    // A click inside the 400 ms lock still returns true, so it is used up here and does nothing.
    if (!gui || !gui->Check_SkipTick(ACTION_LOCK_MS)) return true;
    const zrRaceData* d = Get_RaceData();
    const zrRaceInfo* r = d ? d->RaceInfo.get() : nullptr;
    switch (iFID) {
        case 13600:
            // Cleared because _Close plays its own back sound.
            bSound = false;
            _Close(true);
            break;
        case 13601:
            gui->On_Action(C::ZRA_RF_RACE_NO, r ? r->iRaceNo : 0, nullptr);
            Play(true, C::ZR_FORM_MATCH_REWARD, false, true);
            break;
        case 13602:
            if (!r) break;
            gui->On_Action(C::ZRA_RF_MATCH_MODE,
                           r->iType == C::ZR_RACE_TYPE_SCUP ? C::ZR_MODE_SCUP : C::ZR_MODE_LCUP, nullptr);
            zrFormSteps::Send(C::ZRC_MATCH_INFO, r->iRaceNo, 0);
            gui->On_Action(C::ZRA_RF_RACE_NO, r->iRaceNo, nullptr);
            Play(false, false, true);
            Play(true, C::ZR_FORM_MATCH_INFO, false, true);
            gui->Add_CloseList(C::ZR_FORM_MATCH_INFO);
            break;
        default:
            // The range check leaves 13603 and 13604 for this branch: the first steps back, the
            // second forward.
            _Step(iFID == 13604);
            break;
    }
    return true;
}

void zrFormMatchCup::_Step(bool bNext) {
    const zrRaceData* d = Get_RaceData();
    const zrRaceInfo* r = d ? d->RaceInfo.get() : nullptr;
    auto* cups = zrReach::Cup();
    if (!r || !cups) return;
    zrRaceData* to = bNext ? cups->After_Race(r->iType, r->iRaceNo) : cups->Before_Race(r->iType, r->iRaceNo);
    if (to) _Change_Race(to, bNext);
}

bool zrFormMatchCup::On_MouseDown(float fx, float fy) {
    auto* gui = zrReach::GUI();
    if (!gui || !Get_Active() || !gui->Check_SkipTick(0)) return false;
    if (auto* mm = zrReach::Message(); mm && mm->Is_Message()) return false;
    if (auto* f = gui->Get_Form(C::ZR_FORM_MATCH_REWARD); f && f->Get_Active()) return false;
    auto* e = plat::Engine::current();
    // With a longer side of 1600 the band runs from 360 to 1360; 800 is assumed when there is no
    // engine.
    const float l = e ? float(std::max(e->device().screenWidth, e->device().screenHeight)) : 800.f;
    if (fy < l / 800 * 180 || fy > l / 800 * 680) return false;
    _fx = fx;
    _bDown = true;
    return true;
}

void zrFormMatchCup::On_MouseUp(float fx, float fy) {
    (void)fy;
    const float dx = fx - _fx;
    // Moves under 20 px count as no swipe, and those from 20 to 50 px also change nothing. A press
    // at x 300 released at 240 gives -60, which brings the next race.
    if (!Get_Active() || !Get_RaceData() || !_bDown || std::abs(dx) < 20) {
        _bDown = false;
        return;
    }
    _bDown = false;
    if (_UITweenPos.get()) return;
    if (dx > 50)
        _Step(false);
    else if (dx < -50)
        _Step(true);
}

void zrFormMatchCup::_Change_Race(const zrRaceData* r, bool bLeft) {
    plat::Node* n = _WI13601.get();
    if (!n) return;
    // The number changes now, while the card still shows the old race until _On_Step1 redraws it.
    Set_RaceData(r);
    _bLeft = bLeft;
    auto* gui = zrReach::GUI();
    if (gui) {
        // 600 ms covers the two slides of 0.3 s each.
        gui->Set_SkipTick(SLIDE_LOCK_MS);
        gui->Display(C::ZR_FORM_BLANK, true);
    }
    n->setLocalPosition({0, 0, 0});
    auto* t =
        plat::uiBegin<plat::UiTweenPosition>(n, SLIDE_SEC, plat::Vec3{bLeft ? -SLIDE_X : SLIDE_X, 0, 0});
    if (!t) {
        _On_Step1();
        return;
    }
    _UITweenPos = plat::Handle<plat::UiTweenPosition>(t);
    t->OnFinished.Add([this](plat::UiTween&) { _On_Step1(); }, true);
}

// Clearing the handle is what ends Get_Sliding and lets On_MouseUp step again.
void zrFormMatchCup::_Drop_Tween() {
    auto* e = plat::Engine::current();
    if (auto* t = _UITweenPos.get(); t && e) e->destroy(t);
    _UITweenPos = nullptr;
}

void zrFormMatchCup::_On_Step1() {
    plat::Node* n = _WI13601.get();
    // If the tween or the node has gone the slide ends here, and the cover is taken down so that
    // it doesn't stay over the screen.
    if (!_UITweenPos.get() || !n) {
        _UITweenPos = nullptr;
        if (auto* gui = zrReach::GUI()) gui->Display(C::ZR_FORM_BLANK, false);
        return;
    }
    _Drop_Tween();
    _Refresh_Data();
    // For bLeft the card went out to -490, so it is put at +490 and slides to 0, carrying on in
    // the same direction; otherwise the signs swap.
    n->setLocalPosition({_bLeft ? SLIDE_X : -SLIDE_X, 0, 0});
    auto* t = plat::uiBegin<plat::UiTweenPosition>(n, SLIDE_SEC, plat::Vec3{0, 0, 0});
    if (!t) {
        _On_Step2();
        return;
    }
    _UITweenPos = plat::Handle<plat::UiTweenPosition>(t);
    t->OnFinished.Add([this](plat::UiTween&) { _On_Step2(); }, true);
}

void zrFormMatchCup::_On_Step2() {
    if (auto* gui = zrReach::GUI()) gui->Display(C::ZR_FORM_BLANK, false);
    _Drop_Tween();
}
