/*
 * Runs one race from loading to leaving, with the slot number as the shared index of runner, model
 * and horse record. Create has to come before Start, or the flock it builds is not told to start;
 * after that each Fixed_Update steps the flock, copies it onto the models and looks for finishes.
 * In a client race (bClServer) places, times and hits are worked out here; otherwise they arrive
 * by message and tilt steps are sent out too. The ways to finish meet in _iEndTick: the first one
 * to make it nonzero wins, shows the result form and starts the countdown to _bRaceExit.
 */
#include "race/zrControlManager.h"

#include <algorithm>
#include <bit>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "race/zrAiManager.h"
#include "race/zrCameraManager.h"
#include "race/zrMapManager.h"
#include "race/zrModelSet.h"
#include "race/zrPathList.h"
#include "race/zrRaceClock.h"
#include "race/zrRaceData.h"
#include "race/zrRaceManager.h"
#include "race/zrRaceMsg.h"
#include "ui/zrIFormBase.h"
#include "ui/zrSoundManager.h"

namespace {

// Model of slot k, or null without a race, a map manager or a model for that slot. The range test
// is made on the 64-bit value before it is narrowed, so callers may pass a slot or loop index
// unchecked but must test the result.
zrModelSet* ModelSet(int64_t k) {
    auto* r = zrReach::Race();
    auto* m = r ? r->Get_MapManager() : nullptr;
    return m && k >= 0 && size_t(k) < m->Get_ModelSetCount() ? m->Get_ModelSet(int32_t(k)) : nullptr;
}
void Debug_Log(const char* text) {
    auto* om = zrObjectManager::Get_Current();
    if (om && om->Get_Debug()) zrObjectManager::Log(text);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// zrAiManager, and the unique_ptr member needs the complete type to delete it.
zrControlManager::zrControlManager() = default;
zrControlManager::~zrControlManager() = default;

int64_t zrControlManager::_Now() const {
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_TickCount() : 0;
}
zrRaceData* zrControlManager::_Data() const {
    auto* r = zrReach::Race();
    return r ? r->Get_RaceData() : nullptr;
}
// True when the race is computed on this device. A missing record counts as a server race, so
// nothing is then recorded locally.
bool zrControlManager::_Client() const {
    auto* d = _Data();
    return d && d->RaceInfo && d->RaceInfo->bClServer;
}
bool zrControlManager::_Viewer() const {
    auto* r = zrReach::Race();
    return r && r->Get_Viewer();
}
int32_t zrControlManager::_RaceNo() const {
    auto* d = _Data();
    return d ? d->Get_RaceNo() : 0;
}
// Runner count of the flock, 0 while there is none. A slot below this count therefore also proves
// that _AiManager and its flock exist.
uint32_t zrControlManager::_NumBoid() const {
    auto* f = _AiManager ? _AiManager->Get_AiFlock() : nullptr;
    return f ? f->Get_NumBoid() : 0;
}
void zrControlManager::_Action(int32_t iTypeID) const {
    if (auto* r = zrReach::Race()) r->On_Action(iTypeID, 0, nullptr);
}
void zrControlManager::_SendR(uint16_t usType) const {
    auto* om = zrObjectManager::Get_Current();
    if (auto* s = om ? om->Get_SocketManager() : nullptr) s->SendR(usType, _RaceNo(), uint16_t(_iRaceLoc));
}
int32_t zrControlManager::Get_RaceTime() const {
    return _bStarted ? zrRaceClock::Time(_Now(), _iStartTick) : 0;
}

int32_t zrControlManager::Last_Length(int32_t D) {
    return D < 1500 ? 400 : D < 2400 ? 600 : 800;
}
// The fraction of fDistance is cut off and the border itself is outside. With D = 1600 the stretch
// is 600: at 1000.9 the rest is 1600 - 1000 = 600, not yet in; at 1001 it is 599, in.
bool zrControlManager::In_LastStretch(int32_t D, float fDistance) {
    return int64_t(D) - int64_t(fDistance) < Last_Length(D);
}

// ---------------------------------------------------------------- set-up

void zrControlManager::Create() {
    _bLastDist = false;
    auto* race = zrReach::Race();
    _iRaceLoc = race ? race->Get_RaceLoc() : 0;
    zrRaceData* d = _Data();
    // Stored first: the load may look the AI manager up through the controller.
    _AiManager = std::make_unique<zrAiManager>();
    // Without a record the AI manager stays but has no map loaded, so later calls have to cope
    // with a null flock.
    if (!d || !d->RaceInfo) {
        zrObjectManager::Error_Log("Create RaceData == null");
        return;
    }
    _AiManager->Load_Map(d->RaceInfo->iMapNo, d->RaceInfo->iWayNo);
    zrAiFlock* flock = _AiManager->Get_AiFlock();
    if (!flock) return;
    _AiManager->Set_AIServer(d->RaceInfo->bClServer);
    _Gate.Create(flock->Get_PathInfo());
    // Needs the loaded flock, since it fills the runners that Load_Map made.
    _Init_Horse();
    if (auto* p = flock->Get_PathInfo()) _iTotalDistance = p->iTotalDistance;
}

void zrControlManager::_Init_Horse() {
    zrRaceData* d = _Data();
    if (!d || !d->RaceInfo) return;
    auto* race = zrReach::Race();
    const int32_t n = race ? race->Get_MaxHorse() : zrRaceData::Runners(d->RaceInfo->iSignMax);
    // Bounded by the flock as well as by the race's runner count, as either may be the smaller.
    // Slot k picks both the runner and its horse record, so the two orders must stay the same.
    for (int32_t k = 0; k < n && uint32_t(k) < _NumBoid(); ++k) {
        zrAiBoid* b = _AiManager->Get_Boid(k);
        if (!b) continue;
        const zrHorseData& h = d->HorseData[size_t(k)];
        // The own slot is the one runner not marked as AI, and it gets no bComChar. _Check_AiHit
        // later uses this mark to leave the player's pushes alone.
        b->Set_AiBoid(k != _iRaceLoc);
        if (k != _iRaceLoc) b->Set_ComChar(h.bComChar);
        b->Set_Client(d->RaceInfo->bClServer);
        b->Set_HorseData(h);
    }
}

void zrControlManager::Start(int32_t iSTick) {
    if (_bStarted) return;
    _Gate.Start();
    if (_AiManager) _AiManager->Set_Start();
    _bStarted = true;
    // Backdated by the time already run, so a late joiner shares the others' clock. At tick 50,000
    // with iSTick 2,000 the start tick is 48,000, and the gate goes after tick 63,000 instead of
    // 65,000.
    _iStartTick = _Now() - iSTick;
}

// ---------------------------------------------------------------- fixed step

void zrControlManager::Fixed_Update() {
    const int64_t now = _Now();
    // Before the start too: a race whose start never came still ends on its result.
    _Check_Result(now);
    // An _iEndTick of 0 means not finished. The flag is set again in each later step, so clearing
    // it through Set_RaceExit lasts only until the next one.
    if (_iEndTick != 0 && now - _iEndTick > EXIT_MS) _bRaceExit = true;
    if (!_bStarted) return;
    if (now - _iStartTick > GATE_HIDE_MS)
        if (auto* g = _Gate.Get_Gate().get()) g->setActive(false);
    // Comes before the flock's own step: a flock that stops during a step is judged only in the
    // next one, after _Check_Finish has had the chance to record the player's finish. It also
    // comes before the null test, because a missing AI manager is one of the cases it handles.
    _Check_Flock();
    if (!_AiManager) return;
    _AiManager->Fixed_Update();
    // After the flock's step, so that models, camera angle and last-stretch flags use this step's
    // positions.
    Set_Position(false);
    if (_Client()) _Check_AiHit();
    if (_Viewer())
        _Check_ViewerFinish();
    else
        _Check_Finish();
}

void zrControlManager::_Check_Flock() {
    if (!_Client() || _Viewer()) return;
    zrAiFlock* flock = _AiManager ? _AiManager->Get_AiFlock() : nullptr;
    if (!flock) {
        // Nobody can finish and there is no leave button: leave without a result.
        if (_bNoFlockExit) return;
        // Latched so that the log entry and the exit request happen once, not in every step until
        // the scene is gone.
        _bNoFlockExit = true;
        zrObjectManager::Error_Log("Client race without a flock: leaving without a result");
        if (auto* r = zrReach::Race())
            if (auto* m = r->Get_MapManager()) m->Race_Exit();
        return;
    }
    if (flock->Get_Finish() && _iEndTick == 0) {
        // The flock stopped before the player finished: end as a finish ends.
        zrObjectManager::Error_Log("Flock stopped before the player finished: race ends");
        // Leads to the result form and the timed exit, but with no end camera or finish sound,
        // since the player has no place.
        _iEndTick = _Now();
        _Set_ResultForm();
    }
}

// Gathers the server's places until enough are in to end the race, then notes the tick for
// _Check_Result. It does not end the race itself, so positions still on their way can bring the
// normal finish first.
void zrControlManager::On_Result(int32_t iSlot, int32_t iPlace) {
    if (_Client() || iPlace < 0 || iPlace >= zrRaceData::MAX) return;
    // One bit a place, so a repeated message counts once. The range test above keeps the shift
    // within the 32 bits.
    _uPlaced |= 1u << iPlace;
    if (_bResultIn) return;
    if (_Viewer()) {
        auto* r = zrReach::Race();
        // Capped by the field, so a race of three waits for three places. With four needed, places
        // 0, 1 and 2 give 0111, three bits; a second message for place 2 changes nothing, and
        // place 3 makes it four.
        const int32_t need = std::min(VIEWER_PLACES, r ? r->Get_MaxHorse() : VIEWER_PLACES);
        if (std::popcount(_uPlaced) < need) return;
    } else {
        if (iSlot != _iRaceLoc) return;
        _iOwnPlace = iPlace;
    }
    _bResultIn = true;
    _iResultTick = _Now();
}

// Fallback for a server race whose places are known but whose positions brought no finish. With
// the places in at tick 20,000 it acts in the first step after 23,000; if that is 23,010, the
// scene is left after 28,010. A finish found earlier has set _iEndTick and turns this off.
void zrControlManager::_Check_Result(int64_t now) {
    if (!_bResultIn || _iEndTick != 0 || now - _iResultTick <= RESULT_END_MS) return;
    const bool bViewer = _Viewer();
    zrObjectManager::Error_Log(bViewer ? "Places without four finishers: watched race ends"
                                       : "Own result without a finish: race ends");
    _iEndTick = now;
    _Set_ResultForm();
    if (bViewer) return;  // as a spectator's finish: no end camera, no sound
    if (auto* r = zrReach::Race())
        if (auto* cam = r->Get_CameraManager()) cam->Play_End();
    _Finish_Sound(size_t(std::max(_iOwnPlace, 0)));
}

// Copies heading and position of each runner to its model. It runs in every step after the start
// and once more, with bInit true, when received positions make the runners jump.
void zrControlManager::Set_Position(bool bInit) {
    zrAiFlock* flock = _AiManager ? _AiManager->Get_AiFlock() : nullptr;
    auto* race = zrReach::Race();
    if (!flock || !race) return;
    const int32_t n = std::min<int32_t>(race->Get_MaxHorse(), int32_t(flock->Get_NumBoid()));
    for (int32_t k = 0; k < n; ++k) {
        zrAiBoid* b = flock->Get_Boid(k);
        if (!b) continue;
        zrModelSet* ms = ModelSet(k);
        if (ms) {
            ms->Set_Rotate(b->Get_Dir(), bInit);
            const auto v = b->Get_Vector3();
            ms->Set_Position({v[0], v[1], v[2]});
        }
        // Outside the model test, so the chase camera keeps turning with the own runner even if
        // its model is missing.
        if (k == _iRaceLoc)
            if (auto* cam = race->Get_CameraManager()) cam->Get_Camera()->Set_AngleY(b->Get_Dir());
        // A model already marked is not tested again; a slot without a model is tested each time.
        // For the own slot _bLastDist stays set until the next Create and blocks slowing down in
        // _On_AccY.
        if ((!ms || !ms->Get_LastDist()) && In_LastStretch(_iTotalDistance, b->Get_Distance())) {
            if (ms) ms->Set_LastDist();
            if (k == _iRaceLoc) _bLastDist = true;
        }
    }
}

// Shows hits and pushes of a client race, looking at one slot a step. The counter is raised first,
// so the round begins at slot 1 and slot 0 comes last.
void zrControlManager::_Check_AiHit() {
    ++_iHitCount;
    // A round of 12 steps; slots past the runner count are not runners.
    const int64_t k = _iHitCount % zrRaceData::MAX;
    if (k >= int64_t(_NumBoid())) return;
    zrAiBoid* b = _AiManager->Get_Boid(k);
    if (!b) {
        zrObjectManager::Error_Log("Check_AiHit Get_Boid == null");
        return;
    }
    zrModelSet* ms = ModelSet(k);
    // A hit goes before a push when both are set. The push is for AI runners only, because the
    // player's own push is shown by _On_AccY at the moment of the tilt.
    if (b->Get_AiHit()) {
        if (ms) ms->Wipe();
    } else if (b->Get_AiBoid() && b->Get_AiPush()) {
        if (ms) ms->Push();
    }
}

void zrControlManager::_Finish_Sound(size_t iPlace) {
    auto* om = zrObjectManager::Get_Current();
    auto* snd = om ? om->Get_SoundManager() : nullptr;
    if (!snd) return;
    // The profile's volume is preferred; the sound manager's own value is used when no profile is
    // loaded.
    const float v = om->Get_Profile() ? om->Get_Profile()->Get_SoundVolume() : snd->Get_SoundValue();
    for (int32_t i : {10, 12, 13}) snd->Set_SoundVolume(i, v, 0.3f * v, 0.03f);
    snd->Play_Sound(Finish_Sound(iPlace));
}

// Walks the whole rank list in every step, where the index is the place and the entry the slot. It
// goes on after the player's finish, so that a client race still records those who come in during
// the exit delay. The caller has checked _AiManager.
void zrControlManager::_Check_Finish() {
    zrAiFlock* flock = _AiManager->Get_AiFlock();
    if (!flock) return;
    zrRaceData* d = _Data();
    const bool bClient = _Client();
    const auto& ranks = flock->Get_RankList();
    for (size_t p = 0; p < ranks.size(); ++p) {
        const int32_t s = int32_t(ranks[p]);
        if (s == _iRaceLoc && _iEndTick == 0) {
            _iEndTick = _Now();
            _Set_ResultForm();
            if (auto* r = zrReach::Race())
                if (auto* cam = r->Get_CameraManager()) cam->Play_End();
            _Finish_Sound(p);
        }
        // A ResTime of 0 marks a place as not yet recorded, so each place is written and announced
        // once. Runners first seen in the same step get the same time.
        if (bClient && d && p < size_t(zrRaceData::MAX) && d->ResTime[p] == 0) {
            d->ResLoc[p] = int16_t(s);
            d->ResTime[p] = Get_RaceTime();
            _Action(Common::ZRA_RF_RACE_RESULT);
        }
    }
}

void zrControlManager::_Check_ViewerFinish() {
    zrAiFlock* flock = _AiManager->Get_AiFlock();
    // Waits for the fourth runner in the rank list. In a server race with a smaller field the end
    // comes from _Check_Result, whose count is capped by the number of runners.
    if (_iEndTick != 0 || !flock || flock->Get_RankList().size() <= 3) return;
    _iEndTick = _Now();
    _Set_ResultForm();
}

void zrControlManager::_Set_ResultForm() {
    auto* r = zrReach::Race();
    zrMapManager* m = r ? r->Get_MapManager() : nullptr;
    if (!m) return;
    m->Display(Common::ZR_FORM_RACE_RESULT, true);
    for (int32_t id : {Common::ZR_FORM_RACE_TOP, Common::ZR_FORM_RACE_BAR, Common::ZR_FORM_RACE_BUTTON,
                       Common::ZR_FORM_RACE_VIEWER})
        m->Display(id, false);
    if (auto* f = m->Get_Form(Common::ZR_FORM_RACE_ARROW)) f->Play(false, false, false);
}

void zrControlManager::Cal_ClEnd() {
    zrAiFlock* flock = _AiManager ? _AiManager->Get_AiFlock() : nullptr;
    zrRaceData* d = _Data();
    if (!flock || !d || !_Client()) return;
    // Has to run before the list is read, as the places of the runners still on the course come
    // from it.
    flock->Cal_EndRank();
    const auto& ranks = flock->Get_RankList();
    const size_t n = std::min({ranks.size(), size_t(flock->Get_NumBoid()), size_t(zrRaceData::MAX)});
    const int32_t now = Get_RaceTime();
    for (size_t p = 0; p < n; ++p) {
        // Places recorded by _Check_Finish keep their real time; only the open ones are estimated.
        if (d->ResTime[p] != 0) continue;
        zrAiBoid* b = flock->Get_Boid(ranks[p]);
        if (!b) continue;
        d->ResLoc[p] = int16_t(ranks[p]);
        // Race time now plus the estimate for the distance left: at 90,000 with 4,000 to go the
        // result is 94,000.
        d->ResTime[p] = zrRaceClock::Left_Time(_iTotalDistance, b->Get_Distance()) + now;
    }
}

// Takes the same path as the player's finish but plays no sound and writes no place or time. The
// scene is left by the usual delay after _iEndTick.
void zrControlManager::Test_End() {
    if (_iEndTick != 0) return;
    _iEndTick = _Now();
    _Set_ResultForm();
    if (auto* r = zrReach::Race())
        if (auto* cam = r->Get_CameraManager()) cam->Play_End();
}

// ---------------------------------------------------------------- tilt

void zrControlManager::On_Acceleration(float x, float y) {
    auto* om = zrObjectManager::Get_Current();
    auto* prof = om ? om->Get_Profile() : nullptr;
    auto* set = om ? om->Get_Setting() : nullptr;
    if (!prof || !set || !prof->Get_Acceleration() || _Viewer() || !_bStarted || _iEndTick != 0) return;
    // Sideways and forward tilt are judged apart, so one reading can cause both. With fAcceX at
    // 0.2, x = -0.25 steers left and x = 0.1 does nothing. A y between fAcceY2 and fAcceY1 is the
    // rest position and clears the arrow.
    if (x > set->fAcceX || x < -set->fAcceX) _On_AccX(x);
    if (y > set->fAcceY1 || y < set->fAcceY2)
        _On_AccY(y);
    else
        _Action(Common::ZRA_RF_ARROW_NONE);
}

void zrControlManager::_On_AccX(float x) {
    const bool bLeft = x < 0;
    // Each side has its own timer, so changing direction is not held up. After a left step at tick
    // 1,000 the next left one counts from 1,300, while a right one at 1,100 is taken at once.
    int64_t& last = bLeft ? _iLeftTick : _iRightTick;
    const int64_t now = _Now();
    if (now - last < TILT_X_MS) return;
    last = now;
    if (_AiManager)
        _AiManager->On_RecvMsg(bLeft ? Common::ZRI_BOID_MOVE_LEFT : Common::ZRI_BOID_MOVE_RIGHT, _iRaceLoc, 0,
                               nullptr);
    // The step has already been given to the local flock; a server race reports it as well.
    if (!_Client()) _SendR(bLeft ? Common::ZRC_BOID_MOVE_LEFT : Common::ZRC_BOID_MOVE_RIGHT);
}

// Expects a y outside the rest band, as On_Acceleration ensures: whatever is not above the forward
// limit is taken as a backward tilt.
void zrControlManager::_On_AccY(float y) {
    auto* om = zrObjectManager::Get_Current();
    const float up = om && om->Get_Setting() ? om->Get_Setting()->fAcceY1 : 0;
    const int64_t now = _Now();
    if (y > up) {
        if (now - _iUpTick < TILT_Y_MS) return;
        _iUpTick = now;
        if (_AiManager) _AiManager->On_RecvMsg(Common::ZRI_BOID_MOVE_FORWARD, _iRaceLoc, 0, nullptr);
        if (!_Client()) _SendR(Common::ZRC_BOID_MOVE_FORWARD);
        if (auto* ms = ModelSet(_iRaceLoc)) ms->Push();
        _Action(Common::ZRA_RF_ARROW_FORWARD);
        return;
    }
    // In the last stretch the player can no longer slow down; such a tilt is dropped without an
    // arrow and without using up the timer.
    if (_bLastDist || now - _iDownTick < TILT_Y_MS) return;
    _iDownTick = now;
    if (_AiManager) _AiManager->On_RecvMsg(Common::ZRI_BOID_MOVE_DOWNWARD, _iRaceLoc, 0, nullptr);
    if (!_Client()) _SendR(Common::ZRC_BOID_MOVE_DOWNWARD);
    _Action(Common::ZRA_RF_ARROW_DOWNWARD);
}

// ---------------------------------------------------------------- messages

bool zrControlManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                  const std::string* StrJson) {
    switch (usType) {
        case Common::ZRS_RACE_READY:
            _Action(Common::ZRA_RF_RACE_READY);
            Debug_Log("Race ready ");
            return true;
        case Common::ZRS_RACE_START:
            Debug_Log("Race start ");
            _Action(Common::ZRA_RF_RACE_START);
            return true;
        // Taken without effect: the end of the race is decided from the positions or through
        // On_Result.
        case Common::ZRS_RACE_FINISH:
            return true;
        case Common::ZRS_RACE_EXIT:
            Debug_Log("Race exit ");
            return true;
        // The meaning of dwDa1 depends on the message: here it is the race number, with the slot
        // in usData, while for a hit or push it is the character's ID.
        case Common::ZRS_RACE_BOID_DATA:
            _Recv_BoidData(dwDa1, usData, StrJson);
            return true;
        case Common::ZRS_BOID_HIT:
            _Recv_Hit(dwDa1, false);
            return true;
        case Common::ZRS_BOID_PUSH:
            _Recv_Hit(dwDa1, true);
            return true;
        case Common::ZRS_BOID_AI_HIT:
            _Recv_AiFlags(StrJson, false);
            return true;
        case Common::ZRS_BOID_AI_PUSH:
            _Recv_AiFlags(StrJson, true);
            return true;
        case Common::ZRS_BOID_SPEED:
            _Recv_Speed(StrJson);
            return true;
        default:
            return false;
    }
}

bool zrControlManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, uint16_t usCount,
                                  const uint8_t* data, uint16_t usLength) {
    (void)usData;
    // Handles binary positions only. Other types return false, so the caller can tell that they
    // were not taken.
    if (usType != Common::ZRS_BOID_POSITION) return false;
    _Recv_BoidPos(dwDa1, usCount, data, usLength);
    return true;
}

