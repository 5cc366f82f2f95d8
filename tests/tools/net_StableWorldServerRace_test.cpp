// The stable world's result of a race the server plays on loopback: 524 and 886 of
// such a race answered with the places the timeline sent and the race's runners, "not
// over" before its first place, and a race the server does not play left to the others.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "platform/io/Socket.h"
#include "tests/support/WireRead.h"
#include "tools/server/LocalServer.h"
#include "tools/server/RaceTimeline.h"
#include "tools/server/ServerRacePart.h"
#include "tools/server/StableWorld.h"

namespace {

using zrtools::Message;

// The last message of the answer to m, up to the first of type until.
Message Ask(plat::TcpSocket& tcp, const Message& m, uint16_t until) {
    std::vector<Message> got;
    const std::string wire = zrtools::encode(m);
    EXPECT_TRUE(tcp.writeAll(wire.data(), wire.size()));
    EXPECT_TRUE(zr::test::ReadWireUntil(tcp, until, got, 10)) << "no " << until << " after " << m.type;
    return got.empty() ? Message{} : got.back();
}

// The default world on a local server, a client line to it and a timeline on the server.
struct StableWorldServerRace : ::testing::Test {
    zrtools::StableWorld world;
    zrtools::LocalServer local;
    plat::TcpSocket tcp;
    zrtools::RaceTimeline race{local};
    zrtools::RaceTimelineOptions o;

    void SetUp() override {
        ASSERT_TRUE(world.load(zrtools::StableWorld::defaultWorld()));
        ASSERT_TRUE(local.start());
        world.attach(local.tcp);
        ASSERT_TRUE(tcp.connect("127.0.0.1", local.tcp.port(), 2000));
        ASSERT_TRUE(local.tcp.waitForConnections(1));
    }
    void TearDown() override {
        tcp.close();
        race.stop();
        local.stop();
    }
};

TEST_F(StableWorldServerRace, TheResultIsThePlacesTheTimelineSent) {
    o.raceNo = 70001, o.runners = 3, o.startDelayMs = 5, o.intervalMs = 1, o.exitDelayMs = 5, o.nodes = false;
    o.totalDistance = 30, o.speeds = {0.5f, 0.4f, 0.6f};
    race.setOptions(o);
    const plat::Json runners = {{"r_host", {{{"char_id", 1001}, {"name", "Host 1"}}}},
                                {"r_horse", {{{"id", 5001}, {"horse_name", "Runner 1"}}}}};
    world.serverRace().play(70001, runners, [this] { return race.places(); });

    // Before the start: not over, for either kind.
    const struct {
        uint16_t ask, reply;
        int type;
    } kinds[] = {{524, 525, 0}, {886, 887, 1}};
    for (auto k : kinds) EXPECT_EQ(Ask(tcp, {.type = k.ask, .da1 = 70001}, k.reply).da1, 4) << k.ask;

    ASSERT_TRUE(race.start());
    ASSERT_TRUE(race.waitFinished(10000));
    std::vector<Message> stream;
    ASSERT_TRUE(zr::test::ReadWireUntil(tcp, 999, stream, 10));
    std::vector<int> loc, time;
    for (const Message& m : stream)
        if (m.type == 904) {
            const auto j = plat::parseJson(m.payload);
            ASSERT_TRUE(j) << m.payload;
            loc.push_back((*j)["index"].get<int>());
            time.push_back((*j)["time"].get<int>());
        }
    ASSERT_EQ(loc.size(), 3u);
    // The first decided result counts the race in the player's races run (9 after the 525),
    // once, and the late result a result form's report brings (911) does not: the item list
    // after them is the marker that no other count came.
    std::vector<Message> got;
    const std::string twice = zrtools::encode({.type = 8005, .data = 2500, .da1 = 70001}) +
                              zrtools::encode({.type = 524, .da1 = 70001}) +
                              zrtools::encode({.type = 524, .da1 = 70001}) + zrtools::encode({.type = 7});
    ASSERT_TRUE(tcp.writeAll(twice.data(), twice.size()));
    ASSERT_TRUE(zr::test::ReadWireUntil(tcp, 8, got, 10));
    std::vector<uint16_t> types;
    for (const Message& m : got) types.push_back(m.type);
    EXPECT_EQ(types, (std::vector<uint16_t>{911, 525, 9, 525, 8}));
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[2].payload, R"({"num_zr":1})");
    EXPECT_EQ(world.with([](zrtools::Record& r) { return zrtools::Record::integer(r.player, "num_zr"); }), 1);
    loc.resize(12, 0);
    time.resize(12, 0);
    for (auto k : kinds) {
        const Message m = Ask(tcp, {.type = k.ask, .da1 = 70001}, k.reply);
        EXPECT_EQ(m.da1, 0) << k.ask;
        const auto rec = plat::parseJson(m.payload);
        ASSERT_TRUE(rec && rec->is_object()) << m.payload;
        EXPECT_EQ((*rec)["type"], k.type);
        EXPECT_EQ((*rec)["res_loc"].get<std::vector<int>>(), loc);
        EXPECT_EQ((*rec)["res_time"].get<std::vector<int>>(), time);
        EXPECT_EQ((*rec)["rec_time"], time[0]);
        EXPECT_EQ((*rec)["r_host"], runners["r_host"]);
        EXPECT_EQ((*rec)["r_horse"], runners["r_horse"]);
    }
    // A race the server does not play, and one it forgot: no part holds them.
    world.serverRace().play(70001, {}, nullptr);
    for (int32_t no : {70001, 70009}) EXPECT_EQ(Ask(tcp, {.type = 524, .da1 = no}, 525).da1, 5) << no;
}

