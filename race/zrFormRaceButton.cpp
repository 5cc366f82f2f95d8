/*
 * Turns button clicks into commands through one table, and each command has a local half and a
 * server half. On_ButtonClick finds the entry and _Press plays its animation, hands the notices to
 * the AI manager, then sends the reports if the race and the time limit allow. On_Visible must
 * come before any press, since it stores the slot that both halves name. Fixed_Update separately
 * waits for the last stretch and swaps the button sets once per opening.
 */
#include "race/zrFormRaceButton.h"

#include <array>

#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiWidget.h"
#include "race/zrAiManager.h"
#include "race/zrControlManager.h"
#include "race/zrMapManager.h"
#include "race/zrModelSet.h"
#include "race/zrRaceManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using A = zrFormRaceButton::Anim;

// The single letters are the notices for the local flock; the same letters with an R in front are
// the matching reports to the server.
constexpr uint16_t R = C::ZRI_BOID_MOVE_RIGHT, L = C::ZRI_BOID_MOVE_LEFT, F = C::ZRI_BOID_MOVE_FORWARD,
                   D = C::ZRI_BOID_MOVE_DOWNWARD, H = C::ZRI_BOID_HIT;
constexpr uint16_t RR = C::ZRC_BOID_MOVE_RIGHT, RL = C::ZRC_BOID_MOVE_LEFT, RF = C::ZRC_BOID_MOVE_FORWARD,
                   RD = C::ZRC_BOID_MOVE_DOWNWARD, RH = C::ZRC_BOID_HIT;

// Several buttons may share a command, as 30401 and 30411 do. Notices and reports must stay paired
// by position, or the server would be told something other than what was done locally. Adding a
// row also puts its button under the tilt switch in _Check_Acceleration.
constexpr std::array<zrFormRaceButton::Command, 15> kCommands{{
    {30401, A::None, {R, 0}, {RR, 0}},
    {30411, A::None, {R, 0}, {RR, 0}},
    {30402, A::None, {L, 0}, {RL, 0}},
    {30412, A::None, {L, 0}, {RL, 0}},
    {30403, A::Push, {F, 0}, {RF, 0}},
    {30414, A::Push, {F, 0}, {RF, 0}},
    {30404, A::None, {D, 0}, {RD, 0}},
    {30405, A::Push, {R, F}, {RR, RF}},
    {30406, A::Push, {L, F}, {RL, RF}},
    {30407, A::None, {R, D}, {RR, RD}},
    {30408, A::None, {L, D}, {RL, RD}},
    {30413, A::Whip, {H, 0}, {RH, 0}},
    {30417, A::Whip, {H, 0}, {RH, 0}},
    {30415, A::Whip, {H, R}, {RH, RR}},
    {30416, A::Whip, {H, L}, {RH, RL}},
}};

}  // namespace

std::span<const zrFormRaceButton::Command> zrFormRaceButton::Commands() {
    return kCommands;
}

// Returns null for an ID outside the table, which On_ButtonClick passes on as an unhandled click.
const zrFormRaceButton::Command* zrFormRaceButton::Find_Command(int32_t iID) {
    for (const auto& c : kCommands)
        if (c.iID == iID) return &c;
    return nullptr;
}

void zrFormRaceButton::ReLoad() {
    if (zrFormSteps::Mode() != 3) return;
    zrIFormBase::ReLoad();
    auto ani = zrObjectManager::Find<plat::Node>("PN_30420");
    _Ani = plat::Handle<plat::UiClipPlayer>(ani ? ani->getComponent<plat::UiClipPlayer>() : nullptr);
    // The link drop is a debugging aid: a rider gets it only with the debug display.
    auto* om = zrObjectManager::Get_Current();
    Set_Active("button", DROP_LINK, om && om->Get_Debug());
}

void zrFormRaceButton::On_Visible() {
    // Clearing the latch lets a form reopened during the last stretch make the swap again.
    _bSkip = false;
    _Check_Acceleration();
    auto* r = zrReach::Race();
    _iRaceLoc = r ? r->Get_RaceLoc() : 0;
}

