/*
 * Binds one runner's rider, horse and shadow to their scene nodes and steers them through animator
 * values. Create must find the parts before the other calls have an effect on the animation; Start
 * then sets the rider going. Push, Set_LastDist and Wipe choose gaits and whip strokes, while
 * Fixed_Update turns the runner towards its heading and ends a push after its time. _iPush and
 * _bLast are what these calls share: the first marks a running push, the second keeps the gait
 * from being slowed again.
 */
#include "race/zrModelSet.h"

#include <algorithm>

#include "core/zrHorseData.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "ui/zrTextureData.h"

namespace {

// The first active node named `name` at or under n, in hierarchy order.
plat::Node* First_Active(plat::Node* n, const std::string& name) {
    // An inactive node hides everything below it, so a part counts as missing until its parents up
    // to n are active.
    if (!n || !n->activeSelf()) return nullptr;
    if (n->name() == name) return n;
    for (size_t k = 0; k < n->childCount(); ++k)
        if (plat::Node* hit = First_Active(n->child(k), name)) return hit;
    return nullptr;
}

// Uniform in lo..hi-1 from the engine's generator (lo without an engine).
int Draw(int lo, int hi) {
    auto* e = plat::Engine::current();
    return e ? e->random().range(lo, hi) : lo;
}

}  // namespace

bool zrAnimator::Create(const std::string& stName) {
    if (stName.empty()) {
        zrObjectManager::Error_Log("stName == null");
        return false;
    }
    _Animator = zrObjectManager::Find<plat::Animator>(stName);
    if (!_Animator) {
        zrObjectManager::Error_Log("Find " + stName + " == null");
        return false;
    }
    return true;
}

bool zrAnimator::Create(plat::Node* Parent, const std::string& stModelName) {
    if (!Parent || stModelName.empty()) {
        zrObjectManager::Error_Log("Parent or stModelName == null");
        return false;
    }
    _Model = First_Active(Parent, stModelName);
    if (!_Model) {
        zrObjectManager::Error_Log("Find " + stModelName + " == null");
        return false;
    }
    _Animator = _Model->getComponent<plat::Animator>();
    if (!_Animator) {
        zrObjectManager::Error_Log("GetComponent Animator error");
        return false;
    }
    return true;
}

void zrAnimator::Set_Integer(const std::string& stName, int iValue) {
    // With no animator bound, for instance after a failed Create, the setters do nothing and
    // Get_Float answers 0.
    if (auto* a = _Animator.get()) a->setInteger(stName, iValue);
}
void zrAnimator::Set_Float(const std::string& stName, float fValue) {
    if (auto* a = _Animator.get()) a->setFloat(stName, fValue);
}
void zrAnimator::Set_Bool(const std::string& stName, bool bValue) {
    if (auto* a = _Animator.get()) a->setBool(stName, bValue);
}
void zrAnimator::Set_Trigger(const std::string& stName) {
    if (auto* a = _Animator.get()) a->setTrigger(stName);
}
float zrAnimator::Get_Float(const std::string& stName) const {
    auto* a = _Animator.get();
    return a ? a->getFloat(stName) : 0.0f;
}

// The hashes are worked out once and compared with the current state in Wipe, so these paths must
// match the layer and state names in the animator.
const int32_t zrModelSet::_iWipe1 = plat::stateHash("Base Layer.whip1");
const int32_t zrModelSet::_iWipe2 = plat::stateHash("Base Layer.whip2");
const int32_t zrModelSet::_iWipe3 = plat::stateHash("Base Layer.whip3");
const int32_t zrModelSet::_iWipe4 = plat::stateHash("Base Layer.whip4");

zrModelSet::zrModelSet(plat::Handle<plat::Node> Owner) : _Owner(std::move(Owner)) {
    if (auto* e = plat::Engine::current()) _Watch.emplace(e->clock());
}

bool zrModelSet::Create(bool bLow, int32_t iNumber, zrHorseData* HData, const zrTextureData* TexData) {
    _bLow = bLow;
    _iNumber = iNumber;
    if (!HData || !TexData) {
        zrObjectManager::Error_Log("Create error HData == null || TexData == null");
        return false;
    }
    // This writes into the caller's horse data, and must come before the horse model reads ItemEQ.
    // An empty seat of runner 3 becomes 5983.
    if (HData->ItemEQ.iSeat == 0) HData->ItemEQ.iSeat = 5980 + iNumber;  // the gate's saddle cloth

    const std::string sex = TexData->iSex == 0 ? "male" : "female";
    const std::string detail = bLow ? "low" : "mid";
    plat::Node* owner = _Owner.get();

    _JModel = std::make_unique<zrJockeyModel>();
    // Sex and detail form the node names: iSex 1 with low detail looks for jockey_female_low_tex
    // here and for jockey_set_female_low below.
    if (_JModel->Create(owner, "jockey_" + sex + "_" + detail + "_tex"))
        _JModel->Set_Texture(true, TexData, HData->ItemEQ.iWhip, HData->ItemEQ.iCloth);

    _JAni = std::make_unique<zrAnimator>();
    _JAni->Create(owner, "jockey_set_" + sex + "_" + detail);
    // The upper bound is exclusive, so the draw gives 1 or 2.
    _JAni->Set_Float("j_wait", float(Draw(1, 3)));
    _JAni->Set_Float("j_run", 1);

    _HModel = std::make_unique<zrHorseModel>();
    if (_HModel->Create(owner, "horse_" + sex + "_" + detail + "_tex", HData->ItemEQ,
                        "nose_" + sex + "_" + detail))
        _HModel->Set_Texture(true, true, iNumber, HData, "ModelSet");

    if (plat::Node* shadow = First_Active(owner, "horse_shadow"))
        _Shadow = shadow->getComponent<plat::AnimatedTextureObject>();
    return true;
}

