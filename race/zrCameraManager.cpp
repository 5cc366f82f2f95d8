/*
 * Drives the race cameras: first an intro along camera paths, then either a chase behind the
 * player's runner or a spectator view that follows the leader. Starting a race or a viewer plays
 * the paths and hooks a listener to the last one, whose callback sets up what comes next and shows
 * the forms. A missing path calls that same callback at once, so a broken scene still gets past
 * the intro. From then on the fixed step moves one of the two cameras, chosen by the race's viewer
 * flag. Create has to run before the viewer is initialised.
 */
#include "race/zrCameraManager.h"

#include <algorithm>
#include <cmath>

#include "core/CommonForms.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/engine/CameraPath.h"
#include "platform/engine/Engine.h"
#include "platform/media/Renderer.h"
#include "race/zrAiBoid.h"
#include "race/zrAiFlock.h"
#include "race/zrAiManager.h"
#include "race/zrControlManager.h"
#include "race/zrMapManager.h"
#include "race/zrModelSet.h"
#include "race/zrPathList.h"
#include "race/zrRaceData.h"
#include "race/zrRaceDummy.h"
#include "race/zrRaceInfo.h"
#include "race/zrRaceManager.h"

using plat::Quat;
using plat::Vec3;

namespace {

plat::Handle<plat::Node> Node_Named(const std::string& name) {
    return zrObjectManager::Find<plat::Node>(name);
}

// An empty name gives null, which Start_Race relies on when it could not choose a last path.
plat::CameraPathAnimator* Animator_Of(const std::string& name) {
    auto* e = plat::Engine::current();
    return e && !name.empty() ? plat::CameraPathAnimator::find(*e, name) : nullptr;
}

Quat Yaw(float deg) {
    return Quat::euler({0, deg, 0});
}

void Renderer_On(plat::Node* n, bool on) {
    if (auto* r = n ? n->getComponent<plat::Renderer>() : nullptr) r->setEnabled(on);
}

float Step_Time() {
    auto* e = plat::Engine::current();
    // Without an engine the step counts as 0.02 s, that is 50 steps a second.
    return e ? float(e->fixedDeltaTime()) : 0.02f;
}

}  // namespace

// ---- chase camera ----

void zrFollowCamera::Set_Camera(bool bNegative) {
    // The chase starts from wherever the main camera stands now, so its first steps glide away
    // from the intro's last view instead of jumping.
    plat::Handle<plat::Node> cam = Node_Named("MainCamera");
    if (!cam) return;
    _Camera = cam;
    const Vec3 tar = _Target ? _Target->position() : Vec3{};
    const float yaw = cam->eulerAngles().y;
    if (bNegative) {
        _fy = yaw - 90;
        _OldTarPos = tar + Yaw(_fy) * Vec3{2.3f, 2.8f, 0};
    } else {
        _fy = yaw + 90;
        _OldTarPos = tar + Vec3{2.3f, 2.8f, 0};
    }
    _fOrgY = _fy;
    _OldCamPos = cam->position();
}

// Works out where the camera and its look point should be, without moving anything. A distance of
// 0 puts the camera 1.3 ahead of the target at height 2.8. Otherwise it backs away from a point
// 2.8 above the target along the view direction, by a fifth of the distance: 10 gives 2 units.
void zrFollowCamera::Cal_Position() {
    if (!_Target || !_Camera) return;
    const Vec3 tar = _Target->position();
    const Quat r = Yaw(_fy);
    if (_fDistance != 0)
        _NewCamPos =
            (tar + Vec3{0, 2.8f, 0}) - Quat::euler({_fAngleX, _fy, 0}) * Vec3{0, 0, 0.2f * _fDistance};
    else
        _NewCamPos = tar + r * Vec3{0, 2.8f, 1.3f};
    _NewTarPos = tar + r * Vec3{0, 2.8f, 2.3f};
}

void zrFollowCamera::Fixed_Update() {
    plat::Node* cam = _Camera.get();
    if (!_Target || !cam || !_bStarted) return;
    Cal_Position();
    // A forced step replaces the fresh goals by the old positions, so the camera holds still for
    // one step. It must come after Cal_Position, which would overwrite them.
    if (_bForce) {
        _NewCamPos = _OldCamPos;
        _NewTarPos = _OldTarPos;
        _bForce = false;
    }
    // The share of the remaining way covered in this step: 0.02 s at smoothness 5 gives a tenth.
    // The clamp keeps a large product from overshooting the goal.
    const float k = std::clamp(Step_Time() * _fSmooth, 0.0f, 1.0f);
    _OldCamPos = Vec3::lerp(_OldCamPos, _NewCamPos, k);
    _OldTarPos = Vec3::lerp(_OldTarPos, _NewTarPos, k);
    // Smoothness grows a little each step up to its limit, so the chase starts loose and tightens.
    _fSmooth = std::min(_fSmooth + 0.02f, SMOOTH_MAX);
    // The position is set first because lookAt turns the camera from where it stands.
    cam->setPosition(_OldCamPos);
    cam->lookAt(_OldTarPos);
}

