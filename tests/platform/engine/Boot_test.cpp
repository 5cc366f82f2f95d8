#include <gtest/gtest.h>

#include "platform/engine/EntryPlaceholder.h"
#include "tests/support/Harness.h"

using namespace plat;

// The first scene holds a persistent entry node whose component gets its
// creation and start hooks once, then per-frame and fixed-step hooks.
TEST(Boot, FirstSceneRunsEntryHooks) {
    test::Harness h;
    ASSERT_TRUE(h.boot("Start"));
    auto* entry = h.engine().find<EntryPlaceholder>("Main");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->node()->persistent());
    EXPECT_EQ(entry->awakeCalls, 1);
    EXPECT_EQ(entry->startCalls, 0);

    h.frame(30);  // one second at 30 frames/s
    EXPECT_EQ(entry->awakeCalls, 1);
    EXPECT_EQ(entry->startCalls, 1);
    EXPECT_EQ(entry->updateCalls, 30);
    // 50 steps of 0.02 s fit in 30 frames of 1/30 s (0.99999 s); the first
    // frame's step comes before Start and skips the component.
    EXPECT_EQ(h.engine().fixedStepCount(), 49);
    EXPECT_EQ(entry->fixedCalls, 48);
}

TEST(Boot, EntrySurvivesSceneLoad) {
    test::Harness h;
    ASSERT_TRUE(h.boot("Start"));
    h.frame();
    auto handle = Handle<EntryPlaceholder>(h.engine().find<EntryPlaceholder>("Main"));
    auto op = h.engine().loadScene("Start");
    ASSERT_TRUE(h.runUntil([&] { return op->isDone(); }, 10));
    EXPECT_FALSE(op->failed());
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->destroyCalls, 0);
}
