// The local game server's race timeline on loopback: what it sends and when it
// starts, and a server race in the client that follows it over TCP and both
// relay nodes, from the node login to the result request at release.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

#include "core/CommonForms.h"
#include "core/zrFileManager.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "platform/io/Socket.h"
#include "race/zrAiBoid.h"
#include "race/zrAiFlock.h"
#include "race/zrAiManager.h"
#include "race/zrControlManager.h"
#include "race/zrFormRaceResult.h"
#include "race/zrFormRaceViewer.h"
#include "race/zrMapManager.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "stable/zrCharManager.h"
#include "tests/core/MainBootFixture.h"
#include "tests/race/RefusedRace.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/Eventually.h"
#include "tests/support/WireRead.h"
#include "tools/content/ContentGen.h"
#include "tools/server/LocalServer.h"
#include "tools/server/RaceTimeline.h"

namespace {

using zrtools::Message;

TEST(RaceTimeline, PayloadOfSimpleRunners) {
    zrtools::RaceTimelineOptions o;
    o.runners = 8;
    o.path = {{0, 0}, {10, 0}, {10, 10}};
    const std::string p = zrtools::RaceTimeline::runnerPayload(o, 24);
    ASSERT_EQ(p.size(), 16u * 8 + 12);
    int32_t fps;
    float d0, x1, y1;
    std::memcpy(&fps, p.data(), 4);
    std::memcpy(&d0, p.data() + 8, 4);
    std::memcpy(&x1, p.data() + 12 + 16 + 8, 4);
    std::memcpy(&y1, p.data() + 12 + 16 + 12, 4);
    EXPECT_EQ(fps, 12);
    EXPECT_FLOAT_EQ(d0, 12);  // 0.5 m a step
    // Runner 1: 11.76 m along the line (past the corner), 1 m to its left.
    EXPECT_NEAR(x1, 10 - 1, 1e-4);
    EXPECT_NEAR(y1, 1.76f, 1e-4);
}

TEST(RaceTimeline, StartsAtTheNodeLoginAndSendsEverywhere) {
    zrtools::LocalServer local;
    ASSERT_TRUE(local.start());
    plat::TcpSocket tcp;
    ASSERT_TRUE(tcp.connect("127.0.0.1", local.tcp.port(), 2000));
    ASSERT_TRUE(local.tcp.waitForConnections(1));
    zrtools::RaceTimeline race(local);
    zrtools::RaceTimelineOptions o;
    o.raceNo = 31, o.runners = 3, o.startDelayMs = 5, o.intervalMs = 1, o.exitDelayMs = 5;
    o.totalDistance = 30, o.speeds = {0.5f, 0.4f, 0.6f};
    race.setOptions(o);
    race.attach();
    plat::UdpSocket u1, u2;
    ASSERT_TRUE(u1.connect("127.0.0.1", local.node1.port()));
    ASSERT_TRUE(u2.connect("127.0.0.1", local.node2.port()));
    const std::string other = zrtools::encode({.type = 1051, .da1 = 30});
    const std::string login = zrtools::encode({.type = 1051, .da1 = 31});
    u1.send(other.data(), other.size());
    ASSERT_TRUE(local.node1.waitForDatagrams(1));
    EXPECT_FALSE(race.started());
    u2.send(login.data(), login.size());
    ASSERT_TRUE(local.node2.waitForDatagrams(1));
    u1.send(login.data(), login.size());
    ASSERT_TRUE(race.waitFinished(10000));
    EXPECT_FALSE(race.start());  // once

    // TCP: 901, 902, the packets with a running count, a 904 per place in order, 999.
    std::vector<Message> got;
    ASSERT_TRUE(zr::test::ReadWireUntil(tcp, 999, got, 10));
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0].type, 901);
    EXPECT_EQ(got[1].type, 902);
    std::vector<int> places;
    uint16_t count = 0;
    for (const Message& m : got) {
        EXPECT_EQ(m.da1, 31);
        if (m.type == 1012) {
            EXPECT_EQ(m.count, count++);
        }
        if (m.type == 904) places.push_back(std::stoi(m.payload.substr(m.payload.find("index") + 7)));
    }
    EXPECT_EQ(count, race.packetsSent());
    EXPECT_EQ(places, (std::vector<int>{2, 0, 1}));
    // It keeps the places it sent, in order (what the world's result is made of).
    std::vector<int> kept;
    for (const auto& p : race.places()) kept.push_back(p.slot);
    EXPECT_EQ(kept, places);
    // Each relay node sent every packet to its login's sender (UDP may drop; loopback does not).
    for (auto* u : {&u1, &u2}) {
        std::vector<Message> seen;
        EXPECT_TRUE(plat::test::Eventually(
            [&] {
                zr::test::DrainWire(*u, seen);
                return size_t(std::count_if(seen.begin(), seen.end(), [](const Message& m) {
                           return m.type == 1012;
                       })) == race.packetsSent();
            },
            10));
    }
}

