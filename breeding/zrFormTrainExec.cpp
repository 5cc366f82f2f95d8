/*
 * Plays a training run as a chain of steps, one for each packed item. On_Visible starts the first
 * step, and Update starts the next one whenever the frame's clip has stopped, or ends the run
 * after the last. _index counts the steps already started, so it is one ahead of the step on
 * screen. Set_TrainID must come before the form is shown, and the result form is expected to be
 * filled by then, because _End merely opens it.
 */
#include "breeding/zrFormTrainExec.h"

#include <algorithm>

#include "breeding/zrBreedingTutorial.h"
#include "breeding/zrTrainManager.h"
#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "stable/zrItemManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrSoundManager.h"

namespace {

constexpr const char* ANI_TURN = "ani_turn";
constexpr const char* ATLAS1 = "training_frame_atlas";
constexpr const char* ATLAS2 = "training_frame02_atlas";

}  // namespace

// Groups 84 to 87 reuse the frames of 80 to 83 but share widget 14806. The numbers do not run in
// step: group 82 takes frame_04 with 14805, and 83 takes frame_03 with 14804.
zrFormTrainExec::Frame zrFormTrainExec::Get_Frame(int32_t iGroup) {
    switch (iGroup) {
        case 80:
            return {ATLAS1, "frame_01", 14802};
        case 81:
            return {ATLAS1, "frame_02", 14803};
        case 82:
            return {ATLAS2, "frame_04", 14805};
        case 83:
            return {ATLAS2, "frame_03", 14804};
        case 84:
            return {ATLAS1, "frame_01", 14806};
        case 85:
            return {ATLAS1, "frame_02", 14806};
        case 86:
            return {ATLAS2, "frame_04", 14806};
        case 87:
            return {ATLAS2, "frame_03", 14806};
        default:
            return {"", "", 0};
    }
}

// Packs the items so that _Start_Step can walk them without gaps: {0, 8001, 0, 8003, 8401} becomes
// {8001, 8003, 8401, 0, 0} with _NumTrain = 3. The argument must hold five values and must not be
// this form's own array, which is cleared before the copy.
void zrFormTrainExec::Set_TrainID(const int32_t* TrainID) {
    if (!TrainID) return;
    _NumTrain = 0;
    for (int k = 0; k < MAX_TRAIN; ++k) _TrainID[k] = 0;
    for (int k = 0; k < MAX_TRAIN; ++k)
        if (TrainID[k] != 0) _TrainID[_NumTrain++] = TrainID[k];
    auto* im = zrReach::Item();
    for (int k = 0; k < MAX_TRAIN; ++k) {
        plat::UiSprite* s = Find_Sprite(14801 + k);
        if (!s) continue;
        if (_TrainID[k] != 0 && im) im->Set_ItemIcon(s, _TrainID[k], 0);
        // An icon is shown just for a filled slot, so one left from a longer run disappears.
        s->node()->setActive(_TrainID[k] != 0);
    }
}

void zrFormTrainExec::ReLoad() {
    zrIFormBase::ReLoad();
    if (zrFormSteps::Mode() != 2) return;
    _index = 0;
    _iStart = 0;
    _NumTrain = 0;
    for (auto& id : _TrainID) id = 0;
    _PN14821 = plat::Handle<plat::UiSprite>(Find_Sprite(14821));
    // The clip player and the "Training" panel are both reached through the frame sprite's node;
    // without that sprite both handles stay empty and the code using them skips its work.
    plat::Node* frame = _PN14821 ? _PN14821.get()->node() : nullptr;
    _Ani = plat::Handle<plat::UiClipPlayer>(frame ? frame->getComponent<plat::UiClipPlayer>() : nullptr);
    _Panel = frame ? zrObjectManager::FindEx("Training", frame->handle()) : plat::Handle<plat::Node>();
    _TrAtlas1 = zrObjectManager::Find<plat::UiAtlas>(ATLAS1);
    _TrAtlas2 = zrObjectManager::Find<plat::UiAtlas>(ATLAS2);
    _Horse1 = nullptr;
    plat::Node* root = zrTrainManager::Find_Stage();
    // Without a stage there is no horse to find, and _End then leaves out the horse's pose.
    if (!root) return;
    _Horse1 = zrObjectManager::FindEx("Horse1", root->handle());
    if (!_Horse1) zrObjectManager::Error_Log("Find Horse1 error");
}

void zrFormTrainExec::On_Visible() {
    if (plat::Node* p = _Panel.get()) p->setActive(true);
    // The button ends the run early, so it is disabled while the tutorial runs.
    Set_Enable("button", 14800, !zrFormSteps::Tutorial_Runs());
    _index = 0;
    // Re-arms _End, which otherwise stays shut after an earlier run.
    _bEnd = false;
    _Start_Step();
}

