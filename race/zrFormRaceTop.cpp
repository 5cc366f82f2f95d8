/*
 * Feeds the rider's display from the control manager and the flock, one fixed step at a time.
 * On_Visible clears the counters and latches and loads the race's figures into the strip; once the
 * race has a start tick, Fixed_Update counts steps and refreshes the strip, the rank with the
 * distance left, and the clock. The total distance lives in the strip, so the strip has to be
 * given it before anything that shows or compares distances. Buttons act on the camera, the map
 * manager or the race, and two latches make the end-of-race changes happen once per showing.
 */
#include "race/zrFormRaceTop.h"

#include <algorithm>
#include <cmath>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiSprite.h"
#include "race/zrAiBoid.h"
#include "race/zrAiFlock.h"
#include "race/zrAiManager.h"
#include "race/zrCameraManager.h"
#include "race/zrControlManager.h"
#include "race/zrMapManager.h"
#include "race/zrRaceClock.h"
#include "race/zrRaceManager.h"
#include "race/zrRaceStick.h"
#include "race/zrRaceTutorial.h"
#include "ui/zrFormSteps.h"
#include "ui/zrSoundManager.h"

namespace {

zrFollowCamera* Follow() {
    auto* r = zrReach::Race();
    auto* c = r ? r->Get_CameraManager() : nullptr;
    return c ? c->Get_Camera() : nullptr;
}
// Null when the race, its data or the info is missing; the record then stays blank and the exit
// button hidden.
const zrRaceInfo* Info() {
    auto* r = zrReach::Race();
    auto* d = r ? r->Get_RaceData() : nullptr;
    return d && d->RaceInfo ? d->RaceInfo.get() : nullptr;
}
plat::Handle<plat::Node> Node_Of(plat::Component* c) {
    return plat::Handle<plat::Node>(c ? c->node() : nullptr);
}

}  // namespace

zrFormRaceTop::zrFormRaceTop() : zrIFormBase(Common::ZR_FORM_RACE_TOP) {}
zrFormRaceTop::~zrFormRaceTop() = default;

zrAiFlock* zrFormRaceTop::_Flock() const {
    auto* race = zrReach::Race();
    auto* c = race ? race->Get_ControlManager() : nullptr;
    auto* ai = c ? c->Get_AiManager() : nullptr;
    return ai ? ai->Get_AiFlock() : nullptr;
}

// The player's own runner, looked up anew at each use and null while any manager on the way is
// missing.
zrAiBoid* zrFormRaceTop::_Boid() const {
    auto* f = _Flock();
    return f ? f->Get_Boid(_iLoc) : nullptr;
}

void zrFormRaceTop::ReLoad() {
    zrIFormBase::ReLoad();
    _Strip.Bind(*this, 30111, 30106, 30110);
    // The test buttons are debugging aids: a rider gets them only with the debug display.
    auto* om = zrObjectManager::Get_Current();
    for (int32_t id = 30103; id <= 30110; ++id) Set_Active("button", id, om && om->Get_Debug());
}

void zrFormRaceTop::On_Visible() {
    _iCount = _iTime = 0;
    _bLast400 = _bEndPlace = false;
    // The camera choice is not reset with the counters, so the highlight shows the choice kept
    // from before. _iCameNo 0 to 2 maps to sprites 30131 to 30133.
    _Set_Color(30131 + _iCameNo);
    auto* r = zrReach::Race();
    _iMaxHorse = r ? r->Get_MaxHorse() : Common::ZR_MAX_RACE_HORSE;
    _iLoc = r ? r->Get_RaceLoc() : 0;
    // A missing runner is just logged; the rank refresh tests for it again and skips.
    if (!_Boid()) zrObjectManager::Error_Log("Get_Boid Top index=" + std::to_string(_iLoc) + " null");
    auto* tu = zrReach::Face<zrRaceTutorial>();
    const zrRaceInfo* info = Info();
    // Leaving is offered when the race info is known, bClServer is not set and no tutorial is on.
    Set_Active("button", 30101, !(tu && tu->Get_Tutorial()) && info && !info->bClServer);
    auto* race = zrReach::Race();
    auto* c = race ? race->Get_ControlManager() : nullptr;
    // Has to come before the next two calls, which both read the total distance back from the
    // strip.
    _Init_Dist(c ? c->Get_TotalDistance() : 0);
    _Init_Loc();
    _Refresh_Data();
}