// The rider's messages by packet: the abilities once, the gauges and speeds each
// fourth packet, the contacts once with the fifth, all for the rider's slot.
TEST(RaceTimeline, RiderMessagesAlongTheRace) {
    zrtools::RaceTimelineOptions o;
    o.raceNo = 31, o.runners = 4, o.riderSlot = 3, o.speeds = {0.5f, 0.4f, 0.6f, 0.3f};
    o.charIds = {1001, 1002, 1003, 501};
    const struct {
        int64_t packet;
        std::vector<uint16_t> types;
    } cases[] = {
        {0, {909, 1017, 1023}}, {1, {}}, {3, {}}, {4, {1017, 1023, 1002, 1020, 1018, 1019}},
        {8, {1017, 1023}},
    };
    for (const auto& c : cases) {
        std::vector<uint16_t> types;
        for (const Message& m : zrtools::RaceTimeline::riderMessages(o, c.packet)) {
            types.push_back(m.type);
            if (m.type == 909 || m.type == 1017) {
                EXPECT_EQ(m.data, 3) << m.type;
            }
            if (m.type == 1002) {  // the first two other hosts
                EXPECT_EQ(m.da1, 1001);
            }
            if (m.type == 1020) {
                EXPECT_EQ(m.da1, 1002);
            }
            if (m.type == 1018) {  // the rider's next slots
                EXPECT_EQ(m.payload, R"({"hit":[1,0,0,0]})");
            }
            if (m.type == 1019) {
                EXPECT_EQ(m.payload, R"({"push":[0,1,0,0]})");
            }
            if (m.type == 1023) {
                EXPECT_NE(m.payload.find(R"("s":[25.0)"), std::string::npos) << m.payload;
            }
        }
        EXPECT_EQ(types, c.types) << "packet " << c.packet;
    }
    o.riderSlot = -1;
    EXPECT_TRUE(zrtools::RaceTimeline::riderMessages(o, 0).empty());
    o.riderSlot = 4;  // past the runners
    EXPECT_TRUE(zrtools::RaceTimeline::riderMessages(o, 0).empty());
}

// The local server with a connected game line and a socket to its first relay node.
struct TimelineWire {
    zrtools::LocalServer local;
    plat::TcpSocket tcp;
    plat::UdpSocket u1;
    void open() {
        ASSERT_TRUE(local.start());
        ASSERT_TRUE(tcp.connect("127.0.0.1", local.tcp.port(), 2000));
        ASSERT_TRUE(local.tcp.waitForConnections(1));
        ASSERT_TRUE(u1.connect("127.0.0.1", local.node1.port()));
    }
};

// With a rider the abilities follow the first packet on TCP only, and the finish
// comes between the last place and the exit.
TEST(RaceTimeline, RiderAndFinishOnTheWire) {
    TimelineWire w;
    ASSERT_NO_FATAL_FAILURE(w.open());
    auto& [local, tcp, u1] = w;
    zrtools::RaceTimeline race(local);
    zrtools::RaceTimelineOptions o;
    o.raceNo = 32, o.runners = 2, o.startDelayMs = 5, o.intervalMs = 1, o.exitDelayMs = 5;
    o.totalDistance = 30, o.speeds = {0.5f, 0.4f}, o.riderSlot = 1;
    race.setOptions(o);
    race.attach();
    const std::string login = zrtools::encode({.type = 1051, .da1 = 32});
    u1.send(login.data(), login.size());
    ASSERT_TRUE(race.waitFinished(10000));
    std::vector<Message> got;
    ASSERT_TRUE(zr::test::ReadWireUntil(tcp, 999, got, 10));
    std::vector<uint16_t> types;
    for (const Message& m : got)
        if (m.type != 1012 && m.type != 1017 && m.type != 1023 && m.type != 1018 && m.type != 1019)
            types.push_back(m.type);
    EXPECT_EQ(types, (std::vector<uint16_t>{901, 902, 909, 904, 904, 903, 999}));
    const auto first = std::find_if(got.begin(), got.end(), [](const Message& m) { return m.type == 1012; });
    ASSERT_NE(first, got.end());
    ASSERT_NE(first + 1, got.end());
    EXPECT_EQ(first[1].type, 909);
    std::vector<Message> seen;
    EXPECT_TRUE(plat::test::Eventually(
        [&] {
            zr::test::DrainWire(u1, seen);
            return std::any_of(seen.begin(), seen.end(), [](const Message& m) { return m.type == 999; });
        },
        10));
    for (const Message& m : seen) EXPECT_TRUE(m.type != 909 && (m.type < 1017 || m.type > 1023)) << m.type;
}

