// The training stage of zrTrainManager: binding the stage under "Model3D", the
// standing pose of the stable screens and the seven training scenes.
#include <string>

#include "breeding/zrTrainManager.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CameraPath.h"
#include "platform/engine/Engine.h"
#include "platform/media/MaterialAsset.h"
#include "platform/media/Renderer.h"
#include "platform/ui/UiPlayTween.h"
#include "stable/zrCharManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"

namespace {

// The stage's own tween group, apart from the stable's slides.
constexpr int STAGE_GROUP = 200;

// A null parent gives null, so lookups can be chained and only the last result needs a test.
plat::Node* Under(plat::Node* parent, const std::string& name) {
    return parent ? zrObjectManager::FindEx(name, parent->handle()).get() : nullptr;
}

void Show(plat::Node* parent, const char* name, bool on) {
    if (plat::Node* n = Under(parent, name)) n->setActive(on);
}

plat::Animator* Animator_Of(plat::Node* parent, const char* name) {
    plat::Node* n = Under(parent, name);
    return n ? n->getComponent<plat::Animator>() : nullptr;
}

std::string Numbered(const char* head, int n) {
    return head + std::to_string(n);
}

// A position tween of the stage, made stopped; it destroys itself when it finishes.
plat::UiTweenPosition* Make_Tween(plat::Node* h, const plat::Vec3& from, const plat::Vec3& to, float sec) {
    // The tween is built on node h, which must not be null. It carries the stage's group number,
    // which the play component in _Set_Horse uses to pick it out.
    auto* t = h->addComponent<plat::UiTweenPosition>();
    t->vFrom = from;
    t->vTo = to;
    t->duration = sec;
    t->group = STAGE_GROUP;
    t->ignoreTimeScale = true;
    t->OnFinished.Add(
        [](plat::UiTween& tw) {
            // The engine is asked for again here because this runs later, when the tween ends, and
            // there may be none by then.
            if (auto* e = plat::Engine::current()) e->destroy(&tw);
        },
        true);
    return t;
}

// The jockey rides with its "j_ride" value.
void Ride(plat::Node* jockey, float fRide) {
    // Callers pass the result of a lookup straight in, so a missing horse or jockey ends here.
    if (!jockey) return;
    jockey->setActive(true);
    if (auto* a = jockey->getComponent<plat::Animator>()) {
        a->play("jockey_ride");
        a->setFloat("j_ride", fRide);
    }
}

}  // namespace

plat::Node* zrTrainManager::Find_Stage() {
    auto* e = plat::Engine::current();
    plat::Node* root = e ? e->findWithTag("Model3D") : nullptr;
    if (!root) zrObjectManager::Error_Log("Find Model3D error");
    return root;
}

void zrTrainManager::ReLoad() {
    auto* om = zrObjectManager::Get_Current();
    // Outside mode 2 the old bindings are left alone.
    if (!om || om->Get_Mode() != 2) return;
    // Everything is unbound before the stage is searched. If it is not found, all handles stay
    // null and the other methods find nothing to work on.
    _Horse1 = nullptr;
    _Horse2 = nullptr;
    _UITweenPos1 = nullptr;
    _UITweenPos2 = nullptr;
    for (auto& t : _Train) t = nullptr;
    for (auto& c : _TrCamera) c = nullptr;
    // The jockey model was created on a node of the former horse, so it goes with it;
    // Create_Jockey has to be called again after a reload.
    _JModel1.reset();
    plat::Node* root = Find_Stage();
    if (!root) return;
    _Horse1 = zrObjectManager::FindEx("Horse1", root->handle());
    _Horse2 = zrObjectManager::FindEx("Horse2", root->handle());
    for (int k = 0; k < NUM_TRAIN; ++k)
        _Train[k] = zrObjectManager::FindEx(Numbered("Train_0", k + 1), root->handle());
    for (int k = 0; k < NUM_CAMERA; ++k)
        _TrCamera[k] = zrObjectManager::FindEx(Numbered("TR_5000", k + 1), root->handle());
}

// Needs the horse bound by ReLoad; without it or its texture node the former model is kept.
void zrTrainManager::Create_Jockey() {
    plat::Node* tex = Under(_Horse1.get(), "jockey_male_tex");
    if (!tex) return;
    zrCharManager* cm = zrReach::Char();
    _JModel1 = std::make_unique<zrJockeyModel>();
    _JModel1->Create(tex);
    // Without a character manager the model gets null in place of the player's texture data.
    _JModel1->Set_Texture(true, cm ? &cm->Get_PData()->TexData : nullptr, 0, 0);
}

