// Logging across threads: the log file, the report queue and the thread bodies.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/zrDeploy.h"
#include "core/zrObjectManager.h"
#include "core/zrSetting.h"
#include "platform/engine/Thread.h"
#include "tests/support/Eventually.h"

namespace {

// Binary mode keeps the CR before each line feed, which the tests check.
std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Tap.Report catches each report address in a vector instead of letting it go out, while log lines
// go to a real file in the test directory.
class ObjectManagerLog : public ::testing::Test {
protected:
    void SetUp() override {
        zrObjectManager::Set_ThreadName("Main");
        zrObjectManager::Tap.Report = [this](const std::string& url) { reports.push_back(url); };
        path = ::testing::TempDir() + "zrLog_net.txt";
        om = std::make_unique<zrObjectManager>();
        om->Set_LogPath(path);
        om->Set_LogUrl("http://log.invalid/");
    }
    void TearDown() override {
        om.reset();
        // Tap is static and its callback captures this fixture, so it must not stay set beyond the
        // test.
        zrObjectManager::Tap = {};
    }
    std::string path;
    std::vector<std::string> reports;  // main thread only
    std::unique_ptr<zrObjectManager> om;
};

TEST_F(ObjectManagerLog, ErrorOffTheMainThreadIsFiledAtOnceAndReportedAtTheNextStep) {
    std::thread t([] {
        zrObjectManager::Set_ThreadName("Read");
        zrObjectManager::Error_Log("Buffer full : 61439");
    });
    t.join();
    std::string file = ReadAll(path);
    // Searching backwards from position 0 can match only there, so this tests the start of the
    // file. The line is already written although no fixed step has run.
    EXPECT_EQ(file.rfind("[ERROR] Buffer full : 61439  [", 0), 0u) << file;
    EXPECT_EQ(file.substr(file.size() - 3), "]\r\n");
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(om->Get_LogQueueSize(), 1u);

    om->Fixed_Update();
    ASSERT_EQ(reports.size(), 1u);
    // The text is escaped for the query: each space becomes %20 and the colon %3A. An error has
    // type 2, while Url_Log below gives type 1.
    EXPECT_EQ(
        reports[0],
        "http://log.invalid/error?type=2&s_id=0&user_id=0&error=Buffer%20full%20%3A%2061439&ver=7.0.9&sip=" +
            zrObjectManager::Encode_Query(zrDeploy::Get()->ZR_DEBUG_HOST));

    // On the main thread the report leaves at once.
    zrObjectManager::Url_Log("deviceModel=x");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].rfind("http://log.invalid/error?type=1&", 0), 0u);
    // The = inside the text arrives as %3D, so it cannot be read as part of the query's own
    // syntax.
    EXPECT_NE(reports[1].find("&error=deviceModel%3Dx&"), std::string::npos);
}

// The worker has ended before the first step, so all 40 reports are waiting. Step 0 sends e0, step
// 39 sends e39, and one more step sends nothing.
TEST_F(ObjectManagerLog, FortyQueuedReportsLeaveOnePerFixedStepInOrder) {
    std::thread t([] {
        zrObjectManager::Set_ThreadName("Write");
        for (int i = 0; i < 40; ++i) zrObjectManager::Error_Log("e" + std::to_string(i));
    });
    t.join();
    for (int step = 0; step < 40; ++step) {
        om->Fixed_Update();
        ASSERT_EQ(reports.size(), size_t(step + 1));
        // The closing & makes the match exact: without it, e3 would also be found in e30.
        EXPECT_NE(reports.back().find("&error=e" + std::to_string(step) + "&"), std::string::npos);
    }
    om->Fixed_Update();
    EXPECT_EQ(reports.size(), 40u);
}

// Four threads write 200 lines each, 800 in all. A torn or merged line would break the prefix, the
// ending or the count.
TEST_F(ObjectManagerLog, LinesFromManyThreadsNeverInterleave) {
    std::vector<std::thread> ts;
    for (int k = 0; k < 4; ++k)
        ts.emplace_back([k] {
            for (int i = 0; i < 200; ++i)
                zrObjectManager::Log("t" + std::to_string(k) + "-" + std::to_string(i), false);
        });
    for (auto& t : ts) t.join();
    std::istringstream in(ReadAll(path));
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        ASSERT_EQ(line.rfind("[LOG] t", 0), 0u) << line;
        // getline removes the line feed but leaves the CR, so a whole line ends in ] and CR.
        ASSERT_EQ(line.back(), '\r') << line;
        ASSERT_EQ(line[line.size() - 2], ']') << line;
    }
    EXPECT_EQ(n, 800);
    EXPECT_EQ(om->Get_LogQueueSize(), 0u);  // Log makes no report
}

// Covers both ways to write, the tagged Log and the raw Print_Msg. Calls after closing are ignored
// without an error.
TEST_F(ObjectManagerLog, NothingIsWrittenAfterClose) {
    zrObjectManager::Log("before", false);
    zrObjectManager::Close_Msg();
    zrObjectManager::Log("after", false);
    zrObjectManager::Print_Msg("raw");
    std::string file = ReadAll(path);
    EXPECT_NE(file.find("before"), std::string::npos);
    EXPECT_EQ(file.find("after"), std::string::npos);
    EXPECT_EQ(file.find("raw"), std::string::npos);
}

// Runs both thread bodies on real threads with counting callbacks. The read body goes on stepping,
// while the write body fails its first flush and falls into its long sleep.
TEST_F(ObjectManagerLog, ThreadBodiesStepAndStopFromTheirSleeps) {
    std::atomic<int> reads{0}, udp{0}, writes{0};
    om->Link.Thread_Receive = [&] { return ++reads > 0; };
    om->Link.UDP_Receive = [&] { return ++udp > 0; };
    om->Link.Thread_Flush = [&](bool bReconnect) {
        EXPECT_TRUE(bReconnect);
        ++writes;
        return false;  // failed flush: the body sleeps 2000 ms
    };
    zrObjectManager* p = om.get();
    plat::Thread r("Read", [p](const plat::StopToken& s) { p->Thread_Read(s); });
    plat::Thread w("Write", [p](const plat::StopToken& s) { p->Thread_Write(s); });
    r.start();
    w.start();
    EXPECT_TRUE(plat::test::Eventually([&] { return reads.load() >= 3 && writes.load() >= 1; }));
    EXPECT_EQ(udp.load(), 0);  // not a race with relay nodes
    // The read body calls UDP_Receive once nodes are enabled and the mode is 3; until then its
    // count stays 0.
    om->Get_Setting()->iNodeEnable = 1;
    om->Set_Mode(3);
    EXPECT_TRUE(plat::test::Eventually([&] { return udp.load() >= 2; }));
    auto t0 = std::chrono::steady_clock::now();
    // Both threads must be joined before the test ends, as the callbacks refer to its local
    // counters.
    r.stopAndJoin();
    w.stopAndJoin();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));  // woke from the 2000 ms sleep
    // Still the one failed flush: being woken by the stop does not start another.
    EXPECT_EQ(writes.load(), 1);
}

TEST(ObjectManagerThreads, BodiesWithoutAConnectionReturnAtOnce) {
    zrObjectManager om;
    om.Link = {};  // no socket manager bound
    plat::Thread r("Read", [&](const plat::StopToken& s) { om.Thread_Read(s); });
    r.start();
    // No stop is requested, so this join returns only because the body ends by itself when the
    // callbacks are empty.
    r.join();
    EXPECT_FALSE(r.running());
}

}  // namespace
