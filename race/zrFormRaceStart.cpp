/*
 * Drives the start as a small state machine held in _bStart and _bRotate. The ready code arms both
 * flags and stamps the tick, Fixed_Update then places and turns the marks, and a button tap clears
 * _bRotate and grades the gap. _bStart outlives the tap, so the go signal still comes at its time
 * and then clears both. A late join bypasses the game and starts the race managers directly.
 * ReLoad has to run first, since it finds the two marks.
 */
#include "race/zrFormRaceStart.h"

#include <cmath>
#include <numbers>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrConvert.h"
#include "core/zrFaces.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiSprite.h"
#include "race/zrAiBoid.h"
#include "race/zrAiManager.h"
#include "race/zrControlManager.h"
#include "race/zrMapManager.h"
#include "race/zrRaceManager.h"
#include "race/zrRaceTutorial.h"
#include "ui/zrFormSteps.h"

namespace {

bool Tilt() {
    auto* p = zrFormSteps::Profile();
    return p && p->Get_Acceleration();
}
// (x, 0, 0) turned by deg degrees about the screen axis (counter-clockwise).
plat::Vec3 Turned(float x, float deg) {
    const float a = deg * std::numbers::pi_v<float> / 180.0f;
    return {x * std::cos(a), x * std::sin(a), 0};
}

}  // namespace

// The bounds are exclusive: a gap of exactly 30 gives 30209 and one of exactly 90 gives 30211.
int32_t zrFormRaceStart::Grade_Of(float fGap) {
    return fGap < 30 ? 30208 : fGap < 60 ? 30209 : fGap < 90 ? 30210 : 30211;
}

void zrFormRaceStart::ReLoad() {
    zrIFormBase::ReLoad();
    _bStart = _bRotate = false;
    _iStartTick = 0;
    auto* s1 = Find_Sprite(30201);
    auto* s2 = Find_Sprite(30202);
    _Sprite1 = plat::Handle<plat::Node>(s1 ? s1->node() : nullptr);
    _Sprite2 = plat::Handle<plat::Node>(s2 ? s2->node() : nullptr);
}

void zrFormRaceStart::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID == Common::ZRA_RF_RACE_READY) _Recv_Ready();
}

void zrFormRaceStart::_Play(int32_t iSprite) {
    if (auto* s = Find_Sprite(iSprite)) Play_Object(s->node(), true, true);
}

// Arms the game unless the race is being watched. The mark angles are not reset, so a second game
// goes on from where the last one stopped.
void zrFormRaceStart::_Recv_Ready() {
    auto* r = zrReach::Race();
    if (r && r->Get_Viewer()) return;
    Play(true, false, true);
    zrFormSteps::Play_Sound(17);
    _bStart = _bRotate = true;
    _iGrade = 0;
    _fGap = 0;
    _bGo = false;
    auto* om = zrObjectManager::Get_Current();
    _iStartTick = om ? om->Get_TickCount() : 0;
    for (int32_t id : {30204, 30205, 30206}) _Play(id);
}

void zrFormRaceStart::Fixed_Update() {
    auto* r = zrReach::Race();
    if (!_bStart || !r || r->Get_Viewer()) return;
    auto* om = zrObjectManager::Get_Current();
    auto* tu = zrReach::Face<zrRaceTutorial>();
    // While the tutorial has not released the race, the go signal waits but the marks keep
    // turning. The start tick stays put, so after a hold longer than GO_MS the signal comes on the
    // next step.
    const bool bHeld = tu && !tu->Get_StRace();
    if (!bHeld && om && om->Get_TickCount() - _iStartTick > GO_MS) {
        // Has to run before the flags are cleared: _Show_GO reads _bRotate to learn that no tap
        // came and then plays the worst grade, 30211.
        _Show_GO();
        _bStart = _bRotate = false;
        return;
    }
    if (!_bRotate) return;
    _Place_Marks();
    _fr1 += float(_iSpeed1);
    _fr2 += float(_iSpeed2);
}

// Mark 1 starts at the left and turns clockwise, mark 2 at the right and turns counter-clockwise.
// With equal angles they share a height and their gap is 162 x |cos angle|. At 8 degrees a step,
// 80, 88 and 96 give about 28.1, 5.7 and 16.9, all perfect, while 104 gives 39.2.
void zrFormRaceStart::_Place_Marks() {
    if (auto* n = _Sprite1.get()) n->setLocalPosition(Turned(-RADIUS, -_fr1));
    if (auto* n = _Sprite2.get()) n->setLocalPosition(Turned(RADIUS, _fr2));
}