// A node login after the start: the rider is told how long the race has run (913),
// anyone else that it runs (914), each once; before the start a login only starts it.
TEST(RaceTimeline, LateLoginsGetTheStartOnce) {
    TimelineWire w;
    ASSERT_NO_FATAL_FAILURE(w.open());
    auto& [local, tcp, u1] = w;
    zrtools::RaceTimeline race(local);
    zrtools::RaceTimelineOptions o;
    o.raceNo = 33, o.runners = 2, o.startDelayMs = 5, o.intervalMs = 20, o.exitDelayMs = 5;
    o.totalDistance = 30, o.speeds = {0.05f, 0.05f}, o.riderSlot = 1, o.charIds = {1001, 70501};
    race.setOptions(o);
    race.attach();
    auto login = [&](int32_t charId) {
        const std::string d = zrtools::encode(
            {.type = 1051, .data = uint16_t(uint32_t(charId) >> 16), .da1 = 33, .count = uint16_t(charId)});
        u1.send(d.data(), d.size());
    };
    std::string bytes;
    std::vector<Message> got;
    auto until = [&](uint16_t type) {
        return plat::test::Eventually(
            [&] {
                got = zr::test::DrainWire(tcp, bytes);
                return std::any_of(got.begin(), got.end(), [&](const Message& m) { return m.type == type; });
            },
            10);
    };
    login(1001);
    ASSERT_TRUE(until(902));
    login(70501);  // the rider, twice (both nodes)
    login(70501);
    login(1001);  // a spectator now
    ASSERT_TRUE(until(914));
    ASSERT_TRUE(race.waitFinished(10000));
    ASSERT_TRUE(until(999));
    std::vector<Message> late;
    for (const Message& m : got)
        if (m.type == 913 || m.type == 914) late.push_back(m);
    ASSERT_EQ(late.size(), 2u);
    EXPECT_EQ(late[0].type, 913);
    EXPECT_GE(late[0].da1, 0);
    EXPECT_LT(late[0].da1, 10000);
    EXPECT_EQ(late[1].type, 914);
    EXPECT_EQ(late[1].da1, 33);
}

TEST(RaceTimeline, FollowsALayoutOfTheCatalogueOnly) {
    const std::string assets = plat::test::repoRoot() + "/assets";
    zrtools::RaceTimelineOptions o;
    std::string why;
    ASSERT_TRUE(zrtools::RaceTimeline::followLayout(o, assets, 2, 8, &why)) << why;
    EXPECT_EQ(o.totalDistance, 2400);
    ASSERT_GT(o.path.size(), 2u);
    ASSERT_EQ(o.pathDistances.size(), o.path.size());
    EXPECT_TRUE(std::is_sorted(o.pathDistances.begin(), o.pathDistances.end()));
    const auto before = o;
    for (const auto& [where, map, way] : {std::tuple{assets, 1, 4}, std::tuple{assets + "/none", 1, 5}}) {
        EXPECT_FALSE(zrtools::RaceTimeline::followLayout(o, where, map, way, &why)) << map << " " << way;
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(o.path, before.path) << "unchanged";
        EXPECT_EQ(o.totalDistance, before.totalDistance);
    }
}

