#include "platform/ui/UiSprite.h"

#include <algorithm>

#include "platform/engine/Engine.h"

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

}  // namespace plat
