// Delayed callbacks queued from another thread while passes run on the main
// thread: each runs exactly once, on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "core/zrObjectManager.h"
#include "ui/zrCBManager.h"

namespace {

TEST(CBManagerThreads, AddsFromAnotherThreadDuringPasses) {
    zrObjectManager::Set_ThreadName("Main");
    auto om = std::make_unique<zrObjectManager>();
    om->Set_LogPath(::testing::TempDir() + "zrLog_cb_net.txt");
    std::atomic<int64_t> tick{0};
    om->TickHook = [&] { return tick.load(); };
    zrCBManager cb;

    constexpr int kAdds = 3000;
    std::atomic<int> ranMain{0}, ranElsewhere{0}, queued{0};
    const auto mainId = std::this_thread::get_id();
    std::thread writer([&] {
        for (int i = 0; i < kAdds; ++i) {
            cb.Add_CallBack(0, [&] {
                (std::this_thread::get_id() == mainId ? ranMain : ranElsewhere)++;
                // Callbacks of the main thread queue too, during the pass.
                if (queued.fetch_add(1) % 10 == 0) cb.Add_CallBack(0, [&] { ranMain++; });
            });
            if (i % 64 == 0) std::this_thread::yield();
        }
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const int expected = kAdds + kAdds / 10;
    while (ranMain.load() < expected && std::chrono::steady_clock::now() < deadline) {
        tick += 1;
        cb.Fixed_Update();
    }
    writer.join();
    for (int i = 0; i < 3; ++i) {
        tick += 1;
        cb.Fixed_Update();
    }
    EXPECT_EQ(ranMain.load(), expected);
    EXPECT_EQ(ranElsewhere.load(), 0);
    EXPECT_EQ(cb.Get_Count(), 0u);
}

}  // namespace
