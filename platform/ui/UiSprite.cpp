/*
 * Resolves sprites by name and animates them. A sprite stores only the names of its atlas and
 * entry, and getAtlas looks the atlas up again on each call. The animation filters that atlas by
 * prefix, advances a frame index with time, and writes the chosen entry name into the sprite on
 * its own node.
 */
#include "platform/ui/UiSprite.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiLabel.h"

namespace plat {

bool UiAtlas::Has(const std::string& sprite) const {
    return std::find(Sprites.begin(), Sprites.end(), sprite) != Sprites.end();
}

void UiAtlas::Props(PropIO& io) {
    UiComponent::Props(io);
    io.List("sprites", Sprites, ',');
}

UiAtlas* UiSprite::getAtlas() const {
    Engine* e = engine();
    if (!e || atlas.empty()) return nullptr;
    // Scans the loaded atlases and takes the first match, so atlas names need to be unique to be
    // reached.
    for (auto* a : e->findAll<UiAtlas>())
        if (a->name() == atlas) return a;
    return nullptr;
}

bool UiSprite::isValid() const {
    auto* a = getAtlas();
    return a && a->Has(sprite);
}

void UiSprite::fitToText() {
    if (fitLabel.empty() || !node()) return;
    Node* n = node()->findChild(fitLabel);
    auto* l = n ? n->getComponent<UiLabel>() : nullptr;
    if (!l) return;
    // Rounded up before padding so the text is not cut: a printed height of 40.2 with padding 6
    // gives 47.
    height = static_cast<int>(std::ceil(l->getPrintedSize().height)) + fitPadding;
}

void UiSprite::Props(PropIO& io) {
    UiWidget::Props(io);
    io.Str("atlas", atlas);
    io.Str("sprite", sprite);
    io.Float("fill", fill);
    io.Str("fit", fitLabel);
    io.Int("fitPad", fitPadding);
}

std::vector<std::string> UiSpriteAnimation::getFrames() const {
    std::vector<std::string> out;
    auto* sp = node() ? node()->getComponent<UiSprite>() : nullptr;
    auto* atlas = sp ? sp->getAtlas() : nullptr;
    if (!atlas) return out;
    // rfind limited to position 0 tests for a leading prefix; an empty prefix accepts every entry.
    for (auto& name : atlas->Sprites)
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    // Order is by characters, not by number: "a10" comes before "a2", so frame numbers need zero
    // padding.
    std::sort(out.begin(), out.end());
    return out;
}

void UiSpriteAnimation::Restart() {
    frame_ = 0;
    time_ = 0;
    playing_ = true;
    _Show();
}

void UiSpriteAnimation::_Show() {
    auto frames = getFrames();
    if (frames.empty()) return;
    // A non-empty frame list proves that the node exists. The modulo keeps the index valid if the
    // list has become shorter since the last step.
    if (auto* sp = node()->getComponent<UiSprite>())
        sp->sprite = frames[static_cast<size_t>(frame_) % frames.size()];
}

void UiSpriteAnimation::Update() {
    Engine* e = engine();
    Advance(e ? static_cast<float>(e->deltaTime()) : 0.f);
}

void UiSpriteAnimation::Advance(float dt) {
    if (!playing_ || fps <= 0 || dt <= 0) return;
    auto frames = getFrames();
    if (frames.empty()) return;
    time_ += dt;
    float step = 1.0f / static_cast<float>(fps);
    // One long frame may pass several steps, and the remainder is kept: at 10 fps, 0.25 seconds
    // advance two frames and leave 0.05.
    while (time_ >= step) {
        time_ -= step;
        if (frame_ + 1 < static_cast<int>(frames.size())) {
            ++frame_;
        } else if (loop) {
            frame_ = 0;
        } else {
            // Without looping the index stays on the last frame, which remains displayed until
            // Restart.
            playing_ = false;
            break;
        }
    }
    _Show();
}

void UiSpriteAnimation::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Str("prefix", prefix);
    io.Int("fps", fps);
    io.Bool("loop", loop);
}

}  // namespace plat
