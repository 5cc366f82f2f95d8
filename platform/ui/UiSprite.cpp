#include "platform/ui/UiSprite.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace plat {

bool UiAtlas::Has(const std::string& sprite) const {
    return std::find(Sprites.begin(), Sprites.end(), sprite) != Sprites.end();
}

void UiAtlas::Props(PropIO& io) {
    UiComponent::Props(io);
    io.List("sprites", Sprites, ',');
}

UiAtlas* UiSprite::Get_Atlas() const {
    Engine* e = engine();
    if (!e || stAtlas.empty()) return nullptr;
    for (auto* a : e->findAll<UiAtlas>())
        if (a->name() == stAtlas) return a;
    return nullptr;
}

bool UiSprite::Is_Valid() const {
    auto* a = Get_Atlas();
    return a && a->Has(stSprite);
}

void UiSprite::Props(PropIO& io) {
    UiWidget::Props(io);
    io.Str("atlas", stAtlas);
    io.Str("sprite", stSprite);
}

std::vector<std::string> UiSpriteAnimation::Get_Frames() const {
    std::vector<std::string> out;
    auto* sp = node() ? node()->getComponent<UiSprite>() : nullptr;
    auto* atlas = sp ? sp->Get_Atlas() : nullptr;
    if (!atlas) return out;
    for (auto& name : atlas->Sprites)
        if (name.rfind(stPrefix, 0) == 0) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

void UiSpriteAnimation::Restart() {
    _iFrame = 0;
    _fTime = 0;
    _bPlaying = true;
    _Show();
}

void UiSpriteAnimation::_Show() {
    auto frames = Get_Frames();
    if (frames.empty()) return;
    if (auto* sp = node()->getComponent<UiSprite>())
        sp->stSprite = frames[static_cast<size_t>(_iFrame) % frames.size()];
}

void UiSpriteAnimation::Update() {
    Engine* e = engine();
    Advance(e ? static_cast<float>(e->deltaTime()) : 0.f);
}

void UiSpriteAnimation::Advance(float dt) {
    if (!_bPlaying || iFps <= 0 || dt <= 0) return;
    auto frames = Get_Frames();
    if (frames.empty()) return;
    _fTime += dt;
    float step = 1.0f / static_cast<float>(iFps);
    while (_fTime >= step) {
        _fTime -= step;
        if (_iFrame + 1 < static_cast<int>(frames.size())) {
            ++_iFrame;
        } else if (bLoop) {
            _iFrame = 0;
        } else {
            _bPlaying = false;
            break;
        }
    }
    _Show();
}

void UiSpriteAnimation::Props(PropIO& io) {
    UiComponent::Props(io);
    io.Str("prefix", stPrefix);
    io.Int("fps", iFps);
    io.Bool("loop", bLoop);
}

}  // namespace plat
