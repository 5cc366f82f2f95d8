/*
 * Checks that a Thread runs its body under the given name, starts once, and that a stop request
 * ends its token's sleep early so that joining does not wait the sleep out.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "platform/engine/Thread.h"

using namespace plat;

namespace {

TEST(Thread, NamedAndStoppedOutOfALongSleep) {
    setCurrentThreadName("Main");
    std::atomic<int> loops{0};
    std::string seen;
    std::atomic<bool> named{false};
    Thread t("Read", [&](const StopToken& stop) {
        seen = currentThreadName();
        named = !isMainThread();
        while (!stop.stopRequested()) {
            ++loops;
            stop.sleepMs(60000);  // a stop must cut this short
        }
    });
    t.start();
    t.start();  // once only
    auto begin = std::chrono::steady_clock::now();
    // Waits until the body has looped once, with a time limit so that a thread that never starts
    // fails the test and does not hang it.
    while (loops.load() == 0 && std::chrono::steady_clock::now() - begin < std::chrono::seconds(5))
        std::this_thread::yield();
    t.stopAndJoin();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
    EXPECT_EQ(loops.load(), 1);
    // This plain string is read only after the join, which orders the thread's write before it.
    EXPECT_EQ(seen, "Read");
    EXPECT_TRUE(named.load());
    EXPECT_FALSE(t.running());
    EXPECT_TRUE(isMainThread());
}

TEST(Thread, SleepAfterStopReturnsAtOnce) {
    Thread t("W", [](const StopToken& stop) {
        while (stop.sleepMs(10)) {
        }
        EXPECT_FALSE(stop.sleepMs(60000));
    });
    t.start();
    t.requestStop();
    t.join();
    EXPECT_FALSE(t.running());
}

}  // namespace