class ServerRace : public zr::test::MainBootFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Boot_Main());
        ASSERT_TRUE(local.start());
        sock = om->Get_SocketManager();
        sock->Set_Host("127.0.0.1", local.tcp.port());
        sock->Set_Nodes("127.0.0.1", local.node1.port(), "127.0.0.1", local.node2.port());
        ASSERT_TRUE(sock->Connect());
        race = om->Get_RaceManager();
        ASSERT_TRUE(zr::test::Load_PathInfo(*om));
        h->build(
            "node StartingGate pos=0,0,10\n  +animator controller=\"Base Layer:closed,open/1@start\"\n"
            "node Runner tag=ModelSet pos=2,0,10\n  node horse\n");
    }
    // The read thread's steps, run here: the test stands in for the read thread.
    bool Pump(const std::function<bool()>& pred) {
        sock->Thread_Receive();
        sock->Thread_UDP();
        return pred();
    }
    void TearDown() override {
        timeline.stop();
        if (sock) sock->Abort();
        local.stop();
        MainBootFixture::TearDown();
    }
    zr::test::ErrorLines errors;
    zrtools::LocalServer local;
    zrtools::RaceTimeline timeline{local};
    zrSocketManager* sock = nullptr;
    zrRaceManager* race = nullptr;
};

TEST_F(ServerRace, FollowsTheTimelineOverTcpAndBothNodes) {
    // Settings 50 switch the relay nodes on.
    local.tcp.send({.type = 50, .payload = R"({"node_enable":1})"});
    ASSERT_TRUE(h->settle([&] { return Pump([&] { return om->Get_Setting()->iNodeEnable.load() == 1; }); },
                          plat::test::kRealWorkSec));

    auto r = std::make_shared<zrRaceData>();
    r->RaceInfo->iRaceNo = 77;
    r->RaceInfo->bClServer = false;
    r->RaceInfo->iSignMax = 12;
    r->RaceInfo->iMapNo = 1;
    r->RaceInfo->iWayNo = 5;
    for (int k = 0; k < 12; ++k) r->HostData[size_t(k)].iHostID = 1001 + k;
    race->Set_RaceData(r);
    race->Set_RaceLoc(0);

    // Simple runners along the strip's centre line, the player's runner first.
    zrtools::RaceTimelineOptions o;
    o.raceNo = 77, o.startDelayMs = 50, o.intervalMs = 2, o.exitDelayMs = 50;
    std::string why;
    ASSERT_TRUE(zrtools::RaceTimeline::followLayout(o, plat::test::repoRoot() + "/assets", 1, 5, &why))
        << why;
    EXPECT_EQ(o.totalDistance, 1200);
    o.speeds = {0.6f};
    timeline.setOptions(o);
    timeline.attach();

    om->Set_Mode(3);
    race->Create_Map();  // sends the node login to both nodes
    ASSERT_TRUE(h->settle([&] { return timeline.started(); }, plat::test::kRealWorkSec));
    ASSERT_TRUE(timeline.waitFinished(int(plat::test::kRealWorkSec * 1000)));
    // Every message is in; the race ran its course in no game time at all.
    ASSERT_TRUE(h->settle([&] { return Pump([&] { return race->Get_RaceData()->ResTime[11] != 0; }); },
                          plat::test::kRealWorkSec));
    auto* c = race->Get_ControlManager();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->Get_Started());
    EXPECT_EQ(c->Get_Count(), int32_t(timeline.packetsSent()) - 1);
    EXPECT_FALSE(errors.has("pos count error"));
    EXPECT_EQ(race->Get_RaceData()->ResLoc[0], 0);  // the fastest runner won
    // The player's finish shows in the flock, then 5 s of game time to the exit.
    ASSERT_TRUE(h->runUntil([&] { return Pump([&] { return c->Get_EndTick() != 0; }); }, 300));
    ASSERT_TRUE(h->runUntil([&] { return race->Get_Result() || om->Get_Mode() != 3; }, 400));
    ASSERT_TRUE(h->roadUntil([&] { return om->Get_Mode() == 2; }, h->framesFor(30)));
    sock->Thread_Flush(false);
    EXPECT_TRUE(local.tcp.waitUntil(
        [](const std::vector<zrtools::Received>& got) {
            for (const auto& m : got)
                if (m.message.type == 524 && m.message.da1 == 77) return true;
            return false;
        },
        int(plat::test::kRealWorkSec * 1000)));
    size_t logins = 0;
    for (auto* n : {&local.node1, &local.node2})
        for (const auto& d : n->received())
            for (const auto& m : d.messages) logins += m.type == 1051 && m.da1 == 77;
    EXPECT_EQ(logins, 2u);
}

