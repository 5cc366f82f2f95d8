/*
 * Moves the player through the race tutorial by a state number kept in the player's data, not in
 * this form. A tap or a finished drill calls _Set_Next, which performs the action of the current
 * state; then Advance raises the state and _Show_Tutorial draws it. The start-power step is split
 * in two, with _CB_CalPower finishing it after a delay. Drill actions raise a flag that makes
 * Fixed_Update count tilt readings until the drill calls _Set_Next again.
 */
#include "events/zrFormRaceTutorial.h"

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "events/zrTutorialManager.h"
#include "events/zrTutorialState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "race/zrMapManager.h"
#include "race/zrRaceData.h"
#include "race/zrRaceInfo.h"
#include "race/zrRaceManager.h"
#include "stable/zrCharManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"

namespace C = Common;

namespace {
constexpr int32_t kCalPowerMs = 1500;
constexpr double kStartDelay = 1.0;
constexpr int32_t kButtons[] = {30901, 30902, 30908, 30909, 30910, 30911, 30913,
                                30916, 30919, 30920, 30921, 30922, 30923};

using zrTutorialState::State;
// Null without a server manager; the drills then use -0.2, -0.45 and 0.15 as their limits.
const zrSetting* Setting() {
    auto* sv = zrReach::Server();
    return sv ? &sv->Get_Setting() : nullptr;
}
void Arrow(int32_t code) {
    if (auto* rm = zrReach::Race()) rm->On_Action(code, 0, nullptr);
}
// State + 1, reported when the new state's row is marked.
void Advance() {
    auto* cd = zrTutorialState::Player();
    auto* tu = zrReach::Tutorial();
    if (!cd || !tu) return;
    cd->iTuState = int16_t(cd->iTuState + 1);
    if (tu->Get_Save(cd->iTuState)) zrFormSteps::Send(C::ZRC_TUTORIAL_STATE, cd->iTuState, 0);
}
}  // namespace

void zrFormRaceTutorial::On_Visible() {
    _bChHoriz = _bChForward = _bChDownward = false;
    _iLeftTick = _iRightTick = _iForTick = _iDownTick = 0;
    if (Get_FormNode())
        for (int32_t id = 30901; id <= 30912; ++id) Set_Active("widget", id, false);
    _Show_Tutorial();
}

int32_t zrFormRaceTutorial::_Get_PrevMsg(int32_t k) {
    auto* tu = zrReach::Tutorial();
    if (!tu || k < 1) return 30901;
    // Walks back past states without a message: with 30903 at state 2 and 0 at states 3 and 4, k =
    // 4 gives 30903. That is the widget _Show_Tutorial has to hide.
    for (int32_t s = k; s >= 0; --s)
        if (const int32_t t = tu->Get_MsgNo(s); t >= 30000) return t;
    return 30901;
}

void zrFormRaceTutorial::_Show_Tutorial() {
    auto* tu = zrReach::Tutorial();
    if (!tu || !tu->Get_Tutorial()) return;
    const int32_t k = State();
    const int32_t label = tu->Get_LabelNo(k);
    Set_Field(label ? label : 30901, tu->Get_String(k));
    // Compared with the state before, so a background shared by two neighbouring states is left
    // alone instead of being hidden and shown again; the panels below follow the same rule.
    if (const int32_t p = tu->Get_BGNo(k - 1), c = tu->Get_BGNo(k); p != c) {
        auto* race = zrReach::Race();
        if (auto* m = race ? race->Get_MapManager() : nullptr) {
            if (p != 0) m->Display(p, false);
            if (c != 0) m->Display(c, true);
        }
    }
    if (const int32_t t = tu->Get_MsgNo(k))
        Set_Active("widget", t, true);
    else
        Set_Active("widget", _Get_PrevMsg(k), false);
    if (const int32_t p = tu->Get_PanelNo(k - 1), c = tu->Get_PanelNo(k); p != c) {
        if (p != 0) Set_Active("widget", p, false);
        if (c != 0) Set_Active("widget", c, true);
    }
}

bool zrFormRaceTutorial::_Check_TickSkip() {
    const int64_t now = zrReach::OM() ? zrReach::OM()->Get_TickCount() : 0;
    // A refused tap does not restart the wait: after one accepted at 1000, a tap at 1200 is
    // dropped and one at 1350 passes.
    if (now - _iTick < kTapSkipMs) return false;
    _iTick = now;
    return true;
}

bool zrFormRaceTutorial::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    bool bOurs = false;
    for (int32_t id : kButtons) bOurs = bOurs || id == iFID;
    if (!bOurs) return false;
    // A tap that comes too soon is still claimed, it just moves nothing.
    if (_Check_TickSkip()) _Set_Next();
    return true;
}

