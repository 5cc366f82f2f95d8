/*
 * Checks the engine's view of the outside world: pointer, keys, acceleration, device profile,
 * random numbers and clock. Input events are injected between frames and become readable once the
 * next frame has latched them, so the tests inject, run a frame and then read. Device values and
 * the random seed go into the harness options before the harness is built. The clock is virtual,
 * which makes elapsed times exact.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/support/Harness.h"

using namespace plat;
using plat::test::Harness;

namespace {

struct PointerCase {
    const char* name;
    std::vector<std::vector<int>> framesOfEvents;  // per frame: 0 move, 1 down, 2 up
    std::vector<std::string> want;                 // per frame: flags "D" "H" "U"
};

class Pointer : public ::testing::TestWithParam<PointerCase> {};

// The events of one frame are all injected before it runs, so the flags read afterwards sum up the
// whole batch.
TEST_P(Pointer, LatchedPerFrame) {
    const PointerCase& c = GetParam();
    Harness h;
    Input& in = h.engine().input();
    std::vector<std::string> got;
    for (auto& evs : c.framesOfEvents) {
        for (int ev : evs) {
            if (ev == 0) in.injectPointerMove(10, 20);
            if (ev == 1) in.injectPointerDown(10, 20);
            if (ev == 2) in.injectPointerUp(10, 20);
        }
        h.frame();
        got.push_back(std::string(in.pointerDown() ? "D" : "") + (in.pointerHeld() ? "H" : "") +
                      (in.pointerUp() ? "U" : ""));
    }
    EXPECT_EQ(got, c.want);
}

// A tap within one frame reports down and up together but not held, so code that looks at held
// alone would miss it. An up without a down reports nothing, and a second down while pressed adds
// nothing to the first.
INSTANTIATE_TEST_SUITE_P(
    Table, Pointer,
    ::testing::Values(PointerCase{"press_hold_release", {{1}, {}, {0}, {2}, {}}, {"DH", "H", "H", "U", ""}},
                      PointerCase{"tap_within_one_frame", {{1, 2}, {}}, {"DU", ""}},
                      PointerCase{"up_without_down", {{2}}, {""}},
                      PointerCase{"double_down", {{1, 1}, {}}, {"DH", "H"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Input, PositionFromTopAndEngineStyleFromBottom) {
    Harness::Options o;
    o.device.screenHeight = 720;
    Harness h(o);
    Input& in = h.engine().input();
    in.injectPointerDown(100, 20);
    in.injectKeyDown(Key::Back);
    in.injectAcceleration({0.1f, -0.2f, -1});
    h.frame();
    EXPECT_EQ(in.pointerPosition(), (Vec3{100, 20, 0}));
    // The y axis is flipped by the screen height: 720 - 20 = 700.
    EXPECT_EQ(in.mousePosition(), (Vec3{100, 700, 0}));
    EXPECT_TRUE(in.keyDown(Key::Back));
    EXPECT_FALSE(in.keyDown(Key::R));
    EXPECT_EQ(in.acceleration(), (Vec3{0.1f, -0.2f, -1}));
    // keyDown lasts for one frame, while key stays true until the key is released.
    h.frame();
    EXPECT_FALSE(in.keyDown(Key::Back));
    EXPECT_TRUE(in.key(Key::Back));
    in.injectKeyUp(Key::Back);
    h.frame();
    EXPECT_TRUE(in.keyUp(Key::Back));
}

TEST(Device, ProfileSettingsAndRandom) {
    Harness::Options o;
    o.device.model = "Test Model";
    o.device.graphicsMemoryMB = 63;
    o.randomSeed = 7;
    Harness h(o);
    Engine& e = h.engine();
    EXPECT_EQ(e.device().platform, "Android");
    EXPECT_EQ(e.device().model, "Test Model");
    EXPECT_EQ(e.device().graphicsMemoryMB, 63);
    EXPECT_EQ(e.app().persistentDataPath, h.tempDir());
    e.app().sleepTimeout = 0;
    // The call is recorded in openedUrls, and quit() raises a flag and returns, so the engine can
    // still be used below.
    e.app().openUrl("https://example.invalid/full");
    e.app().quit();
    EXPECT_EQ(e.app().openedUrls, std::vector<std::string>{"https://example.invalid/full"});
    EXPECT_TRUE(e.app().quitRequested);

    // Built from the same options and so the same seed. Both engines draw once per pass, which
    // keeps their sequences in step. The upper bound 90 is exclusive, yet the empty range (5, 5)
    // gives 5.
    Harness h2(o);
    for (int i = 0; i < 100; ++i) {
        int a = e.random().range(0, 90), b = h2.engine().random().range(0, 90);
        EXPECT_EQ(a, b);  // same seed, same draws
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 90);
    }
    EXPECT_EQ(e.random().range(5, 5), 5);
}

TEST(Clock, VirtualTimeMovesOnlyWhenTold) {
    Harness h;
    VirtualClock& c = h.clock();
    Stopwatch sw(c);
    int64_t epoch = c.epochSeconds();
    // 1.5 s adds one whole second to the epoch provided that the clock starts in the first half of
    // a second.
    h.advance(1500);
    EXPECT_EQ(sw.elapsedMs(), 1500);
    EXPECT_EQ(c.epochSeconds(), epoch + 1);
    EXPECT_NEAR(h.engine().time(), 1.5, 1e-9);
    // settle runs frames without moving game time.
    int64_t frames = h.engine().frameCount();
    int n = 0;
    // The condition counts its own calls and holds on the third. Three frames have then run, so it
    // is asked once per frame, after the frame.
    EXPECT_TRUE(h.settle([&] { return ++n == 3; }, 5));
    EXPECT_EQ(h.engine().frameCount(), frames + 3);
    EXPECT_NEAR(h.engine().time(), 1.5, 1e-9);
}

}  // namespace
