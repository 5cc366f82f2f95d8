// Delayed callbacks: due order, the pass boundary, failures, clearing.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/zrObjectManager.h"
#include "tests/support/ErrorLines.h"
#include "ui/zrCBManager.h"

namespace {

// Runs callbacks on a hand-moved clock, so due times are exact and no test sleeps. Most tests step
// their own manager cb; the last one uses the object manager's.
class CBManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        zrObjectManager::Set_ThreadName("Main");
        om = std::make_unique<zrObjectManager>();
        om->Set_LogPath(::testing::TempDir() + "zrLog_cb.txt");
        // Time is read from tick through this hook, so only the tests move it.
        om->TickHook = [this] { return tick; };
    }
    void TearDown() override { om.reset(); }
    zrDelegate Note(const std::string& s) {
        return [this, s] { ran.push_back(s); };
    }
    // Moves the clock first and then makes exactly one pass.
    void Step(int64_t ms) {
        tick += ms;
        cb.Fixed_Update();
    }

    int64_t tick = 1000;
    std::unique_ptr<zrObjectManager> om;
    zrCBManager cb;
    std::vector<std::string> ran;
    zr::test::ErrorLines errors;
};

// From tick 1000, A and B are due at 1100: the pass at 1100 runs neither, the one at 1101 runs
// both. C is due at 1300 and runs at 1301.
TEST_F(CBManagerTest, DueTogetherRunNewestFirstOnceThePassIsStrictlyLater) {
    cb.Add_CallBack(100, Note("A"));
    cb.Add_CallBack(100, Note("B"));
    cb.Add_CallBack(300, Note("C"));
    Step(100);  // exactly due: not yet
    EXPECT_TRUE(ran.empty());
    Step(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(cb.Get_Count(), 1u);
    Step(200);
    EXPECT_EQ(ran.back(), "C");
    EXPECT_EQ(cb.Get_Count(), 0u);
    Step(1000);
    EXPECT_EQ(ran.size(), 3u);  // each ran once
}

// The outer callback runs at 1001 and queues the inner one as due at 1001, so a second pass at
// 1001 skips it and the pass at 1002 runs it.
TEST_F(CBManagerTest, ZeroDelayQueuedDuringAPassWaitsForTheNextPass) {
    cb.Add_CallBack(0, [this] {
        ran.push_back("outer");
        cb.Add_CallBack(0, Note("inner"));
    });
    Step(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
    cb.Fixed_Update();  // same tick: the inner one is not past due yet
    EXPECT_EQ(ran.size(), 1u);
    Step(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(CBManagerTest, NullCallbackQueuesNothing) {
    cb.Add_CallBack(100, nullptr);
    EXPECT_EQ(cb.Get_Count(), 0u);
}

// The throwing callback stands between two others due at 1010, so the order \"after\", \"before\"
// proves that the pass went on past the exception. \"later\" is due at 6000 and runs at 6011.
TEST_F(CBManagerTest, AThrowingCallbackIsLoggedAloneAndTheOthersStay) {
    cb.Add_CallBack(5000, Note("later"));
    cb.Add_CallBack(10, Note("before"));
    cb.Add_CallBack(10, [] { throw std::runtime_error("bad step"); });
    cb.Add_CallBack(10, Note("after"));
    Step(11);
    EXPECT_EQ(ran, (std::vector<std::string>{"after", "before"}));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0].rfind("CBManager fixed update error : ", 0), 0u) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find("bad step"), std::string::npos);
    Step(5000);
    EXPECT_EQ(ran.back(), "later");
}

// The newest callback runs first, so its Clear drops the older one that is due in the same pass.
// What it queues afterwards is due at 1011 and survives until the pass at 1012.
TEST_F(CBManagerTest, ClearFromACallbackEndsThePassQuietly) {
    cb.Add_CallBack(10, Note("older, dropped"));
    cb.Add_CallBack(10, [this] {
        ran.push_back("loader");
        cb.Clear();  // a scene load starts
        cb.Add_CallBack(0, Note("queued after the clear"));
    });
    Step(11);
    EXPECT_EQ(ran, (std::vector<std::string>{"loader"}));
    EXPECT_TRUE(errors.lines.empty());
    Step(1);
    EXPECT_EQ(ran.back(), "queued after the clear");
}

// Steps the object manager instead of cb, which shows that its Fixed_Update drives the manager it
// owns.
TEST_F(CBManagerTest, DueCallbacksRunFromTheObjectManagersFixedStep) {
    zrCBManager* mine = om->Get_CBManager();
    ASSERT_NE(mine, nullptr);
    mine->Add_CallBack(20, Note("fixed step"));
    tick += 21;
    om->Fixed_Update();
    EXPECT_EQ(ran, (std::vector<std::string>{"fixed step"}));
}

}  // namespace