void zrFormRaceTutorial::_Set_Next() {
    auto* tu = zrReach::Tutorial();
    if (!tu) return;
    auto* race = zrReach::Race();
    zrMapManager* map = race ? race->Get_MapManager() : nullptr;
    // The action belongs to the state being left, because Advance runs after the switch.
    switch (tu->Get_Action(State())) {
        case 3:
            Set_Active("sprite", 30910, false);
            Set_Active("sprite", 30911, false);
            Arrow(C::ZRA_RF_RACE_READY);
            break;
        case 4:
            if (auto* f = map ? map->Get_Form(C::ZR_FORM_RACE_START) : nullptr) {
                bool bSound = false;
                f->On_ButtonClick(nullptr, 30201, bSound);
            }
            if (auto* cb = zrReach::CB())
                cb->Add_CallBack(kCalPowerMs, [] {
                    auto* r = zrReach::Race();
                    auto* m = r ? r->Get_MapManager() : nullptr;
                    if (auto* f = m ? m->Get_Form<zrFormRaceTutorial>() : nullptr) f->_CB_CalPower();
                });
            // Leaves before Advance: _CB_CalPower raises the state, and doing it here too would
            // skip a step.
            return;
        case 5:
            if (map) map->Display(C::ZR_FORM_RACE_BAR, true);
            break;
        case 6:
            if (map) map->Display(C::ZR_FORM_RACE_BUTTON, true);
            break;
        case 7:
            if (auto n = zrObjectManager::Find<plat::Node>("WI_30204")) n->setActive(false);
            if (map) map->Display(C::ZR_FORM_RACE_START, true);
            tu->Set_Start(true);
            // Start_Race runs one second later, while the tutorial goes on to its next state at
            // once.
            if (auto* m = zrMain::Get_Instance()) m->invoke("Start_Race", kStartDelay);
            break;
        case 15:
            _bChDownward = true;
            if (auto* f = map ? map->Get_Form(C::ZR_FORM_RACE_ARROW) : nullptr) f->Play(true, false, false);
            break;
        case 16:
            _bChForward = true;
            break;
        case 17:
            _bChHoriz = true;
            if (auto* f = map ? map->Get_Form(C::ZR_FORM_RACE_ARROW) : nullptr) f->Play(false, false, false);
            break;
        default:
            break;
    }
    Advance();
    _Show_Tutorial();
}

void zrFormRaceTutorial::_CB_CalPower() {
    auto* race = zrReach::Race();
    if (auto* m = race ? race->Get_MapManager() : nullptr) m->Display(C::ZR_FORM_RACE_TOP, true);
    Advance();
    _Show_Tutorial();
}

void zrFormRaceTutorial::Fixed_Update() {
    auto* tu = zrReach::Tutorial();
    if (!tu || !tu->Get_Tutorial() || !Get_Active()) return;
    auto* rm = zrReach::Race();
    auto* rd = rm ? rm->Get_RaceData() : nullptr;
    // Tilt is not read until race data exists and bClServer is set.
    if (!rd || !rd->RaceInfo || !rd->RaceInfo->bClServer) return;
    auto* e = plat::Engine::current();
    if (!e) return;
    const plat::Vec3 a = e->input().acceleration();
    _Check_Drills(a.x, a.y);
}

void zrFormRaceTutorial::_Check_Drills(float x, float y) {
    // The chain runs one check per reading, so a drill started by _Set_Next inside a check gets
    // its first count on a later reading.
    if (_bChForward)
        _Check_Forward(y);
    else if (_bChDownward)
        _Check_Downward(y);
    else if (_bChHoriz)
        _Check_Horiz(x);
}

void zrFormRaceTutorial::_Check_Forward(float y) {
    const zrSetting* s = Setting();
    const float y1 = s ? s->fAcceY1 : -0.2f, y2 = s ? s->fAcceY2 : -0.45f;
    // y has three zones: with the fallback limits, -0.1 is forward, -0.3 neutral and -0.5
    // downward.
    if (y > y1) {
        Arrow(C::ZRA_RF_ARROW_FORWARD);
        // The count is a total, not a streak: leaving the zone pauses it without a reset. The 46th
        // forward reading ends the drill.
        if (++_iForTick > kForwardSteps) {
            // Cleared before _Set_Next, which may raise drill flags itself; clearing afterwards
            // could undo that.
            _bChForward = false;
            _Set_Next();
        }
    } else {
        Arrow(y < y2 ? C::ZRA_RF_ARROW_DOWNWARD : C::ZRA_RF_ARROW_NONE);
    }
}

void zrFormRaceTutorial::_Check_Downward(float y) {
    const zrSetting* s = Setting();
    const float y1 = s ? s->fAcceY1 : -0.2f, y2 = s ? s->fAcceY2 : -0.45f;
    if (y < y2) {
        Arrow(C::ZRA_RF_ARROW_DOWNWARD);
        // Counted as in the forward drill, with the 81st reading below y2 ending it.
        if (++_iDownTick > kDownwardSteps) {
            _bChDownward = false;
            _Set_Next();
        }
    } else {
        Arrow(y > y1 ? C::ZRA_RF_ARROW_FORWARD : C::ZRA_RF_ARROW_NONE);
    }
}

void zrFormRaceTutorial::_Check_Horiz(float x) {
    const zrSetting* s = Setting();
    const float ax = s ? s->fAcceX : 0.15f;
    // Each side keeps its own total and both must pass 30, in either order. After 31 readings to
    // the right, the 31st to the left ends the drill; readings within the limit count for neither
    // side.
    if (x > ax && ++_iRightTick > kSideSteps && _iLeftTick > kSideSteps) {
        _bChHoriz = false;
        _Set_Next();
        return;
    }
    if (x < -ax && ++_iLeftTick > kSideSteps && _iRightTick > kSideSteps) {
        _bChHoriz = false;
        _Set_Next();
    }
}
