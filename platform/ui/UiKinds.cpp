/*
 * Fills the component factory with makers keyed by kind string. Nearly all go through one helper
 * that asks the type itself for its key, while the play-tween trigger has its own maker because
 * its objects need a field set first. The engine's media kinds are registered ahead of the
 * toolkit's.
 */
#include "platform/ui/UiKinds.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/media/Renderer.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiPlayTween.h"
#include "platform/ui/UiPopupList.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTexture.h"
#include "platform/ui/UiTween.h"

namespace plat {

namespace {
// Builds a throwaway T just to ask its virtual kind() for the key, so T must be
// default-constructible and the key follows the class's own answer. The stored maker creates a new
// shared object on each call.
template <class T>
void Add() {
    ComponentKinds::add(T().kind(), [] { return std::make_shared<T>(); });
}
}  // namespace

void uiRegisterKinds() {
    RegisterMediaKinds();  // interface scenes hold cameras and render targets too
    Add<UiPanel>();
    Add<UiWidget>();
    Add<UiLabel>();
    Add<UiButton>();
    Add<UiToggle>();
    Add<UiCollider>();
    Add<UiInput>();
    Add<UiSlider>();
    Add<UiProgressBar>();
    Add<UiSprite>();
    Add<UiAtlas>();
    Add<UiSpriteAnimation>();
    Add<UiTexture>();
    Add<UiGrid>();
    Add<UiScrollView>();
    Add<UiCenterOnChild>();
    Add<UiPopupList>();
    Add<UiTweenPosition>();
    Add<UiTweenRotation>();
    Add<UiTweenScale>();
    Add<UiTweenAlpha>();
    Add<UiTweenWidth>();
    // Triggers placed in scenes report their plays to the entry sink.
    ComponentKinds::add("playTween", [] {
        auto t = std::make_shared<UiPlayTween>();
        // The field defaults to false, which keeps triggers made by code silent; this maker is
        // what sets scene-made ones apart.
        t->report = true;
        return t;
    });
    Add<UiPlayAnimation>();
    Add<UiClipPlayer>();
}

std::vector<std::string> uiKindNames() {
    return {"panel",      "widget",     "label",      "button",    "toggle",        "collider",
            "input",      "slider",     "progress",   "sprite",    "atlas",         "uitexture",
            "grid",       "scrollview", "center",     "popup",     "tweenPosition", "tweenRotation",
            "tweenScale", "tweenAlpha", "tweenWidth", "playTween", "playAnimation", "clips"};
}

}  // namespace plat
