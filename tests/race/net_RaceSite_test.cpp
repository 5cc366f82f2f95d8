// The frame-rate report of a race left on the course scene, on the local
// game server's log over loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/UiKinds.h"
#include "race/zrMapManager.h"
#include "race/zrRaceSite.h"
#include "tests/race/RaceSceneFixture.h"

namespace {

class RaceSiteReport : public zr::test::RaceSceneTest {
protected:
    void SetUp() override {
        plat::uiRegisterKinds();  // the course scenes hold the race forms' panels
        RaceSceneTest::SetUp();
    }
    void TearDown() override {
        RaceSceneTest::TearDown();
        srv.setLogger({});
    }
    // The server's log lines; its logger runs on its threads until it stops.
    std::mutex _mu;
    std::vector<std::string> _lines;
};

TEST_F(RaceSiteReport, LeavingSendsTheFrameRatesBeforeTheLeave) {
    srv.setLogger([this](const std::string& line) {
        std::lock_guard lk(_mu);
        _lines.push_back(line);
    });
    ASSERT_TRUE(h->boot("ShaTinCourse"));
    race->Set_RaceData(Make_Race(42, false));
    race->Set_RaceLoc(0);
    om->Set_Mode(3);
    race->Create_Map();
    auto* mm = race->Get_MapManager();
    ASSERT_NE(mm, nullptr);
    ASSERT_NE(mm->Get_RaceSite(), nullptr);
    h->advance(3000);  // 30 frames a second on game time
    mm->Race_Exit();
    sock->Thread_Flush(false);
    ASSERT_TRUE(srv.waitForType(908).has_value());
    std::vector<std::pair<uint16_t, std::string>> got;
    for (auto& r : srv.received())
        if (r.message.type == 915 || r.message.type == 908)
            got.push_back({r.message.type, r.message.payload});
    const std::string report = R"({"race_no":42,"min":30,"max":30,"avg":30,"lod":0})";
    ASSERT_EQ(got, (std::vector<std::pair<uint16_t, std::string>>{{915, report}, {908, ""}}));
    {
        std::lock_guard lk(_mu);
        EXPECT_NE(std::find(_lines.begin(), _lines.end(), "tcp: race fps " + report), _lines.end());
    }
    EXPECT_TRUE(h->runUntil([&] { return om->Get_Mode() == 2; }, 300)) << "the interface is back";
}

}  // namespace
