/*
 * Checks how sprite-sheet animation turns played time into a frame and the frame into a texture
 * offset and scale on a material. The first tests drive AnimatedTexture and TextureAnimation
 * directly, handing Update() a time step and a Material. The ShadowTest fixture then builds a node
 * from scene text and lets engine frames drive AnimatedTextureObject, which switches between
 * clips. Tests read the shown frame back from the material's offset, and clips need InitTexture()
 * and Play() before Update() shows anything.
 */
#include "platform/media/AnimatedTexture.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/media/Renderer.h"
#include "tests/support/Harness.h"

namespace plat {
namespace {

TEST(AnimatedTexture, FrameCoordinatesOfAFourByFourSheet) {
    // Flipped sheets count frames from 1 and start at the far edge with a negative scale; the
    // others count from 0. With four columns, flipped frame 5 is column 1 of row 2: x = 1/4 and y
    // = 1 - 1/4 = 0.75. Unflipped frame 5 is column 1 of row 1, giving (0.25, 0.25).
    struct Case {
        bool flip;
        int frame;
        TexCoord offset, scale;
    };
    const Case cases[] = {
        {true, 1, {0.25f, 1}, {-0.25f, -0.25f}},     {true, 4, {1, 1}, {-0.25f, -0.25f}},
        {true, 5, {0.25f, 0.75f}, {-0.25f, -0.25f}}, {true, 16, {1, 0.25f}, {-0.25f, -0.25f}},
        {false, 0, {0, 0}, {0.25f, 0.25f}},          {false, 5, {0.25f, 0.25f}, {0.25f, 0.25f}},
        {false, 15, {0.75f, 0.75f}, {0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        AnimatedTexture t;
        t.needsFlip = c.flip;
        t.numberOfFramesHorizontal = t.numberOfFramesVertical = 4;
        // Called after the column and row counts are set and before coordinates are asked for.
        ASSERT_TRUE(t.Init());
        auto uv = t.getUVsForFrame(c.frame);
        EXPECT_EQ(uv.first, c.offset) << "flip " << c.flip << " frame " << c.frame;
        EXPECT_EQ(uv.second, c.scale) << "flip " << c.flip << " frame " << c.frame;
    }
}

TEST(AnimatedTexture, SheetWithoutColumnsOrRowsIsRefused) {
    std::vector<std::string> lines;
    // The sink refers to the local lines, so the old one is put back before the test ends.
    auto old = setLogSink([&](LogLevel, const std::string& m) { lines.push_back(m); });
    for (auto [cols, rows] : {std::pair{0, 4}, std::pair{4, 0}}) {
        TextureAnimation clip;
        clip.animatedTex.numberOfFramesHorizontal = cols;
        clip.animatedTex.numberOfFramesVertical = rows;
        clip.endAtFrame = 3;
        EXPECT_FALSE(clip.InitTexture());
        clip.Play();
        Material m;
        // A recognisable offset, so any write by Update() would show.
        m.setMainTextureOffset({0.5f, 0.5f});
        clip.Update(0.3f, &m, false);
        EXPECT_EQ(m.mainTextureOffset(), (TexCoord{0.5f, 0.5f}));  // nothing shown
    }
    setLogSink(old);
    // One message per refused clip: playing and updating it afterwards must not log again.
    EXPECT_EQ(lines.size(), 2u);
}

// Frame shown after playing `seconds` in steps of 50 ms, from the material's offset.
int frameAfter(TextureAnimation clip, float seconds) {
    // The clip came in by value, so these settings leave the caller's clip untouched and it can be
    // reused for several cases.
    clip.animatedTex.needsFlip = false;
    clip.animatedTex.numberOfFramesHorizontal = 4;
    clip.animatedTex.numberOfFramesVertical = 1;
    clip.InitTexture();
    clip.Play();
    Material m;
    // Adding 0.5 rounds the step count: 0.6 s gives 12 steps even if the division lands just below
    // 12.
    for (int i = 0; i < int(seconds / 0.05f + 0.5f); ++i) clip.Update(0.05f, &m, false);
    // With four columns the offset is a multiple of 0.25, so 0.5 * 4 + 0.5 truncates to frame 2.
    return int(m.mainTextureOffset().x * 4 + 0.5f);
}

TEST(AnimatedTexture, ClipModesChooseTheirFrames) {
    TextureAnimation loop;
    loop.endAtFrame = 3;
    TextureAnimation ping = loop;
    ping.loop = false;
    ping.pingpong = true;
    TextureAnimation once = loop;
    once.loop = false;
    TextureAnimation back = loop;  // 3..0: runs backwards
    back.startAtFrame = 3;
    back.endAtFrame = 0;
    struct Case {
        const char* what;
        // Refers to the clips above; frameAfter makes the copy.
        const TextureAnimation& clip;
        float at;
        int frame;
    };
    // The times fit four frames per second. Looping, 0.6 * 4 = 2.4 shows frame 2, and 1.1 s has
    // wrapped to frame 0. Ping-pong turns round after frame 3 without repeating it: 2 at 1.1 s, 1
    // at 1.3 s, 0 at 1.55 s. A one-shot stays on its last frame.
    const Case cases[] = {
        {"loop", loop, 0.6f, 2},     {"loop", loop, 1.1f, 0},     {"pingpong", ping, 0.9f, 3},
        {"pingpong", ping, 1.1f, 2}, {"pingpong", ping, 1.3f, 1}, {"pingpong", ping, 1.55f, 0},
        {"once", once, 0.6f, 2},     {"once", once, 5.0f, 3},     {"backwards", back, 0.3f, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(frameAfter(c.clip, c.at), c.frame) << c.what << " at " << c.at;
}

// A clip far shorter than one step counts no frames beyond its own.
TEST(AnimatedTexture, ClipShorterThanAStepStaysInItsRange) {
    for (bool loop : {true, false}) {
        TextureAnimation c;
        c.endAtFrame = 3;
        // 0.05 / 1e-30 is about 5e28 passes, far beyond what an int can hold, so the frame must
        // not come from a plain conversion of that count.
        c.animationDuration = 1e-30f;
        c.loop = loop;
        c.pingpong = !loop;
        c.animatedTex.needsFlip = false;
        // The sheet has more columns than the clip has frames, so running past the clip would be
        // visible in the offset.
        c.animatedTex.numberOfFramesHorizontal = 8;
        c.InitTexture();
        c.Play();
        Material m;
        c.Update(0.05f, &m, false);
        const float x = m.mainTextureOffset().x * 8;
        EXPECT_GE(x, 0) << loop;
        EXPECT_LE(x, 4) << loop;
    }
}

TEST(AnimatedTexture, MirrorAppliesOncePerUpdateAndPausedClipsHoldStill) {
    TextureAnimation clip;
    clip.animatedTex.needsFlip = false;
    clip.animatedTex.numberOfFramesHorizontal = 4;
    clip.InitTexture();  // one frame: the coordinates of frame 0
    clip.Play();
    Material m;
    for (int i = 0; i < 3; ++i) {
        clip.Update(0.1f, &m, true);
        // Mirroring frame 0 moves the offset to its right edge, 0 + 0.25, and negates the scale.
        // Repeating the update must give the same pair; mirroring the already mirrored values
        // would flip it back.
        EXPECT_EQ(m.mainTextureOffset(), (TexCoord{0.25f, 0}));
        EXPECT_EQ(m.mainTextureScale(), (TexCoord{-0.25f, 1}));
    }
    clip.Pause();
    const float played = clip.mTimePlayed;
    clip.Update(0.5f, &m, false);
    EXPECT_EQ(clip.mTimePlayed, played);
    // This update asked for no mirroring, yet the mirrored scale remains: a paused clip does not
    // touch the material.
    EXPECT_EQ(m.mainTextureScale(), (TexCoord{-0.25f, 1}));
    clip.Stop();
    EXPECT_EQ(clip.mTimePlayed, 0);
}

// One node with a renderer and two clips: clip 0 is a half-second one-shot over frames 0-1 that
// leads to clip 1, a one-second loop over frames 0-3.
struct ShadowTest : ::testing::Test {
    test::Harness h;
    Node* node = nullptr;
    Renderer* r = nullptr;
    AnimatedTextureObject* obj = nullptr;
    TexturePtr sheet = std::make_shared<Texture>(4, 4);
    void SetUp() override {
        RegisterMediaKinds();
        // 62.5 ms is 1/16 s, so summed frame times carry no rounding error and tests can stop
        // exactly on a duration.
        h.setFrameMicros(62'500);  // exact in binary
        node = h.build(
            "node horse_shadow\n"
            "  +renderer material=shadow\n"
            "  +animatedTexture columns=4 rows=1 flip=false clips=0-1/0.5/once>1;0-3/1/loop")[0];
        r = node->getComponent<Renderer>();
        obj = node->getComponent<AnimatedTextureObject>();
        ASSERT_TRUE(r && obj);
        // The scene text names no sheet, so each clip gets it here, before the first frame runs.
        for (auto& c : obj->animations) c.animatedTex.textureWithFrames = sheet;
    }
    int shown() { return int(r->material()->mainTextureOffset().x * 4 + 0.5f); }
};

TEST_F(ShadowTest, OneShotHandsOverToItsFollowUp) {
    h.frame();  // started: clip 0's sheet and first frame are on the material
    EXPECT_EQ(r->material()->mainTexture(), sheet);
    EXPECT_EQ(obj->currentActiveAnimation, 0);
    obj->animations[1].Play();  // the follow-up plays on only when it is itself playing
    obj->Play();
    // 500 ms is 8 frames of 1/16 s, so the played time equals 0.5 exactly. The clip ends only when
    // time goes past its duration, so it still shows its last frame.
    h.advance(500);  // exactly the duration
    EXPECT_EQ(obj->currentActiveAnimation, 0);
    EXPECT_EQ(shown(), 1);
    h.frame();  // the first update past the duration switches
    EXPECT_EQ(obj->currentActiveAnimation, 1);
    // Ten frames make 0.625 s, and 0.625 * 4 = 2.5 shows frame 2.
    h.advance(625);
    EXPECT_EQ(shown(), 2);
}

TEST_F(ShadowTest, HiddenRendererKeepsTimeAndLeavesTheMaterial) {
    obj->StartAnimation(1);
    obj->Play();
    h.frame();
    r->setEnabled(false);
    const TexCoord before = r->material()->mainTextureOffset();
    // Time runs on for 8 frames while the renderer is off, but the offset stays put.
    h.advance(500);
    EXPECT_EQ(r->material()->mainTextureOffset(), before);
    r->setEnabled(true);
    // 1 + 8 + 1 frames make 10/16 s.
    h.frame();  // 0.625 s played: frame 2
    EXPECT_EQ(shown(), 2);
    // Inactive in the hierarchy counts as hidden too.
    Node* parent = h.build("node holder")[0];
    node->setParent(parent);
    parent->setActive(false);
    EXPECT_FALSE(r->isActiveAndEnabled());
}

TEST_F(ShadowTest, IndexOutOfRangeStopsAndSceneTextReadsBack) {
    obj->Play();
    EXPECT_TRUE(obj->StartAnimation(1));
    // With two clips only 0 and 1 are valid; a refused index also stops the animation that was
    // running.
    EXPECT_FALSE(obj->StartAnimation(2));
    EXPECT_FALSE(obj->mActiveAnimation);
    PropertyList props;
    obj->dumpProperties(props);
    AnimatedTextureObject again;
    std::string err;
    // Feeds every dumped property to a fresh object, so the dump format and the parser have to
    // agree.
    for (auto& [k, v] : props) ASSERT_TRUE(again.setProperty(k, v, err)) << err;
    ASSERT_EQ(again.animations.size(), 2u);
    EXPECT_EQ(again.animations[0].goToAnimationOnEnd, 1);
    EXPECT_FALSE(again.animations[0].loop);
    EXPECT_EQ(again.animations[1].endAtFrame, 3);
    EXPECT_EQ(again.animations[1].animatedTex.numberOfFramesHorizontal, 4);
    // In turn: no mode, a duration that is no number, an unknown mode, a follow-up that is no
    // number, a negative frame, a frame number too large and a negative duration.
    for (const char* bad : {"0-3/1", "0-3/x/loop", "0-3/1/sometimes", "0-3/1/once>x", "-1-3/1/loop",
                            "0-65536/1/loop", "0-3/-1/loop"})
        EXPECT_FALSE(again.setProperty("clips", bad, err)) << bad;
}

}  // namespace
}  // namespace plat