void zrFormRaceTop::_Init_Dist(int32_t iTotalDistance) {
    _Strip.Init_Dist(iTotalDistance);
}

void zrFormRaceTop::_Init_Loc() {
    _Strip.Init(_iMaxHorse, _Strip.Get_TotalDistance(), _iLoc, Node_Of(Find_Sprite(30123)));
}

void zrFormRaceTop::_Refresh_Data() {
    Set_Field(30102, _iMaxHorse);
    Set_Field(30105, _Strip.Get_TotalDistance());
    const zrRaceInfo* info = Info();
    const int32_t rec = info ? info->iRecTime : 0;
    // A record of 0 means there is none and shows as blank rather than as a zero time.
    Set_Field(30104, rec ? zrRaceClock::Text(rec) : std::string());
}

void zrFormRaceTop::_Set_Color(int32_t iFID) {
    for (int32_t id = 30131; id <= 30133; ++id)
        if (auto* s = Find_Sprite(id)) {
            s->dwColour = 0xffffffff;
            s->alpha = id == iFID ? 1.0f : 0.3f;
        }
}

void zrFormRaceTop::Fixed_Update() {
    auto* r = zrReach::Race();
    auto* c = r ? r->Get_ControlManager() : nullptr;
    // A set end tick freezes the bar, so the last rank, distance and time stay on show.
    if (!r || r->Get_Viewer() || !c || c->Get_EndTick()) return;
    if (c->Get_LastDist()) Set_Active("button", 30102, false);
    if (_Stick) _Stick->Fixed_Update();
    // Before the start the count stays 0, so the first counted step is 1.
    if (!c->Get_StartTick()) return;
    ++_iCount;
    _Refresh_Loc();
    _Refresh_Rank();
    _Refresh_Time();
}

void zrFormRaceTop::_Refresh_Loc() {
    zrAiFlock* flock = _Flock();
    // The strip finds the leader's distance itself; _Refresh_Line then works from that value. A
    // missing flock or a failed refresh ends in the log line below.
    if (flock && _Strip.Refresh_Loc(*flock, _iCount, zrRaceStrip::Step_Time())) {
        _Refresh_Line(_Strip.Get_CurDist());
        return;
    }
    auto* r = zrReach::Race();
    zrObjectManager::Error_Log("Get_Boid Top RaceNo=" + std::to_string(r ? r->Get_RaceNo() : 0) +
                               " index=" + std::to_string(flock ? flock->Get_Rank1() : 0) + " null");
}

void zrFormRaceTop::_Refresh_Line(float fCurDist) {
    _Strip.Set_CurDist(fCurDist);
    // Strictly past the mark: in a race of 1200 the panels stay at 1100 and go just after it. The
    // latch keeps this to one time.
    if (!_bEndPlace && fCurDist > float(_Strip.Get_TotalDistance() - 100)) {
        _bEndPlace = true;
        Set_Active("sprite", 30102, false);
        Set_Active("sprite", 30104, false);
    }
    if (_Strip.Refresh_Line()) Set_Active("label", 30115, true);
}

void zrFormRaceTop::_Refresh_Rank() {
    // Rank and distance are refreshed on even steps, so they first appear on step 2.
    if (_iCount % 2 != 0) return;
    if (zrAiBoid* b = _Boid()) _Show_Rank(b->Get_Rank(), b->Get_Distance());
}