// ---- spectator camera ----

zrViewerCamera::zrViewerCamera() {
    const char* names[] = {"Camera_Finish",  "Camera_Viewer",  "Camera_Viewer1",
                           "Camera_Viewer2", "Camera_Viewer3", "Camera_Viewer4"};
    // Names and fields are paired by position, so both arrays must keep the same order.
    plat::Handle<plat::Node>* fields[] = {&_Finish, &_Viewer, &_Viewer1, &_Viewer2, &_Viewer3, &_Viewer4};
    for (size_t k = 0; k < 6; ++k) {
        *fields[k] = Node_Named(names[k]);
        // The first missing camera ends the search and leaves the later handles unassigned.
        // Fixed_Update copes by not moving when its goal or the viewer is null.
        if (!*fields[k]) {
            zrObjectManager::Error_Log(std::string("Find ") + names[k] + " == null");
            return;
        }
    }
}

void zrViewerCamera::Fixed_Update(const zrAiBoid* Leader) {
    if (!Leader) return;
    plat::Node* goal = nullptr;
    float fPos = 0.13f, fAng = 0.1f;
    // Over the last 170 metres the view drifts to the finish camera, with smaller shares per step
    // for a slower move.
    if (zrRaceDummy::Metres_Left(_iTotalDistance, Leader->Get_Distance()) < 170) {
        goal = _Finish.get();
        fPos = 0.06f, fAng = 0.03f;
    } else {
        plat::Node* views[] = {_Viewer1.get(), _Viewer2.get(), _Viewer3.get(), _Viewer4.get()};
        // An index outside 0..3 falls back to the second view.
        goal = views[_index >= 0 && _index <= 3 ? _index : 1];
    }
    plat::Node* v = _Viewer.get();
    if (!goal || !v) return;
    const Vec3 a = v->eulerAngles(), b = goal->eulerAngles();
    // The angles are blended as plain numbers, so going from 350 to 10 degrees would swing back
    // through 180. A yaw difference above 200 therefore jumps straight to the goal.
    if (std::abs(a.y - b.y) > 200) {
        v->setPosition(goal->position());
        v->setEulerAngles(b);
        return;
    }
    // Each step covers 13 percent of what is left, or 6 near the finish, so the move slows as it
    // nears the goal.
    v->setPosition(Vec3::lerp(v->position(), goal->position(), fPos));
    v->setEulerAngles(Vec3::lerp(a, b, fAng));
}

float zrViewerCamera::_Get_Dir(float x, float y) {
    constexpr float PI = 3.14159265f;
    if (x == 0) return y > 0 ? 0 : -PI;
    if (x > 0) return -std::atan(y / x) - PI / 2;
    return PI - std::atan(y / x) - PI / 2;
}

// ---- manager ----

float zrCameraManager::_Gate_Rotation() const {
    return _Layout ? _Layout->fGateRotation : 0;
}

void zrCameraManager::Create() {
    _Viewer = std::make_unique<zrViewerCamera>();
    if (auto cam = Node_Named("MainCamera")) cam->setActive(true);
    _Dummy = Node_Named("Dummy");
    if (plat::Node* d = _Dummy.get()) {
        // The dummy stays hidden until the spectator intro ends. Its renderer is also switched off
        // unless logging is on, so activating it later shows nothing by itself.
        d->setActive(false);
        if (!zrMain::Get_Log()) Renderer_On(d, false);
    }
}

void zrCameraManager::Init_Viewer() {
    if (_Viewer) _Viewer->Init(_Layout ? _Layout->iTotalDistance : 0);
}