// Every position packet is cut to 100 bytes and refused, so no runner ever
// moves; the server's places still come, and once the places that end the race
// are in (the player's own; a spectator's first four), the race ends within a
// bound of game time and is left, ridden or watched alike; short of them, it
// stays.
struct EndCase {
    const char* name;
    bool bViewer;
    int32_t iRaceLoc;
    std::vector<int> places;  // slot of the runner the server places at 0, 1, ...
    const char* stLine;       // the line of the end by the bound; null: no end
    friend void PrintTo(const EndCase& k, std::ostream* os) { *os << k.name; }
};
class RefusedPositions : public ServerRace, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RefusedPositions, StillEndTheRaceOnTheServersPlaces) {
    const EndCase& k = GetParam();
    auto r = zr::test::Server_Race(78);
    race->Set_RaceData(r);
    race->Set_Viewer(k.bViewer);
    race->Set_RaceLoc(k.iRaceLoc);
    timeline.setOptions(zr::test::Refused_Positions(78, k.places));

    om->Set_Mode(3);
    race->Create_Map();
    auto* c = race->Get_ControlManager();
    auto* m = race->Get_MapManager();
    ASSERT_TRUE(c && m);
    const float x0 = c->Get_AiManager()->Get_Boid(4)->Get_PosX();
    ASSERT_TRUE(timeline.start());
    ASSERT_TRUE(timeline.waitFinished(20000));
    // Every message is in, in no game time.
    const size_t last = k.places.size() - 1;
    ASSERT_TRUE(h->settle([&] { return Pump([&] { return r->ResTime[last] != 0; }); }, 10));
    const int64_t t0 = om->Get_TickCount();
    EXPECT_TRUE(c->Get_Started());
    EXPECT_TRUE(errors.has("RaceNo=78 pos length=100 error"));
    EXPECT_EQ(r->ResLoc[last], k.places[last]);
    EXPECT_EQ(c->Get_EndTick(), 0);

    if (!k.stLine) {
        // Twice the bound of game time: the race waits on, as nobody finished.
        h->advance(2 * zrControlManager::RESULT_END_MS);
        EXPECT_EQ(c->Get_EndTick(), 0);
        EXPECT_EQ(om->Get_Mode(), 3);
        return;
    }
    // Game time: the field stands, the bound passes, the race ends as a finish.
    ASSERT_TRUE(h->runUntil([&] { return c->Get_EndTick() != 0; }, h->framesFor(10)));
    const int64_t ended = c->Get_EndTick();
    EXPECT_GT(ended - t0, zrControlManager::RESULT_END_MS);
    EXPECT_LE(ended - t0, zrControlManager::RESULT_END_MS + 100);
    EXPECT_EQ(c->Get_AiManager()->Get_Boid(4)->Get_PosX(), x0) << "no packet moved the runner";
    EXPECT_TRUE(c->Get_AiManager()->Get_AiFlock()->Get_RankList().empty()) << "nobody finished";
    EXPECT_TRUE(errors.has(k.stLine));
    ASSERT_TRUE(h->runUntil([&] { return om->Get_Mode() != 3; }, h->framesFor(10)));
    EXPECT_TRUE(race->Get_Result());
    EXPECT_LE(om->Get_TickCount() - ended, zrControlManager::EXIT_MS + 100);
    ASSERT_TRUE(h->roadUntil([&] { return om->Get_Mode() == 2; }, h->framesFor(30)));
    sock->Thread_Flush(false);
    EXPECT_TRUE(local.tcp.waitUntil(
        [](const std::vector<zrtools::Received>& got) {
            for (const auto& msg : got)
                if (msg.message.type == 524 && msg.message.da1 == 78) return true;
            return false;
        },
        5000));
}

INSTANTIATE_TEST_SUITE_P(
    ServerRace, RefusedPositions,
    ::testing::Values(
        EndCase{"ridden",
                false,
                4,
                {3, 1, 4, 0, 2, 5, 6, 7, 8, 9, 10, 11},
                "Own result without a finish: race ends"},
        EndCase{"ridden_own_place_missing", false, 4, {3, 1}, nullptr},
        EndCase{"watched", true, 0, {3, 1, 4, 0}, "Places without four finishers: watched race ends"},
        EndCase{"watched_three_places", true, 0, {3, 1, 4}, nullptr}),
    [](const ::testing::TestParamInfo<EndCase>& i) { return std::string(i.param.name); });