void zrModelSet::Start() {
    _bStart = true;
    if (_JAni) _JAni->Set_Bool("action", true);
    if (auto* s = _Shadow.get()) s->Play();
}

void zrModelSet::_Fast_Gait() {
    // Even odds between gaits 4 and 3, each with variant 1 or 2. The callers check _JAni first, as
    // it is used here unchecked.
    if (Draw(0, 100) >= 50) {
        _JAni->Set_Float("j_run", 4);
        _JAni->Set_Float("run4_type", float(Draw(1, 3)));
    } else {
        _JAni->Set_Float("j_run", 3);
        _JAni->Set_Float("run3_type", float(Draw(1, 3)));
    }
}

void zrModelSet::Push() {
    if (!_JAni) return;
    // A push during another one draws a new gait and sets a new stamp, so the fast gait lasts
    // PUSH_MS from the latest push.
    _Fast_Gait();
    _iPush = std::max<int64_t>(1, _Elapsed());  // 0 means no push pending
    ++_iPushes;
}

void zrModelSet::Set_LastDist() {
    // While this is set Fixed_Update no longer slows the gait, so the fast one outlasts any push
    // still pending.
    _bLast = true;
    if (_JAni) _Fast_Gait();
}

bool zrModelSet::Wipe() {
    const int32_t sec = zrObjectManager::Get_Second();
    // The count moves over when the second changes, so _iPrevCount belongs to the last second in
    // which Wipe was called, not necessarily the one just before. Two strokes in second 10 make
    // the next stroke in second 11 a whip4.
    if (sec != _iHitSec) {
        _iPrevCount = _iHitCount;
        _iHitCount = 0;
        _iHitSec = sec;
    }
    plat::Animator* a = _JAni ? _JAni->Get_Animator() : nullptr;
    if (!a) return false;
    if (a->layerCount() > 0) {
        const int32_t h = a->currentStateHash(0);
        // A stroke still playing refuses the new one, which is then not counted.
        if (h == _iWipe1 || h == _iWipe2 || h == _iWipe3 || h == _iWipe4) return false;
    }
    ++_iHitCount;
    ++_iWipes;
    if (_iPrevCount > 1) {
        _JAni->Set_Trigger("whip4");
    } else {
        // Draws 0 to 29, 30 to 59 and 60 to 89 give the three strokes equal odds.
        const int r = Draw(0, 90);
        _JAni->Set_Trigger(r < 30 ? "whip1" : r < 60 ? "whip2" : "whip3");
    }
    return true;
}

void zrModelSet::Set_Position(const plat::Vec3& pos) {
    if (auto* o = _Owner.get()) o->setPosition(pos);
}

void zrModelSet::Set_Rotate(float r, bool bInit) {
    plat::Node* o = _Owner.get();
    if (!o) return;
    _bTarget = true;
    // r is in radians: 0.5 becomes about 28.6 + 180 = 208.6 degrees.
    _fTarRotate = r * 57.2957f + 180;
    if (_fTarRotate < 0)
        zrObjectManager::Error_Log("Set_Rotate r=" + std::to_string(r) + ", " + std::to_string(_fTarRotate) +
                                   " error");
    const float y = o->eulerAngles().y;
    // From 350 to a target of 20, the target becomes 380, a turn of 30 degrees up instead of 330
    // down.
    if (y > 300 && _fTarRotate < 60) _fTarRotate += 360;  // keep turning upwards through 360
    if (bInit) o->setEulerAngles({0, _fTarRotate, 0});
}

void zrModelSet::_Refresh_Rotate() {
    plat::Node* o = _Owner.get();
    if (!o || !_bTarget) return;  // no heading given yet: the object keeps its own
    float y = o->eulerAngles().y;
    // Once the heading has wrapped past 360, the raised target comes back too.
    if (_fTarRotate >= 360 && y < 60) _fTarRotate -= 360;
    if (y == _fTarRotate) return;
    // The direction comes from a plain comparison, which is why the target is raised and lowered
    // around 360. A call turns by one TURN_STEP at most.
    if (!_Check_Float(y, _fTarRotate)) y += y < _fTarRotate ? TURN_STEP : -TURN_STEP;
    o->setEulerAngles({0, y, 0});
}

void zrModelSet::Fixed_Update() {
    _Refresh_Rotate();
    // A pending push ends only once more than PUSH_MS has passed. Clearing _iPush then makes the
    // slower gait, 1 or 2 at even odds, be drawn once per push and not on every step.
    if (_bLast || !_JAni || _iPush == 0 || _Elapsed() - _iPush <= PUSH_MS) return;
    _iPush = 0;
    if (Draw(0, 100) >= 50) {
        _JAni->Set_Float("j_run", 1);
    } else {
        _JAni->Set_Float("j_run", 2);
        _JAni->Set_Float("run2_type", 1);
    }
}

void zrModelSet::Set_Float(const std::string& stName, float fValue) {
    if (_JAni) _JAni->Set_Float(stName, fValue);
}

float zrModelSet::Get_Float(const std::string&) const {
    return 0;
}