void zrFormRaceTop::_Show_Rank(int32_t iRank, float fDistance) {
    Set_Field(30101, iRank);
    // Converting a float that does not fit an int32_t is undefined, so NaN and infinities become 0
    // and the rest is clamped first.
    const float run = std::isfinite(fDistance) ? std::clamp(fDistance, -1.0e9f, 1.0e9f) : 0.0f;
    // The run distance is truncated before subtracting, and the result stops at 0 past the finish.
    // With 1200 in total, 800.7 run leaves 400 and does not count as the last 400; 801 run leaves
    // 399 and does.
    const int32_t left =
        int32_t(std::max(0.0f, std::trunc(float(_Strip.Get_TotalDistance()) - std::trunc(run))));
    if (!_bLast400 && left < 400) {
        _bLast400 = true;
        auto* snd = zrReach::Sound();
        auto* prof = zrFormSteps::Profile();
        // Without a sound manager the volume change is skipped, but the code below is still
        // raised.
        if (snd) {
            const float v = prof ? prof->Get_SoundVolume() : 1.0f;
            snd->Set_SoundVolume(13, 0.2f * v, 1.1f * v, 0.02f);
        }
        if (auto* r = zrReach::Race()) r->On_Action(Common::ZRA_RF_RACE_LAST_400, 0, nullptr);
    }
    Set_Field(30105, left);
}

void zrFormRaceTop::_Refresh_Time() {
    auto* race = zrReach::Race();
    auto* c = race ? race->Get_ControlManager() : nullptr;
    _iTime = c ? c->Get_RaceTime() : 0;
    Set_Field(30103, zrRaceClock::Text(_iTime));
}

void zrFormRaceTop::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID != Common::ZRA_RF_LAST_DIST) return;
    // The camera goes to distance 0 for the final stretch while _iCameNo keeps the rider's choice.
    if (auto* f = Follow()) f->Set_CamDist(0);
    Set_Active("widget", 30108, false);
}

void zrFormRaceTop::_Set_CameraDist() {
    auto* race = zrReach::Race();
    auto* c = race ? race->Get_ControlManager() : nullptr;
    // Refused in the final stretch, or a click would undo the distance that On_Action set there.
    if (c && c->Get_LastDist()) return;
    // Cycles 1, 2, 0, which gives chase distances 30, 80, 0 and then 30 again.
    _iCameNo = _iCameNo == 1 ? 2 : _iCameNo == 2 ? 0 : 1;
    if (auto* f = Follow()) f->Set_CamDist(CAM_DIST[_iCameNo]);
    _Set_Color(30131 + _iCameNo);
}

void zrFormRaceTop::_Leave() {
    zrFormSteps::Play_Sound(1);
    zrObjectManager::Log("Start load interface");
    auto* r = zrReach::Race();
    if (auto* m = r ? r->Get_MapManager() : nullptr) m->Race_Exit();
    zrObjectManager::Log("Start load interface return");
}

bool zrFormRaceTop::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    auto* r = zrReach::Race();
    switch (iFID) {
        case 30101:
            bSound = true;
            _Leave();
            return true;
        case 30102:
            _Set_CameraDist();
            return true;
        case 30103:
            bSound = true;
            Play(false, Common::ZR_FORM_RACE_WAIT, false, true);
            // Raises the same code that starts the timing game, after closing the wait form.
            if (r) r->On_Action(Common::ZRA_RF_RACE_READY, 0, nullptr);
            return true;
        case 30104:
        case 30105:
        case 30106:
            bSound = true;
            // Ids 30104 to 30106 become sounds 12 to 14.
            zrFormSteps::Play_Sound(iFID - 30092);
            return true;
        case 30107:
        case 30108:
        case 30109:
            // Ids 30107 to 30109 add 0 to 2 to the first arrow code, so the three arrow codes have
            // to stay consecutive.
            if (r) r->On_Action(Common::ZRA_RF_ARROW_NONE + (iFID - 30107), 0, nullptr);
            return true;
        case 30110:
            if (auto* race = zrReach::Race())
                if (auto* c = race->Get_ControlManager()) c->Test_End();
            return true;
        default:
            return false;
    }
}

bool zrFormRaceTop::On_MouseDown(float fx, float fy) {
    (void)fx, (void)fy;
    if (_Stick) _Stick->On_ButtonDown();
    return true;
}

void zrFormRaceTop::On_MouseUp(float fx, float fy) {
    (void)fx, (void)fy;
    if (_Stick) _Stick->On_ButtonUp();
}
