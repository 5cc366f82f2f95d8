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

// Frame animation of the sprite on the same node: the frames are the atlas
// entries that start with stPrefix, in name order, shown at iFps.
class UiSpriteAnimation : public Cloneable<UiSpriteAnimation, UiComponent> {
public:
    std::string kind() const override { return "spriteAnimation"; }

    std::string stPrefix;
    int iFps = 30;
    bool bLoop = true;

    std::vector<std::string> Get_Frames() const;
    int Get_Frame() const { return _iFrame; }
    bool Is_Playing() const { return _bPlaying; }
    // Back to the first frame, playing.
    void Restart();
    void Advance(float dt);
    void Update() override;

protected:
    void Props(PropIO& io) override;

private:
    void _Show();
    int _iFrame = 0;
    float _fTime = 0;
    bool _bPlaying = true;
};

}  // namespace plat