bool zrFormRaceStart::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 30201) return false;
    // A click after the tap or outside the game is still taken but does nothing. Clearing _bRotate
    // before grading allows one tap per game, even when _Tap finds no marks.
    if (_bStart && _bRotate) {
        _bRotate = false;
        _Tap();
    }
    return true;
}

bool zrFormRaceStart::_Tap() {
    auto* m1 = _Sprite1.get();
    auto* m2 = _Sprite2.get();
    if (!m1 || !m2) return false;
    // Measures the nodes as placed, not the angles, which Fixed_Update has already advanced one
    // step further.
    const plat::Vec3 a = m1->localPosition(), b = m2->localPosition();
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    _fGap = std::sqrt(dx * dx + dy * dy + dz * dz);
    _iGrade = Grade_Of(_fGap);
    if (_iGrade == 30208) {
        if (auto* s = Find_Sprite(30203)) {
            s->node()->setLocalPosition(a);
            s->node()->setActive(true);
        }
        zrFormSteps::Send(Common::ZRC_BOID_START_EVENT, 0, 0);
    }
    _Play(_iGrade);
    // The fraction is dropped, so a gap of 28.1 counts as 28 for the bonus.
    const int32_t iGap = int32_t(_fGap);
    auto* race = zrReach::Race();
    if (race && race->Is_ClientRace())
        _Add_StartSpeed(iGap);
    else
        zrFormSteps::Send(Common::ZRC_BOID_START_SP, iGap, 0);
    return true;
}

void zrFormRaceStart::_Add_StartSpeed(int32_t iGap) {
    auto* r = zrReach::Race();
    auto* c = r ? r->Get_ControlManager() : nullptr;
    auto* ai = c ? c->Get_AiManager() : nullptr;
    if (!r) return;
    const float b = zrConvert::Get_StartSP(iGap);
    const int32_t own = r->Get_RaceLoc();
    for (int32_t k = 0; k < r->Get_MaxHorse(); ++k) {
        zrAiBoid* boid = ai ? ai->Get_Boid(k) : nullptr;
        if (!boid) {
            // A missing runner is logged and skipped, so the others still get their bonus.
            zrObjectManager::Error_Log("Get_Boid Start RaceNo=" + std::to_string(r->Get_RaceNo()) +
                                       " index=" + std::to_string(k) + " null");
            continue;
        }
        boid->Add_CurSpeed(k == own ? b : b * 0.5f);
    }
}

void zrFormRaceStart::_Open_Riding() {
    Play(true, Common::ZR_FORM_RACE_BAR, false, true);
    Play(true, Common::ZR_FORM_RACE_BUTTON, false, true);
    if (Tilt()) Play(true, Common::ZR_FORM_RACE_ARROW, false, false);
}

void zrFormRaceStart::_Show_GO() {
    const bool bTutorial = zrFormSteps::Tutorial_Runs();
    // In a tutorial neither the go node nor the delayed Start_Race is triggered from here.
    if (!bTutorial)
        if (auto go = zrObjectManager::Find<plat::Node>("WI_30204")) Play_Object(go.get(), true, true);
    Set_Active("widget", 30201, false);
    _Play(30207);
    if (_bRotate) _Play(30211);
    if (auto top = zrObjectManager::Find<plat::Node>("WI_30101")) top->setActive(true);
    _Open_Riding();
    _bGo = true;
    if (!bTutorial)
        if (auto* m = zrMain::Get_Instance()) m->invoke("Start_Race", START_DELAY);
}

bool zrFormRaceStart::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)usData, (void)StrJson;
    if (usType != Common::ZRS_RACE_ALREADY_START) return false;
    // Outside mode 3 the message is still claimed, but nothing starts.
    if (zrFormSteps::Mode() == 3) _Recv_AlreadyStart(dwDa1);
    return true;
}

void zrFormRaceStart::_Recv_AlreadyStart(int32_t iMs) {
    Set_Active("widget", 30201, false);
    Set_Active("widget", 30203, false);
    auto* r = zrReach::Race();
    if (auto* c = r ? r->Get_ControlManager() : nullptr) c->Start(iMs);
    if (auto* m = r ? r->Get_MapManager() : nullptr) m->Start();
    _Open_Riding();
}