// A spectator follows the same timeline: 901 closes the wait and opens the
// spectator start, 902 starts the race, the packets move the field, so the
// spectator display lists the leaders, the result rows come from the 904s once
// four have finished, and the exit button leaves with 908.
TEST_F(ServerRace, SpectatorWatchesTheTimelineToTheResult) {
    auto r = std::make_shared<zrRaceData>();
    r->RaceInfo->iRaceNo = 79;
    r->RaceInfo->bClServer = false;
    r->RaceInfo->iSignMax = 12;
    r->RaceInfo->iMapNo = 1;
    r->RaceInfo->iWayNo = 5;
    for (int k = 0; k < 12; ++k) {
        r->HostData[size_t(k)].iHostID = 1001 + k;
        r->HorseData[size_t(k)].stHorseName = "Horse " + std::to_string(k + 1);
    }
    race->Set_RaceData(r);
    race->Set_Viewer(true);
    race->Set_RaceLoc(0);

    zrtools::RaceTimelineOptions o;
    o.raceNo = 79, o.startDelayMs = 50, o.intervalMs = 2, o.exitDelayMs = 50;
    std::string why;
    ASSERT_TRUE(zrtools::RaceTimeline::followLayout(o, plat::test::repoRoot() + "/assets", 1, 5, &why))
        << why;
    timeline.setOptions(o);

    om->Set_Mode(3);
    race->Create_Map();
    auto* m = race->Get_MapManager();
    ASSERT_NE(m, nullptr);
    auto* viewer = dynamic_cast<zrFormRaceViewer*>(m->Get_Form(Common::ZR_FORM_RACE_VIEWER));
    auto* result = dynamic_cast<zrFormRaceResult*>(m->Get_Form(Common::ZR_FORM_RACE_RESULT));
    ASSERT_TRUE(viewer && result);
    ASSERT_TRUE(timeline.start());
    ASSERT_TRUE(timeline.waitFinished(20000));
    ASSERT_TRUE(h->settle([&] { return Pump([&] { return r->ResTime[11] != 0; }); }, 10));
    auto* c = race->Get_ControlManager();
    EXPECT_TRUE(c->Get_Started()) << "902 started the race";
    EXPECT_FALSE(viewer->Get_SkipTime());
    // Every place came from the server: the rows by place, no own bar for a spectator.
    ASSERT_EQ(result->Get_Rows().size(), 12u);
    EXPECT_EQ(result->Get_Rows()[0].stBadge, "num_1");
    EXPECT_EQ(result->Get_Rows()[0].stName, "Horse 1");
    for (const auto& row : result->Get_Rows()) EXPECT_FALSE(row.bOwn);
    // Game time: the field glides to its last positions and the display ranks
    // it: the first five finishers of the flock, in order.
    zrAiFlock* f = c->Get_AiManager()->Get_AiFlock();
    ASSERT_NE(f, nullptr);
    auto first5 = [&] {
        const auto& rank = f->Get_RankList();
        return std::vector<int32_t>(rank.begin(),
                                    rank.begin() + std::ptrdiff_t(std::min<size_t>(rank.size(), 5)));
    };
    ASSERT_TRUE(h->runUntil(
        [&] {
            EXPECT_EQ(race->Get_MapManager(), m) << "still in the race";
            return race->Get_MapManager() == m && first5().size() == 5 && viewer->Get_Top() == first5();
        },
        600));
    EXPECT_TRUE(viewer->Get_Last400());
    ASSERT_TRUE(h->runUntil([&] { return c->Get_EndTick() != 0; }, 600)) << "four finished: the result";
    bool bSound = false;
    EXPECT_TRUE(race->On_ButtonClick(nullptr, 30001, bSound));
    EXPECT_EQ(om->Get_Mode(), 99);
    sock->Thread_Flush(false);
    EXPECT_TRUE(local.tcp.waitUntil(
        [](const std::vector<zrtools::Received>& got) {
            for (const auto& msg : got)
                if (msg.message.type == 908) return true;
            return false;
        },
        5000));
}

}  // namespace