// Sets the own runner's starting values. A message for another race or slot is logged and dropped,
// since it would give the player someone else's values.
void zrControlManager::_Recv_BoidData(int32_t iRaceNo, uint16_t usLoc, const std::string* StrJson) {
    if (iRaceNo != _RaceNo()) {
        zrObjectManager::Error_Log("Recv_BoidData RaceNo=" + std::to_string(iRaceNo) + ", " +
                                   std::to_string(_RaceNo()) + " error");
        return;
    }
    if (int32_t(usLoc) != _iRaceLoc) {
        zrObjectManager::Error_Log("Recv_BoidData Loc=" + std::to_string(usLoc) + ", " +
                                   std::to_string(_iRaceLoc) + " error");
        return;
    }
    auto a = zrRaceMsg::Read_BoidData(StrJson);
    // The runner is looked up only if the message could be read, so a non-null b also means that a
    // holds values and can be read below.
    zrAiBoid* b = a && _AiManager && _iRaceLoc >= 0 && uint32_t(_iRaceLoc) < _NumBoid()
                      ? _AiManager->Get_Boid(_iRaceLoc)
                      : nullptr;
    if (!b) return;
    zrAiBoidData& d = b->Get_BoidData();
    d.Set_Power(a->fPower);
    d.Set_Temper(a->fTemper);
    d.Set_CurSpeed(a->fCurSpeed);
    d.Set_MinSpeed(a->fMinSpeed);
    d.Set_MaxSpeed(a->fMaxSpeed);
    d.Set_MaxEnergy(a->fMaxEnergy);
}