int32_t zrTrainManager::Get_Scene(int32_t iItemNo) {
    // 8203 splits into group 82 and last 3, so it plays scene 3. 8007 has a last part above 6 and
    // 8401 a group above 83, so both play scene 7.
    const int32_t group = iItemNo / 100, last = iItemNo % 100;
    return group >= 80 && group <= 83 && last >= 1 && last <= 6 ? last : 7;
}

void zrTrainManager::_Drop_Tweens() {
    auto* e = plat::Engine::current();
    for (auto* h : {&_UITweenPos1, &_UITweenPos2}) {
        // Tweens can only be destroyed through the engine; without one just the handles are let
        // go.
        if (auto* t = h->get(); t && e) e->destroy(t);
        *h = nullptr;
    }
}

void zrTrainManager::Clear_Model() {
    plat::Node* h1 = _Horse1.get();
    // Horse 1 stands for a bound stage: without it nothing below runs, and the tweens and the two
    // state texts stay too.
    if (!h1) return;
    h1->setActive(false);
    Show(h1, "horse_shadow", false);
    Show(h1, "stage", false);
    if (plat::Node* h2 = _Horse2.get()) h2->setActive(false);
    for (auto& c : _TrCamera)
        if (plat::Node* n = c.get()) n->setActive(false);
    for (auto& t : _Train)
        if (plat::Node* n = t.get()) n->setActive(false);
    // A tween left running would go on moving the horse after the next state has placed it.
    _Drop_Tweens();
    _stGround.clear();
    _stPose.clear();
}

// The range test also guards the array access in _Set_Scene, which uses iTrain - 1 for scenery and
// cameras alike. There is one camera fewer than scenery sets; the eighth set belongs to the
// standing horse.
void zrTrainManager::Set_Train(int32_t iTrain, bool bRetire) {
    Clear_Model();
    if (iTrain == 0)
        _Set_Standard(bRetire);
    else if (iTrain >= 1 && iTrain <= NUM_CAMERA)
        _Set_Scene(iTrain);
}

void zrTrainManager::_Set_Standard(bool bRetire) {
    _Drop_Tweens();
    plat::Node* h1 = _Horse1.get();
    if (!h1) return;
    h1->setActive(true);
    // A scene leaves the horse wherever its run got to, so position and angle are both set anew.
    h1->setLocalPosition({0, 0, 0});
    h1->setLocalEulerAngles({0, -110, 0});
    if (auto* a = Animator_Of(h1, "horse_high")) a->play("horse_wait");
    for (const char* name : {"belt01", "jockey_male_mid", "horse_shadow"}) Show(h1, name, false);
    plat::Node* stage = Under(h1, "stage");
    if (stage) stage->setActive(true);
    // The name is recorded before the texture is loaded, so Get_Ground tells the wanted ground
    // even if the node or the material is not found.
    _stGround = bRetire ? "stage_02" : "stage_01";
    _stPose = "horse_wait";
    plat::Node* grass = Under(stage, "stage_grass");
    auto* r = grass ? grass->getComponent<plat::Renderer>() : nullptr;
    auto* e = plat::Engine::current();
    plat::MaterialAsset* ground = r && e ? plat::loadMaterial(*e, "Train/" + _stGround) : nullptr;
    // Only the main texture is taken over; the stage keeps its own material and that material's
    // other settings.
    if (ground && ground->material)
        if (plat::Material* m = r->material()) m->setMainTexture(ground->material->mainTexture());
    if (plat::Node* set8 = _Train[NUM_TRAIN - 1].get()) set8->setActive(true);
}

