// A race entered from a race file, the way the script command does it: the
// course loads, the race scene is built once in the race mode, a forced exit
// returns to the interface, and the server's log holds the leave and the
// result requests in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/zrRaceEntry.h"
#include "core/CommonMessages.h"
#include "core/zrServerManager.h"
#include "core/zrSocketManager.h"
#include "platform/ui/UiKinds.h"
#include "race/zrMapManager.h"
#include "race/zrRaceManager.h"
#include "stable/zrCharManager.h"
#include "tests/core/MainBootFixture.h"
#include "tests/support/ErrorLines.h"
#include "tools/content/ContentGen.h"
#include "tools/server/GameServer.h"
#include "tools/server/StableWorld.h"

namespace {

class RaceEntry : public zr::test::MainBootFixture {
protected:
    void SetUp() override {
        plat::uiRegisterKinds();  // the course scenes hold the race forms' panels
        ASSERT_NO_FATAL_FAILURE(Boot_Main());
        ASSERT_TRUE(srv.start());
        sock = om->Get_SocketManager();
        sock->Set_Host("127.0.0.1", srv.port());
        ASSERT_TRUE(sock->Connect());
    }
    void TearDown() override {
        sock->Abort();
        srv.stop();
        MainBootFixture::TearDown();
    }
    zrtools::GameServer srv;
    zrSocketManager* sock = nullptr;
};

TEST_F(RaceEntry, ServerRaceFromItsFileThroughTheCourseAndBack) {
    std::string why;
    ASSERT_TRUE(zrEnter_Race(*om, zrcontent::Race_File(true).dump(), false, why)) << why;
    auto* race = om->Get_RaceManager();
    EXPECT_EQ(race->Get_RaceNo(), 70001);
    EXPECT_TRUE(race->Is_ServerRace());
    ASSERT_TRUE(h->runUntil([&] { return om->Get_Mode() == 3 && race->Get_MapManager(); }));
    zrMapManager* m = race->Get_MapManager();
    EXPECT_EQ(m->Get_ModelSetCount(), 12u);
    h->frame(5);
    EXPECT_EQ(race->Get_MapManager(), m) << "built once";

    race->Set_Result(true);
    m->Race_Exit();
    EXPECT_EQ(om->Get_Mode(), 99);
    ASSERT_TRUE(h->runUntil([&] { return om->Get_Mode() == 2 && !race->Get_MapManager(); }));
    sock->Thread_Flush(false);
    ASSERT_TRUE(srv.waitForType(Common::ZRC_CHAR_ITEM).has_value());
    std::vector<uint16_t> types;
    for (auto& r : srv.received())
        if (r.message.type == 908 || r.message.type == 524 || r.message.type == 886 || r.message.type == 7)
            types.push_back(r.message.type);
    EXPECT_EQ(types, (std::vector<uint16_t>{908, 524, 7}));
}

TEST_F(RaceEntry, TheDefaultWorldsPlayerRidesGateZeroOfTheClientRace) {
    zr::test::ErrorLines errors;
    const auto world = plat::parseJson(zrtools::StableWorld::defaultWorld());
    ASSERT_TRUE(world && world->contains("char"));
    om->Get_CharManager()->Get_PData()->Set_Data((*world)["char"]);
    std::string why;
    auto* race = om->Get_RaceManager();
    race->Set_RaceLoc(7);
    ASSERT_TRUE(zrEnter_Race(*om, zrcontent::Race_File(false).dump(), false, why)) << why;
    EXPECT_EQ(race->Get_RaceLoc(), 0);
    EXPECT_FALSE(race->Is_ServerRace());
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST_F(RaceEntry, AheadMovesTheStartPastTheServersSecond) {
    // The file's own start second (0) is kept without ahead; ahead 5 starts the
    // race 5 s after the server's second, so the wait form has a countdown.
    std::string why;
    auto* race = om->Get_RaceManager();
    ASSERT_TRUE(zrEnter_Race(*om, zrcontent::Race_File(true).dump(), false, why)) << why;
    EXPECT_EQ(race->Get_RaceData()->RaceInfo->iStSec, 0);
    const int32_t now = om->Get_ServerManager()->Get_Second();
    ASSERT_TRUE(zrEnter_Race(*om, zrcontent::Race_File(true).dump(), false, why, 5)) << why;
    const int32_t st = race->Get_RaceData()->RaceInfo->iStSec;
    EXPECT_GE(st, now + 5);
    EXPECT_LE(st, om->Get_ServerManager()->Get_Second() + 5);
}

TEST_F(RaceEntry, FilesThatAreNoRaceAreRefused) {
    for (const char* bad : {"", "[1]", R"({"info":{}})", R"({"info":1,"data":{}})"}) {
        std::string why;
        EXPECT_FALSE(zrEnter_Race(*om, bad, false, why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    EXPECT_EQ(om->Get_RaceManager()->Get_RaceData(), nullptr);
}

}  // namespace