void zrControlManager::_Recv_Hit(int32_t iCharID, bool bPush) {
    zrRaceData* d = _Data();
    const int k = d ? d->Find_Index(iCharID, true) : -1;
    if (k < 0) {
        zrObjectManager::Error_Log((bPush ? "Push find index CharID=" : "Find index CharID=") +
                                   std::to_string(iCharID) + (bPush ? " RaceNo=" : "  RaceNo=") +
                                   std::to_string(_RaceNo()) + " error");
        return;
    }
    if (auto* ms = ModelSet(k)) {
        if (bPush)
            ms->Push();
        else
            ms->Wipe();
    }
}

void zrControlManager::_Recv_AiFlags(const std::string* StrJson, bool bPush) {
    auto flags = zrRaceMsg::Read_Flags(StrJson, bPush ? "push" : "hit");
    if (!flags) return;
    const uint32_t n = _NumBoid();
    // Flags are matched to runners by index alone, so a list of another length is dropped whole
    // rather than applied to the wrong ones.
    if (flags->size() != n) {
        zrObjectManager::Error_Log(std::string(bPush ? "Recv_AiPush" : "Recv_AiHit") + " NumBoid=" +
                                   std::to_string(flags->size()) + ", " + std::to_string(n) + " error");
        return;
    }
    for (size_t k = 0; k < flags->size(); ++k)
        if ((*flags)[k] == 1)
            if (auto* ms = ModelSet(int64_t(k))) {
                if (bPush)
                    ms->Push();
                else
                    ms->Wipe();
            }
}