// Places and animates one horse and returns its node, or null if it is not bound. iHorID 1 means
// horse 1 and any other value horse 2; iType picks the pose, 1 to 5.
plat::Node* zrTrainManager::_Set_Horse(int32_t iHorID, int32_t iType) {
    const bool first = iHorID == 1;
    plat::Node* h = (first ? _Horse1 : _Horse2).get();
    if (!h) return nullptr;
    h->setActive(true);
    h->setLocalEulerAngles({0, 0, 0});
    // The swimming horse starts 0.12 higher, and horse 2 starts one unit to the side so that the
    // two don't overlap.
    const plat::Vec3 start = first ? plat::Vec3{0, iType == 3 ? 0.12f : 0.f, 0} : plat::Vec3{-1, 0, 0};
    h->setLocalPosition(start);
    Show(h, "belt01", iType != 3 && iType != 5);

    static const char* const poses[] = {"",           "horse_run",  "horse_run",
                                        "horse_swim", "horse_walk", "horse_eat"};
    // A type outside 1 to 5 gets an empty pose, and the animator is then left alone.
    const char* pose = iType >= 1 && iType <= 5 ? poses[iType] : "";
    if (auto* a = Animator_Of(h, "horse_high"); a && *pose) {
        a->play(pose);
        if (iType <= 2) a->setFloat("h_run", first ? 1.f : 2.f);
    }
    if (first) _stPose = pose;

    if (first && (iType == 1 || iType == 2 || iType == 4)) {
        // All three cover their way in RUN_SEC, so the distance sets the pace: 53 in 5 seconds is
        // 10.6 units a second, the walk's 16 is 3.2.
        const float z = iType == 1 ? 53.f : (iType == 2 ? 50.f : 16.f);
        _UITweenPos1 = plat::Handle<plat::UiTweenPosition>(Make_Tween(h, start, {0, 0, z}, RUN_SEC));
    } else if (!first && iType == 1) {
        auto* e = plat::Engine::current();
        // k gives horse 2 a time from 4.925 to 5.425 seconds over the same 53 units. Against the 5
        // seconds of horse 1 it wins only with k = 1, which is also the value without an engine.
        const int k = e ? e->random().range(1, 6) : 1;  // 1..5
        _UITweenPos2 =
            plat::Handle<plat::UiTweenPosition>(Make_Tween(h, start, {-1, 0, 53}, 4.8f + 0.125f * float(k)));
    }
    // Tests the tween of horse 1 for either horse, so horse 1 must be set up first in a two-horse
    // scene. Swimming and eating make no tween and skip this, because _Set_Scene has dropped the
    // earlier ones.
    if (_UITweenPos1) {
        auto* p = h->addComponent<plat::UiPlayTween>();
        p->Target = h->handle();
        p->includeChildren = true;
        p->enableThenPlay = true;
        p->resetOnPlay = true;
        p->eTrigger = plat::UiTrigger::Manual;
        p->group = STAGE_GROUP;
        p->Play(true);
        // The component is only needed to start the stopped tweens; removing it keeps them from
        // piling up on the horse with each scene.
        if (auto* e = plat::Engine::current()) e->destroy(p);
    }
    Show(h, "horse_shadow", true);
    return h;
}

void zrTrainManager::_Set_Scene(int32_t iTrain) {
    _Drop_Tweens();
    // The camera path is named by scene, "PA_50003" for scene 3. It may still be running from an
    // earlier showing, so it is stopped before it is played.
    if (auto* e = plat::Engine::current())
        if (auto* path = plat::CameraPathAnimator::find(*e, Numbered("PA_5000", iTrain))) {
            path->stop();
            path->play();
        }
    int32_t iSound = 32;
    switch (iTrain) {
        case 1:
        case 3:
            // _Set_Horse may return null; Under and Ride both accept that, so a missing horse just
            // shows no rider.
            Ride(Under(_Set_Horse(1, 1), "jockey_male_mid"), 1);
            if (iTrain == 3) Ride(Under(_Set_Horse(2, 1), "jockey_male_mid"), 2);
            break;
        case 2:
        case 4:
            Ride(Under(_Set_Horse(1, 2), "jockey_male_mid"), 1);
            if (iTrain == 4)
                if (auto* gate = Animator_Of(_Train[3].get(), "Starting_Gate")) {
                    gate->setBool("start", true);
                    if (auto* cb = zrReach::CB())
                        cb->Add_CallBack(GATE_MS, [g = plat::Handle<plat::Animator>(gate)] {
                            // The stage may be gone after the delay, so the callback holds a
                            // handle and looks the animator up again instead of keeping the raw
                            // pointer.
                            if (auto* a = g.get()) a->setBool("start", false);
                        });
                }
            break;
        case 5:
            Show(_Set_Horse(1, 3), "jockey_male_mid", false);
            iSound = 34;
            break;
        case 6:
            if (plat::Node* j = Under(_Set_Horse(1, 4), "jockey_male_mid")) {
                j->setActive(true);
                if (auto* a = j->getComponent<plat::Animator>()) a->play("jockey_sit");
            }
            iSound = 33;
            break;
        // Set_Train lets through 1 to 7 only, so this is scene 7, the eating horse.
        default:
            Show(_Set_Horse(1, 5), "jockey_male_mid", false);
            iSound = 35;
            break;
    }
    if (plat::Node* set = _Train[iTrain - 1].get()) set->setActive(true);
    if (plat::Node* rig = _TrCamera[iTrain - 1].get()) rig->setActive(true);
    zrFormSteps::Play_Sound(iSound);
}
