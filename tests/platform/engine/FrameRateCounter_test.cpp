// The frame-rate counter on the virtual clock.
#include "platform/engine/FrameRateCounter.h"

#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "tests/support/Harness.h"

using namespace plat;
using plat::test::Harness;

namespace {

// No window has closed after one frame, so the values read -1 and the text shows a dash. The 25
// frames that follow add up to 1 s.
TEST(FrameRateCounter, ReadsMinusOneUntilAWindowCloses) {
    Harness h;
    h.setFrameMicros(40000);  // 25 frames/s
    auto* c = h.build("fpsCounter Fps")[0]->getComponent<FrameRateCounter>();
    ASSERT_TRUE(c);
    h.frame();
    EXPECT_EQ(c->lastMin(), -1);
    EXPECT_EQ(c->lastMax(), -1);
    EXPECT_EQ(c->lastAverage(), -1);
    EXPECT_EQ(c->text(), "FPS -");
    h.frame(25);  // the first frame's own delta is 0 and measures nothing
    EXPECT_EQ(c->lastMin(), 25);
    EXPECT_EQ(c->lastMax(), 25);
    EXPECT_EQ(c->lastAverage(), 25);
}

// With windows of 0.5 s, 50 frames of 20 ms close two windows at 50/s, and 10 frames of 100 ms
// close two more at 10/s. The text leads with the latest rate, 10, not the average.
TEST(FrameRateCounter, MinMaxAverageAndTheirResets) {
    Harness h;
    auto* c = h.build("fpsCounter Fps window=0.5")[0]->getComponent<FrameRateCounter>();
    ASSERT_TRUE(c);
    h.frame();
    h.setFrameMicros(20000);  // 50/s for 1 s
    h.frame(50);
    h.setFrameMicros(100000);  // 10/s for 1 s
    h.frame(10);
    EXPECT_EQ(c->lastMin(), 10);
    EXPECT_EQ(c->lastMax(), 50);
    EXPECT_EQ(c->lastAverage(), 30);  // 60 frames in 2 s
    c->setShowMinMax(true);
    EXPECT_EQ(c->text(), "FPS 10 (min 10, max 50)");
    c->resetMinMax();
    EXPECT_EQ(c->lastMin(), -1);
    EXPECT_EQ(c->lastAverage(), 30) << "the average has its own reset";
    c->resetAverage();
    EXPECT_EQ(c->lastAverage(), -1);
    // Five frames of 0.1 s fill exactly one window, so all three values restart from it alone.
    h.frame(5);
    EXPECT_EQ(c->lastMin(), 10);
    EXPECT_EQ(c->lastMax(), 10);
    EXPECT_EQ(c->lastAverage(), 10);
}

}  // namespace