void zrControlManager::_Recv_Speed(const std::string* StrJson) {
    auto sp = zrRaceMsg::Read_Speed(StrJson);
    if (!sp || sp->s.empty()) return;
    const uint32_t n = _NumBoid();
    auto mismatch = [n](size_t got) {
        zrObjectManager::Error_Log("Recv_Speed NumBoid=" + std::to_string(got) + ", " + std::to_string(n) +
                                   " error");
    };
    // The list is not empty here, so equal sizes also mean n > 0 and that _AiManager exists, which
    // the lambda below relies on.
    if (sp->s.size() != n) return mismatch(sp->s.size());
    const bool bViewer = _Viewer();
    // Leaves out the own runner, whose speed comes through _Recv_BoidData. A spectator has no own
    // runner, so all are updated.
    auto others = [&](auto apply) {
        for (uint32_t k = 0; k < n; ++k)
            if (bViewer || int32_t(k) != _iRaceLoc)
                if (zrAiBoid* b = _AiManager->Get_Boid(k)) apply(*b, k);
    };
    others([&](zrAiBoid& b, uint32_t k) { b.Get_BoidData().Set_CurSpeed(sp->s[k]); });
    // Energies are optional. If their count is wrong they are dropped, but the speeds set above
    // stay.
    if (sp->e.empty()) return;
    if (sp->e.size() != n) return mismatch(sp->e.size());
    others([&](zrAiBoid& b, uint32_t k) { b.Get_BoidData().fCurEnergy = sp->e[k]; });
}

