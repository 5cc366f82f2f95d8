/*
 * Finds the stage's horse model for a page, turns a finished swipe into a travel distance, and
 * runs the slide that swaps one horse for the next. Binding must come first, because a change of
 * horse does nothing while no model is held. The draw callback runs inside the slide, so the page
 * has to move its selection before starting the change.
 */
#include "stable/zrFormStallPage.h"

#include <utility>

#include "core/CommonForms.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {
constexpr int32_t kSoundChange = 9;
}  // namespace

void zrFormStallPage::_Bind_Stage() {
    _Horse1 = nullptr;
    _Slider.Forget();
    if (auto* e = plat::Engine::current())
        if (plat::Node* stage = e->findWithTag("Model3D"))
            _Horse1 = zrObjectManager::FindEx("Horse1", plat::Handle<plat::Node>(stage));
    // Read at binding, before a slide moves the model; later slides are given its x.
    if (plat::Node* h = _Horse1.get()) _vRest = h->localPosition();
}

std::optional<float> zrFormStallPage::_Release(float fx) {
    // A closed page drops the pending press, so it cannot pair with a later release.
    if (!Get_Active()) {
        _Swipe.Cancel();
        return std::nullopt;
    }
    return _Swipe.Release(fx, SWIPE_MIN, ACTION_LOCK_MS);
}

void zrFormStallPage::_Show_Blank(bool bShow) {
    if (auto* gui = zrReach::GUI()) gui->Display(BLANK_FORM, bShow);
}

void zrFormStallPage::_Change_Horse(std::function<void()> draw, std::function<void()> done) {
    if (!_Horse1) return;
    if (auto* gui = zrReach::GUI()) gui->Set_SkipTick(CHANGE_LOCK_MS);
    _Slider.Change(_Horse1.get(), _vRest.x, _bLeft,
                   {[this](bool bShow) { _Show_Blank(bShow); },
                    [this, draw = std::move(draw)]() -> plat::Node* {
                        zrFormSteps::Play_Sound(kSoundChange);
                        draw();
                        return _Horse1.get();
                    },
                    std::move(done)});
}

void zrFormStallPage::_To_Menu() {
    Play(false, false, true);
    Play(true, Common::ZR_FORM_STALL_MENU, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(Common::ZR_FORM_STALL_MENU);
}