void zrFormRaceButton::_Check_Acceleration() {
    auto* prof = zrFormSteps::Profile();
    // A missing profile counts as button control.
    const bool bTilt = prof && prof->Get_Acceleration();
    for (const auto& c : kCommands)
        if (c.iID != 30417) Set_Active("button", c.iID, !bTilt);
    Set_Active("button", 30417, bTilt);
}

void zrFormRaceButton::Fixed_Update() {
    auto* r = zrReach::Race();
    // A viewer never gets the swap, and the latch keeps the work below from repeating on each
    // later step of the last stretch.
    if (_bSkip || !r || r->Get_Viewer()) return;
    auto* c = r->Get_ControlManager();
    if (!c || !c->Get_LastDist()) return;
    _bSkip = true;
    Display_Hit(true);
    if (auto* m = r->Get_MapManager()) m->Hide_PosNumber();
    r->On_Action(Common::ZRA_RF_LAST_DIST, 0, nullptr);
}

void zrFormRaceButton::Display_Hit(bool bEnable) {
    if (auto* w = Find_Widget(30401)) Play_Object(w->node(), !bEnable, true);
    if (auto* w = Find_Widget(30402)) Play_Object(w->node(), bEnable, true);
}

bool zrFormRaceButton::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID == DROP_LINK) {
        _Dis_Connect();
        return true;
    }
    const Command* c = Find_Command(iFID);
    // The null test must come first, as _Press takes a reference. _Press itself returns true even
    // when nothing could be sent.
    return c && _Press(*c);
}

bool zrFormRaceButton::_Press(const Command& c) {
    auto* race = zrReach::Race();
    auto* control = race ? race->Get_ControlManager() : nullptr;
    // A missing AI manager skips only this local half; the report below can still go out.
    if (auto* ai = control ? control->Get_AiManager() : nullptr) {
        if (c.eAnim == Anim::Push) _Play_Push();
        if (c.eAnim == Anim::Whip) _Play_Hit();
        // Local notices have no time limit, so presses in quick succession all act here even when
        // their reports are held back.
        for (uint16_t n : c.usNotice)
            if (n) ai->On_RecvMsg(n, _iRaceLoc, 0, nullptr);
    }
    // The race manager's record at the press: a reply may have replaced it.
    auto* held = zrReach::Race();
    const zrRaceData* d = held ? held->Get_RaceData() : nullptr;
    const zrRaceInfo* info = d ? d->RaceInfo.get() : nullptr;
    // Without a race record, or with bClServer set, nothing is reported.
    if (!info || info->bClServer) return true;
    auto* om = zrObjectManager::Get_Current();
    if (!om) return true;
    const int64_t now = om->Get_TickCount();
    // After a report at tick 1000, a press at 1100 is not reported and is not queued for later;
    // one at 1220 is, since 220 is no longer below the limit.
    if (now - _iConTick < _iLimit) return true;
    // One time stamp covers all buttons, and both reports of a combination go out under it.
    _iConTick = now;
    if (auto* s = om->Get_SocketManager())
        for (uint16_t t : c.usReport)
            if (t) s->SendR(t, info->iRaceNo, uint16_t(_iRaceLoc));
    return true;
}

void zrFormRaceButton::_Play_Hit() {
    auto* r = zrReach::Race();
    auto* m = r && r->Get_MapManager() ? r->Get_MapManager()->Get_ModelSet(_iRaceLoc) : nullptr;
    // Wipe decides: if it returns false, neither the clips nor the sound play.
    if (!m || !m->Wipe()) return;
    if (auto* a = _Ani.get()) {
        a->Play("whip_effect_reset");
        a->Play("whip_effect");
    }
    zrFormSteps::Play_Sound(11);
}

void zrFormRaceButton::_Play_Push() {
    auto* r = zrReach::Race();
    if (auto* m = r && r->Get_MapManager() ? r->Get_MapManager()->Get_ModelSet(_iRaceLoc) : nullptr)
        m->Push();
}

void zrFormRaceButton::_Dis_Connect() {
    auto* om = zrObjectManager::Get_Current();
    if (!om) return;
    // The wait box and the socket are tested apart, so the link is closed even when no box can be
    // shown.
    if (auto* msg = om->Get_MessageManager()) msg->Show_Wait(391);
    if (auto* s = om->Get_SocketManager()) s->Close_Socket();
}