// A relogin from inside the race the server plays: 65 says whether the race can be followed
// again (0 before a place is decided, 1 after); a relogin from elsewhere, or from a race the
// server does not play, gets the 4 alone (the item list after it is the marker).
TEST_F(StableWorldServerRace, ARaceReloginSaysWhetherTheRaceGoesOn) {
    o.raceNo = 70001, o.runners = 2, o.startDelayMs = 5, o.intervalMs = 1, o.exitDelayMs = 5, o.nodes = false;
    o.totalDistance = 20, o.speeds = {0.5f, 0.4f};
    race.setOptions(o);
    world.serverRace().play(70001, plat::Json::object(), [this] { return race.places(); });

    // The types of the answer to a relogin with the given JSON, up to the item list after it.
    auto relogin = [this](const std::string& json) {
        std::vector<Message> got;
        const std::string wire = zrtools::encode({.type = 3, .data = 85, .da1 = 3, .payload = json}) +
                                 zrtools::encode({.type = 7});
        EXPECT_TRUE(tcp.writeAll(wire.data(), wire.size()));
        EXPECT_TRUE(zr::test::ReadWireUntil(tcp, 8, got, 10)) << json;
        std::vector<std::pair<uint16_t, int32_t>> types;
        for (const Message& m : got)
            if (m.type == 4 || m.type == 65 || m.type == 8) types.push_back({m.type, m.da1});
        return types;
    };
    using Seen = std::vector<std::pair<uint16_t, int32_t>>;
    const std::string inRace =
        R"({"DeviceKey":"k","DeviceModel":"m","login_tag":1,"ver":"7.0.9","race_no":70001})";
    EXPECT_EQ(relogin(inRace), (Seen{{4, 0}, {65, 0}, {8, 0}})) << "the race goes on";
    EXPECT_EQ(relogin(R"({"DeviceKey":"k","login_tag":1})"), (Seen{{4, 0}, {8, 0}})) << "outside a race";
    EXPECT_EQ(relogin(R"({"login_tag":1,"race_no":70009})"), (Seen{{4, 0}, {8, 0}}))
        << "not the server's race";
    EXPECT_EQ(relogin("not json"), (Seen{{4, 0}, {8, 0}}));

    ASSERT_TRUE(race.start());
    ASSERT_TRUE(race.waitFinished(10000));
    std::vector<Message> stream;
    ASSERT_TRUE(zr::test::ReadWireUntil(tcp, 999, stream, 10));
    EXPECT_EQ(relogin(inRace), (Seen{{4, 0}, {65, zrtools::ServerRacePart::kRaceOver}, {8, 0}}))
        << "its places are decided: the client leaves for the result";
}

}  // namespace
