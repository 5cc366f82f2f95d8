// Reports made on worker threads carry the base and sip the main thread last
// saw; the workers never read the profile or the start manager themselves.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/zrDeploy.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "startup/zrStartManager.h"
#include "tests/core/ReportBaseFixture.h"

namespace {

using zr::test::Query_Value;
const char* const kRegion = zr::test::kRegionBase;
const char* const kTest = zr::test::kTestBase;
const char* const kTrial = zr::test::kTrialBase;

class WorkerReportBase : public zr::test::ReportBaseFixture {
protected:
    static void Log_On_Worker(const std::string& text, int n = 1) {
        std::thread t([text, n] {
            zrObjectManager::Set_ThreadName("Write");
            for (int i = 0; i < n; ++i) zrObjectManager::Error_Log(text);
        });
        t.join();
    }
    // Sends every queued report, one per fixed step.
    void Drain() {
        while (om->Get_LogQueueSize() > 0) om->Fixed_Update();
    }
};

TEST_F(WorkerReportBase, WorkerReportUsesTheMainThreadsSnapshot) {
    zrProfile* p = om->Get_Profile();
    zrStartManager* sm = om->Get_StartManager();
    p->Set_TrialServer(true);
    sm->Set_Host("10.1.2.3", 7001);
    om->Update();  // the main thread takes its snapshot every frame

    Log_On_Worker("worker one");
    Drain();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind(std::string(kTrial) + "error?type=2&", 0), 0u) << seen[0];
    EXPECT_EQ(Query_Value(seen[0], "sip"), "10.1.2.3");

    // Changed on the main thread but not yet seen there: the worker keeps the old pair.
    p->Set_TrialServer(false);
    p->Set_TestServer(true);
    sm->Set_Host("10.4.5.6", 7001);
    Log_On_Worker("worker two");
    Drain();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].rfind(kTrial, 0), 0u) << seen[1];
    EXPECT_EQ(Query_Value(seen[1], "sip"), "10.1.2.3");

    om->Update();
    Log_On_Worker("worker three");
    Drain();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].rfind(kTest, 0), 0u) << seen[2];
    EXPECT_EQ(Query_Value(seen[2], "sip"), "10.4.5.6");
}

// The main thread switches address sets and hosts while a worker reports:
// every report has a base and a sip taken together from one snapshot.
TEST_F(WorkerReportBase, BaseAndSipOfAWorkerReportComeFromOneSnapshot) {
    zrProfile* p = om->Get_Profile();
    zrStartManager* sm = om->Get_StartManager();
    sm->Set_Host("region-host", 7001);
    om->Update();
    std::atomic<bool> done{false};
    std::thread worker([&] {
        zrObjectManager::Set_ThreadName("Read");
        for (int i = 0; i < 300; ++i) zrObjectManager::Error_Log("busy " + std::to_string(i));
        done = true;
    });
    for (int i = 0; !done.load() || i < 20; ++i) {
        bool trial = i % 2 == 0;
        p->Set_TrialServer(trial);
        sm->Set_Host(trial ? "trial-host" : "region-host", 7001);
        om->Update();
        om->Fixed_Update();  // sends one queued report meanwhile
    }
    worker.join();
    Drain();
    ASSERT_EQ(seen.size(), 300u);
    for (const auto& u : seen) {
        bool trial = u.rfind(kTrial, 0) == 0;
        bool region = u.rfind(kRegion, 0) == 0;
        ASSERT_TRUE(trial || region) << u;
        ASSERT_EQ(Query_Value(u, "sip"), trial ? "trial-host" : "region-host") << u;
    }
}

}  // namespace
