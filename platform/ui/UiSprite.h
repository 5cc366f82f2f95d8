// Sprites and atlases. An atlas is an asset (a node carrying UiAtlas) with the
// list of its sprite names; a sprite widget shows one entry of one atlas.
#pragma once

#include "platform/ui/UiWidget.h"

namespace plat {

class UiAtlas : public Cloneable<UiAtlas, UiComponent> {
public:
    std::string kind() const override { return "atlas"; }
    std::vector<std::string> Sprites;
    bool Has(const std::string& sprite) const;

protected:
    void Props(PropIO& io) override;
};

class UiSprite : public Cloneable<UiSprite, UiWidget> {
public:
    std::string kind() const override { return "sprite"; }

    std::string stAtlas;   // name of the atlas node
    std::string stSprite;  // entry shown

    // The atlas, found by name among loaded objects (nullptr when missing).
    UiAtlas* Get_Atlas() const;
    // True when the atlas exists and holds the entry.
    bool Is_Valid() const;

protected:
    void Props(PropIO& io) override;
};

}  // namespace plat
