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

    std::string atlas;   // name of the atlas node
    std::string sprite;  // entry shown
    float fill = 1;      // part of the sprite drawn, 0..1 (a filled gauge)

    // The atlas, found by name among loaded objects (nullptr when missing).
    UiAtlas* getAtlas() const;
    // True when the atlas exists and holds the entry.
    bool isValid() const;

    // Text-fitted height (a bubble behind a label): fitLabel names a label
    // below this sprite's node; fitToText() sets the height to the label's
    // printed height (UiText.h metrics, wrapped at the label's width when it
    // wraps) plus fitPadding. No label: nothing changes.
    std::string fitLabel;
    int fitPadding = 0;
    void fitToText();

protected:
    void Props(PropIO& io) override;
};

// Frame animation of the sprite on the same node: the frames are the atlas
// entries that start with prefix, in name order, shown at fps.
class UiSpriteAnimation : public Cloneable<UiSpriteAnimation, UiComponent> {
public:
    std::string kind() const override { return "spriteAnimation"; }

    std::string prefix;
    int fps = 30;
    bool loop = true;

    std::vector<std::string> getFrames() const;
    int getFrame() const { return frame_; }
    bool isPlaying() const { return playing_; }
    // Back to the first frame, playing.
    void Restart();
    void Advance(float dt);
    void Update() override;

protected:
    void Props(PropIO& io) override;

private:
    void _Show();
    int frame_ = 0;
    float time_ = 0;
    bool playing_ = true;
};

}  // namespace plat
