// Sprite-sheet animation: frames of one texture laid out in a grid, shown one
// at a time on a renderer's material by moving its main-texture offset and
// scale.
//
//   AnimatedTexture        the sheet and its grid
//   TextureAnimation       one clip: a frame range, a duration and a play mode
//   AnimatedTextureObject  component playing one clip of its list at a time
//
// Frame numbering: without flip, frame 0 is the bottom-left cell and numbers
// run left to right, then upwards; with flip, frame 1 is the top-left cell,
// numbers run left to right, then downwards, and every cell is drawn turned
// by 180 degrees (negative scale).
//
// The headless renderer counts as visible while it is enabled and its node is
// active in the hierarchy; a hidden clip keeps its time but leaves the
// material alone.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/media/Material.h"

namespace plat {

struct AnimatedTexture {
    TexturePtr textureWithFrames;
    bool needsFlip = true;
    int numberOfFramesHorizontal = 1;
    int numberOfFramesVertical = 1;
    float mOneFrameUstep = 0;
    float mOneFrameVstep = 0;

    // Sets the frame steps; false (logged) for a grid without columns or rows,
    // which then shows no frame.
    bool Init();
    bool valid() const { return mOneFrameUstep > 0 && mOneFrameVstep > 0; }
    // Offset (first) and scale (second) of frame n; Init must have run.
    std::pair<TexCoord, TexCoord> getUVsForFrame(int aFrameNumber) const;
};

struct TextureAnimation {
    // Frame numbers a clip of scene text may name: 0..MAX_FRAME.
    static constexpr int MAX_FRAME = 65535;

    AnimatedTexture animatedTex;
    int startAtFrame = 0;
    int endAtFrame = 0;
    float animationDuration = 1;
    bool loop = true;
    bool pingpong = false;
    int goToAnimationOnEnd = -1;
    float mTimePlayed = 0;
    bool mPlaying = false;
    int mDeltaFrames = 0;
    float mTimePerFrame = 0;
    TexCoord mUVDataThisFrame[2] = {{0, 0}, {1, 1}};
    float mTimeToUseForFrameCalc = 0;
    bool mSendEndedNotification = false;

    // Prepares the sheet and the frame timing and takes the first frame's
    // coordinates; the time played stays. False when the sheet is invalid.
    bool InitTexture();
    void Play() { mPlaying = true; }
    void Pause() { mPlaying = false; }
    void Stop() {
        mPlaying = false;
        mTimePlayed = 0;
    }
    // Moves time and, while playing, shows the frame on the material (mirrored
    // horizontally when asked). Returns the end notification of a one-shot clip
    // with a follow-up.
    bool Update(float aDeltaTime, Material* aMaterial, bool aXFlipped);
    // Moves time only; returns the end notification.
    bool UpdateTime(float aDeltaTime);
    void updateUVsForMaterial(Material* aMaterial) const;
    // The prepared sheet's texture.
    TexturePtr getTexture();
};

// Scene files (kind "animatedTexture"):
//   columns=<int> rows=<int> flip=<bool>   the grid of every clip's sheet
//   clips=<first>-<last>/<seconds>/<mode>[><next>];...
//       mode loop, pingpong or once; <next> is goToAnimationOnEnd
//   current=<int>  flipX=<bool>  play=<bool> (playing from the start)
// The sheet texture itself is set by code (the renderer's material keeps it).
class AnimatedTextureObject : public Cloneable<AnimatedTextureObject> {
public:
    std::vector<TextureAnimation> animations;
    int currentActiveAnimation = 0;
    bool mXFlipped = false;
    bool mActiveAnimation = false;

    void Start() override;
    // Makes clip i current and puts its sheet and coordinates on the material;
    // returns whether the component is playing (false and stopped for an index
    // out of range).
    bool StartAnimation(int aAnimationIndex);
    void Update() override;
    void Play();
    void Pause();
    void Stop();
    void setReverseHorizontalDirection(bool to) { mXFlipped = to; }
    // The current clip, nullptr when the index is no clip.
    TextureAnimation* current();

    std::string kind() const override { return "animatedTexture"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    void dumpProperties(PropertyList& out) const override;

private:
    // The renderer's own material on this node, nullptr without one.
    Material* material();
    bool visible() const;
    // Grid settings applied to every clip read from a scene file.
    int columns_ = 1, rows_ = 1;
    bool flip_ = true;
};

}  // namespace plat