// Plays the intro for a racing player. The last path depends on the gate's rotation and is linked
// behind Camera Path3, and its end starts the chase.
void zrCameraManager::Start_Race(bool bSkip) {
    _bSkip = bSkip, _bStarted = true;
    const float rot = _Gate_Rotation();
    if (!bSkip) {
        plat::CameraPathAnimator* first = Animator_Of("Camera Path1");
        if (!first) {
            zrObjectManager::Error_Log("Find Camera Path1 error");
            _CB_Finish();
            return;
        }
        first->play();
    }
    auto* e = plat::Engine::current();
    std::string name;
    // Without Camera Path3 the name stays empty, so the animator lookup below fails and the intro
    // is ended at once.
    if (plat::CameraPath* p3 = e ? plat::CameraPath::find(*e, "Camera Path3") : nullptr) {
        name = rot == 90 ? "Camera Path5" : "Camera Path4";
        if (plat::CameraPath* last = plat::CameraPath::find(*e, name)) p3->setNextPath(last);
    }
    plat::CameraPathAnimator* anim = Animator_Of(name);
    if (!anim) {
        zrObjectManager::Error_Log("Find Camera Path error");
        _CB_Finish();
        return;
    }
    auto* r = zrReach::Race();
    const int32_t loc = r ? r->Get_RaceLoc() : 0;
    if (plat::Node* n = anim->node()) {
        Vec3 p = n->localPosition();
        // Shifts the last path along z to suit the player's place in the gate. For place 3 the
        // shift is -3 with a negative gate rotation and -8 otherwise.
        p.z += rot < 0 ? -float(loc) : -float(11 - loc);
        n->setLocalPosition(p);
    }
    // The listener may outlive this manager, so it holds only a weak reference and does nothing
    // once the manager is gone.
    anim->addFinishedListener([self = std::weak_ptr<zrCameraManager*>(_Self)] {
        if (auto p = self.lock()) (*p)->_CB_Finish();
    });
    // A skipped intro starts at the last path. Otherwise that path has to be reached through the
    // ones before it.
    if (bSkip) anim->play();
}

// Set_Camera reads the main camera's position and yaw, so it has to run after the intro has moved
// the camera.
void zrCameraManager::_CB_Finish() {
    _Camera.Set_Camera(_Gate_Rotation() < 0);
    auto* r = zrReach::Race();
    if (auto* m = r ? r->Get_MapManager() : nullptr) m->Display_Form();
}

// The spectator's intro ends with Camera Path3 itself, so no further path is linked and no gate
// shift is applied.
void zrCameraManager::Start_Viewer(bool bSkip) {
    _bSkip = bSkip, _bStarted = true;
    if (!bSkip) {
        plat::CameraPathAnimator* first = Animator_Of("Camera Path1");
        if (!first) {
            zrObjectManager::Error_Log("Find Camera Path1 error");
            _CB_C3Finish();
            return;
        }
        first->play();
    }
    plat::CameraPathAnimator* anim = Animator_Of("Camera Path3");
    if (!anim) {
        zrObjectManager::Error_Log("Find Camera Path error");
        _CB_C3Finish();
        return;
    }
    anim->addFinishedListener([self = std::weak_ptr<zrCameraManager*>(_Self)] {
        if (auto p = self.lock()) (*p)->_CB_C3Finish();
    });
    if (bSkip) anim->play();
}

// Hands the scene over from the main camera to the dummy and opens the viewer and waiting forms.
void zrCameraManager::_CB_C3Finish() {
    if (auto cam = Node_Named("MainCamera")) cam->setActive(false);
    if (plat::Node* d = _Dummy.get()) d->setActive(true);
    auto* r = zrReach::Race();
    if (auto* m = r ? r->Get_MapManager() : nullptr) {
        m->Display(Common::ZR_FORM_RACE_VIEWER, true);
        m->Display(Common::ZR_FORM_RACE_WAIT, true);
    }
}

void zrCameraManager::Play_End() {
    auto* r = zrReach::Race();
    auto* m = r ? r->Get_MapManager() : nullptr;
    // A map manager can only come from a race manager, so r is not null when its place is read.
    zrModelSet* set = m ? m->Get_ModelSet(r->Get_RaceLoc()) : nullptr;
    if (!set) return;
    // The path is searched under the player's own model, not in the whole scene.
    plat::Handle<plat::Node> p6 = zrObjectManager::FindEx("Camera Path6", set->Get_Owner());
    if (!p6) {
        zrObjectManager::Error_Log("Find Camera Path6 error");
        return;
    }
    if (auto* a = p6->getComponent<plat::CameraPathAnimator>()) {
        a->play();
        // Set only when the closing path really starts, so a missing node or animator leaves it
        // unchanged.
        _bEnd = true;
    }
}

void zrCameraManager::Fixed_Update() {
    auto* r = zrReach::Race();
    zrControlManager* ctl = r ? r->Get_ControlManager() : nullptr;
    zrAiManager* ai = ctl ? ctl->Get_AiManager() : nullptr;
    if (r && r->Get_Viewer()) {
        zrAiFlock* flock = ai ? ai->Get_AiFlock() : nullptr;
        // With no flock the leader is null and the spectator camera stays where it is.
        if (_Viewer) _Viewer->Fixed_Update(flock ? flock->Get_R1Boid() : nullptr);
    } else {
        // The chase moves from the controller's start on.
        _Camera.Set_Started(ctl && ctl->Get_Started());
        _Camera.Fixed_Update();
    }
}
