// Report addresses: the base follows the profile's address set, sip the
// game-server host the start manager holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/zrDeploy.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "startup/zrStartManager.h"
#include "tests/core/ReportBaseFixture.h"

namespace {

using zr::test::Query_Value;

// Every address set gets a base of its own, so a wrong choice shows.
class ObjectManagerReportBase : public zr::test::ReportBaseFixture {
protected:
    // One error and one information report, made on the main thread.
    void Report_Both() {
        seen.clear();
        zrObjectManager::Error_Log("base check");
        zrObjectManager::Url_Log("base check");
    }
};

TEST_F(ObjectManagerReportBase, BaseIsTheProfilesAddressSet) {
    struct Case {
        bool bTrial, bTest;
        const char* base;
    } cases[] = {
        {false, false, "http://region1.test/log/"},  // the region answers 1
        {false, true, "http://test-set.test/log/"}, {true, false, "http://trial-set.test/log/"},
        {true, true, "http://trial-set.test/log/"},  // trial wins over test
        {false, false, "http://region1.test/log/"},  // and back again
    };
    zrProfile* p = om->Get_Profile();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("trial=") + (c.bTrial ? "1" : "0") + " test=" + (c.bTest ? "1" : "0"));
        p->Set_TrialServer(c.bTrial);
        p->Set_TestServer(c.bTest);
        Report_Both();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].rfind(std::string(c.base) + "error?type=2&", 0), 0u) << seen[0];
        EXPECT_EQ(seen[1].rfind(std::string(c.base) + "error?type=1&", 0), 0u) << seen[1];
    }
}

TEST_F(ObjectManagerReportBase, SetLogUrlOverridesTheAddressSetUntilCleared) {
    om->Get_Profile()->Set_TestServer(true);
    om->Set_LogUrl("http://127.0.0.1:9/");
    Report_Both();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].rfind("http://127.0.0.1:9/error?type=2&", 0), 0u) << seen[0];
    om->Set_LogUrl("");
    Report_Both();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].rfind("http://test-set.test/log/error?", 0), 0u) << seen[0];
}

TEST_F(ObjectManagerReportBase, SipIsTheStartManagersHost) {
    struct Case {
        const char* host;  // null: as the start manager was made
        const char* sip;   // as it appears in the address
    } cases[] = {
        {nullptr, "default-host.test"},
        {"10.20.30.40", "10.20.30.40"},
        {"game-7.example.test", "game-7.example.test"},
        {"fe80::1%eth0", "fe80%3A%3A1%25eth0"},  // encoded as a query value
    };
    zrStartManager* sm = om->Get_StartManager();
    ASSERT_NE(sm, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sip);
        if (c.host) sm->Set_Host(c.host, 7001);
        Report_Both();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(Query_Value(seen[0], "sip"), c.sip);
        EXPECT_EQ(Query_Value(seen[1], "sip"), c.sip);
    }
}

TEST_F(ObjectManagerReportBase, WithoutAStartManagerSipIsTheDefaultHost) {
    om->Get_StartManager()->Set_Host("10.9.9.9", 7001);
    om->Replace_Manager(zrObjectManager::SLOT_Start, std::make_unique<zrIManager>());
    ASSERT_EQ(om->Get_StartManager(), nullptr);
    Report_Both();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(Query_Value(seen[0], "sip"), "default-host.test");
}

}  // namespace
