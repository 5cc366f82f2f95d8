/*
 * Converts pointer drags on a knob into steering notices for the AI manager. Create must find the
 * knob first. On_ButtonDown and On_ButtonUp set the press state, while Fixed_Update polls the
 * pointer, moves the knob within its radius and sends notices at a rate set by the pull. The press
 * outlives the release by HOLD_MS, which is how a second press is recognised as a whip.
 */
#include "race/zrRaceStick.h"

#include <algorithm>
#include <cmath>

#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiTween.h"
#include "race/zrAiManager.h"
#include "race/zrControlManager.h"
#include "race/zrMapManager.h"
#include "race/zrModelSet.h"
#include "race/zrRaceManager.h"

namespace {

// Plays every tween on the knob itself.
void Play_Knob(plat::Node* n, bool bForward) {
    if (!n) return;
    for (auto* t : n->getComponents<plat::UiTween>()) t->Play(bForward);
}

}  // namespace

int64_t zrRaceStick::_Now() {
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_TickCount() : 0;
}

void zrRaceStick::Create() {
    _Stick = zrObjectManager::Find<plat::Node>("WI_30108");
    if (!_Stick) return;
    _StartPos = _Stick->localPosition();
    auto* r = zrReach::Race();
    _iRaceLoc = r ? r->Get_RaceLoc() : 0;
}

plat::Vec3 zrRaceStick::Pointer() {
    auto* e = plat::Engine::current();
    if (!e) return {};
    const plat::Vec3 p = e->input().pointerPosition();
    // Scales to 480 x 800: on a 720 x 1280 screen, pixel (360, 640) becomes (240, 400), the
    // centre. The floor of 1 prevents a division by zero.
    const float w = float(std::max(1, e->device().screenWidth)),
                h = float(std::max(1, e->device().screenHeight));
    return {p.x / w * 480, p.y / h * 800, 0};
}

bool zrRaceStick::_Check_Inside(float fx, float fy) const {
    if (!_Stick) return false;
    const plat::Vec3 k = _Stick->localPosition();
    const float dx = k.x - (fx - 240), dy = k.y - (fy - 400);
    return std::sqrt(dx * dx + dy * dy) <= INSIDE;
}

void zrRaceStick::On_ButtonDown() {
    // Cancels a pending release, so that Fixed_Update does not end the press while the knob is
    // held again.
    _iPressUPTick = 0;
    if (!_Stick) return;
    const plat::Vec3 p = Pointer();
    if (!_Check_Inside(p.x, p.y)) return;
    if (_bPressed) {
        // Pressed again while held or just released: a whip, the knob pulsing once.
        plat::Handle<plat::Node> knob = _Stick;
        // The callback holds a handle instead of a raw pointer: if the knob is gone by then, it
        // yields null and Play_Knob returns.
        for (auto* t : _Stick->getComponents<plat::UiTween>())
            if (t->kind() == "tweenScale")
                t->OnFinished.Add([knob](plat::UiTween&) { Play_Knob(knob.get(), false); }, true);
        Play_Knob(_Stick.get(), true);
        _Play_Hit();
    }
    _bPressed = true;
    const plat::Vec3 k = _Stick->localPosition();
    // Remembers where on the knob it was grabbed, so it does not jump to the pointer. With the
    // knob at (0, -300) and the pointer at (250, 110) both offsets are 10, and _Handle_Input gets
    // (0, -300) back.
    _fPrX = p.x - k.x - 240;
    _fPrY = p.y - k.y - 400;
}

void zrRaceStick::On_ButtonUp() {
    _iPressUPTick = _Now();
}

void zrRaceStick::_On_Finished() {
    Play_Knob(_Stick.get(), false);
}

void zrRaceStick::Fixed_Update() {
    if (!_Stick) return;
    ++_iTickCount;
    const plat::Vec3 p = Pointer();
    _Touch_Input(p.x, p.y);
    // Until the hold time has passed the knob stays where it was let go and _bPressed stays true;
    // then both are reset.
    if (_iPressUPTick != 0 && _Now() - _iPressUPTick > HOLD_MS) {
        _bPressed = false;
        _iPressUPTick = 0;
        _Stick->setLocalPosition(_StartPos);
    }
}

void zrRaceStick::_Touch_Input(float fx, float fy) {
    auto* e = plat::Engine::current();
    if (!e) return;
    // The one pointer is touch 1.
    const plat::Input& in = e->input();
    // A drag must begin on the knob, but afterwards the pointer may leave it until it is lifted.
    if (in.pointerDown() && _Check_Inside(fx, fy)) _iTouchID = 1;
    if (_iTouchID != 1) return;
    if (in.pointerUp()) {
        _iTouchID = -1;
        return;
    }
    if (in.pointerHeld()) _Handle_Input(fx, fy);
}

void zrRaceStick::_Handle_Input(float fx, float fy) {
    if (!_Stick) return;
    if (!_bPressed) {
        _Stick->setLocalPosition(_StartPos);
        return;
    }
    plat::Vec3 t{fx - 240 - _fPrX, fy - 400 - _fPrY, 0};
    const float dx = t.x - _StartPos.x, dy = t.y - _StartPos.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Keeps the direction and cuts the length: a pull of (120, 160) is 200 long and becomes (60,
    // 80) at radius 100. The division is safe from zero because d exceeds the radius here.
    if (d > _fRadius) t = {_StartPos.x + dx / d * _fRadius, _StartPos.y + dy / d * _fRadius, 0};
    _Stick->setLocalPosition(t);
    _Cal_Direction();
}

void zrRaceStick::_Cal_Direction() {
    if (!_Stick) return;
    const plat::Vec3 k = _Stick->localPosition();
    const int32_t dx = int32_t(k.x - _StartPos.x), dy = int32_t(k.y - _StartPos.y);
    // The wait shrinks with the pull: dy 50 sets the mark 10 - 5 = 5 ticks ahead, so the next
    // notice comes on the sixth tick. Sideways waits are 1.5 times as long with a floor of 2. The
    // axes count separately, so a diagonal pull sends both kinds.
    if (dy > 10 && _iTickCount > _iYCount) {
        _iYCount = _iTickCount + 10 - dy / 10;
        _Notice(Common::ZRI_BOID_MOVE_FORWARD);
    } else if (dy < -10 && _iTickCount > _iYCount) {
        _iYCount = _iTickCount + 10 + dy / 10;
        _Notice(Common::ZRI_BOID_MOVE_DOWNWARD);
    }
    if (dx > 15 && _iTickCount > _iXCount) {
        _iXCount = _iTickCount + std::max(2, int32_t(float(10 - dx / 10) * 1.5f));
        _Notice(Common::ZRI_BOID_MOVE_RIGHT);
    } else if (dx < -15 && _iTickCount > _iXCount) {
        _iXCount = _iTickCount + std::max(2, int32_t(float(10 + dx / 10) * 1.5f));
        _Notice(Common::ZRI_BOID_MOVE_LEFT);
    }
}

void zrRaceStick::_Play_Hit() {
    auto* r = zrReach::Race();
    if (auto* m = r && r->Get_MapManager() ? r->Get_MapManager()->Get_ModelSet(_iRaceLoc) : nullptr)
        m->Wipe();
    _Notice(Common::ZRI_BOID_HIT);
}

void zrRaceStick::_Notice(uint16_t usType) const {
    auto* r = zrReach::Race();
    auto* c = r ? r->Get_ControlManager() : nullptr;
    if (auto* ai = c ? c->Get_AiManager() : nullptr) ai->On_RecvMsg(usType, _iRaceLoc, 0, nullptr);
}