void zrFormTrainExec::_Start_Step() {
    if (_index >= _NumTrain) return;
    Set_Slider(14800, 0);
    // Clears the marks of all steps and the decorations of the previous item before showing this
    // step's own. The marks are two numbers apart: step 0 lights 14806 and step 4 lights 14814.
    for (int32_t id = 14806; id <= 14814; ++id)
        if (plat::UiSprite* s = Find_Sprite(id)) s->node()->setActive(false);
    for (int32_t id = 14802; id <= 14806; ++id)
        if (plat::UiWidget* w = Find_Widget(id)) w->node()->setActive(false);
    auto* om = zrObjectManager::Get_Current();
    _iStart = om ? om->Get_TickCount() : 0;
    if (plat::UiSprite* s = Find_Sprite(14806 + 2 * _index)) s->node()->setActive(true);

    const int32_t item = _TrainID[_index];
    // Integer division gives the group: 8203 / 100 = 82, which selects frame_04 from the second
    // atlas. An unknown group has widget 0, and the tests below then leave the frame as it was.
    const Frame f = Get_Frame(item / 100);
    plat::UiAtlas* atlas = std::string(f.atlas) == ATLAS1 ? _TrAtlas1.get() : _TrAtlas2.get();
    if (plat::UiSprite* frame = _PN14821.get(); frame && atlas && f.widget != 0) {
        frame->atlas = atlas->name();
        frame->sprite = f.sprite;
    }
    if (f.widget != 0)
        if (plat::UiWidget* w = Find_Widget(f.widget)) w->node()->setActive(true);
    if (auto* tm = zrReach::Train()) tm->Set_Train(zrTrainManager::Get_Scene(item), false);
    if (plat::UiClipPlayer* ani = _Ani.get()) ani->Play(ANI_TURN);
    // Counted up last, because the code above uses _index as the current step. Update then
    // compares it with _NumTrain to see whether another step is left.
    ++_index;
}

void zrFormTrainExec::Update() {
    if (zrFormSteps::Mode() != 2 || !Get_Active()) return;
    auto* om = zrObjectManager::Get_Current();
    const int64_t now = om ? om->Get_TickCount() : 0;
    // The bar follows the clock while the clip decides when the step is over: 1025 ms gives 0.5
    // and "50%". A clip running past 2050 ms keeps the label at 100%.
    const float fraction = float(now - _iStart) / float(STEP_MS);
    Set_Slider(14800, fraction);
    Set_Field(14801, std::to_string(int(std::min(100.f, fraction * 100.f))) + "%");
    plat::UiClipPlayer* ani = _Ani.get();
    // Waits for the clip to stop. With no clip player nothing holds the step, and the next Update
    // moves on.
    if (_bEnd || (ani && ani->isPlaying(ANI_TURN))) return;
    if (_index < _NumTrain)
        _Start_Step();
    else
        _End();
}

bool zrFormTrainExec::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID != 14800) return false;
    // The running sound is stopped first, so that the button's own sound, played after it, is not
    // cut off.
    if (auto* sm = zrReach::Sound()) sm->Stop_Sound();
    bSound = false;
    zrFormSteps::Play_Sound(1);
    _End();
    return true;
}

void zrFormTrainExec::_End() {
    // Both the button and Update can get here, and the guard keeps the tutorial from being
    // advanced and the result from being opened twice.
    if (_bEnd) return;
    _bEnd = true;
    // Puts the stage horse back into its waiting pose, since the run may be cut short in the
    // middle of a movement.
    if (plat::Node* h1 = _Horse1.get())
        if (plat::Node* high = zrObjectManager::FindEx("horse_high", h1->handle()).get())
            if (auto* a = high->getComponent<plat::Animator>()) a->play("horse_wait");
    auto* gui = zrReach::GUI();
    if (zrFormSteps::Tutorial_Runs())
        if (auto* tu = gui ? zrGUIManager::First_Form<zrBreedingTutorial>(gui->Get_FormList()) : nullptr)
            tu->Set_Next();
    // This form closes before the result opens; the refresh at the end lets the forms pick up the
    // horse's new data.
    Play(false, false, true);
    Play(true, Common::ZR_FORM_TRAIN_RESULT, false, true);
    if (plat::Node* p = _Panel.get()) p->setActive(false);
    if (gui) gui->On_Action(Common::ZRA_RF_RHORSE_DATA, 0, nullptr);
}