void zrControlManager::_Recv_BoidPos(int32_t iRaceNo, uint16_t usCount, const uint8_t* data,
                                     uint16_t usLength) {
    // Positions that arrive before the start are dropped, without even reaching the filter.
    if (!_bStarted) return;
    zrAiFlock* flock = _AiManager ? _AiManager->Get_AiFlock() : nullptr;
    auto* om = zrObjectManager::Get_Current();
    auto* race = zrReach::Race();
    if (!flock || !race) return;
    zrBoidPosFilter::Local local;
    local.iRaceNo = _RaceNo();
    local.iRunners = race->Get_MaxHorse();
    local.bNode = om && om->Get_Setting() && om->Get_Setting()->iNodeEnable.load() == 1;
    // Runner 0 is the local reference handed to the filter along with the race number and runner
    // count. With an empty flock the reference keeps its defaults.
    if (zrAiBoid* b0 = flock->Get_NumBoid() > 0 ? flock->Get_Boid(0) : nullptr) {
        local.fDist0 = b0->Get_Distance();
        local.fX0 = b0->Get_PosX();
        local.fY0 = b0->Get_PosY();
    }
    zrBoidPos pos;
    const auto r = _PosFilter.Accept(local, iRaceNo, usCount, data, usLength, pos);
    if (r != zrBoidPosFilter::Result::Glide && r != zrBoidPosFilter::Result::Snap) return;
    flock->Set_RSFPS(pos.iFPS);
    const bool bSnap = r == zrBoidPosFilter::Result::Snap;
    for (int32_t k = 0; k < pos.iNum; ++k) {
        const zrRacePos& e = pos.Pos[size_t(k)];
        // A glide sets only the next position and velocity and leaves the current ones alone. A
        // snap goes on to overwrite the current ones too.
        _AiManager->Set_NextPosition(k, e.p.data());
        _AiManager->Set_NextVelocity(k, e.r.data());
        if (!bSnap) continue;
        _AiManager->Set_Position(k, e.p.data());
        _AiManager->Set_Velocity(k, e.r.data());
        // Both calls get only the slot, so the new position has to be stored first. The next
        // values are then written again, so that the received position remains the goal whatever
        // the calls in between changed.
        flock->Refresh_SID(k);
        flock->Set_BoidDistance(k);
        _AiManager->Set_NextPosition(k, e.p.data());
        _AiManager->Set_NextVelocity(k, e.r.data());
    }
    if (!bSnap) return;
    // Moves the models at once, so they do not stay at the old place until the next fixed step.
    Set_Position(true);
    // The runners jumped: the chase camera holds one step and the dummy rejoins the leader.
    if (auto* cam = race->Get_CameraManager()) cam->Get_Camera()->Set_Froce(true);
    if (auto* d = _AiManager->Get_RaceDummy()) d->Reset_Position(flock->Get_R1Boid());
}
