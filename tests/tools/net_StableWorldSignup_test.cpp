// The stable world's race entries on loopback: an entry and its refusals, the
// entered player's runner, results only once a race is over, watch requests
// and the prize table, and the looks of every runner a race record paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/DarePart.h"
#include "tools/server/RacesPart.h"

namespace {

using zrtools::Message;
using zrtools::RacesPart;

class StableWorldSignup : public ::testing::Test {
protected:
    void SetUp() override {
        Line.world.setClock([this] { return Now.load(); });
        ASSERT_NO_FATAL_FAILURE(Line.open());
        ASSERT_NO_FATAL_FAILURE(Line.ask({.type = 1}, 754));  // the login fixes the schedule
    }
    // The code of the single reply of type until.
    int32_t Code(const Message& m, uint16_t until) {
        const auto got = Line.ask(m, until);
        return got.empty() ? -1 : got.back().da1;
    }
    static constexpr int64_t kLogin = 1'800'000'000;
    std::atomic<int64_t> Now{kLogin};  // the world's clock, read on the server's thread
    zr::test::WorldLine Line;
};

TEST_F(StableWorldSignup, EntryRefusalsAndTheRunner) {
    const int32_t race = RacesPart::kSignupRace;
    const std::string entry = R"({"h_id":1,"j_no":0})";
    std::vector<Message> got;
    ASSERT_NO_FATAL_FAILURE(got = Line.ask({.type = 510, .da1 = race, .payload = entry}, 512));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, 511);
    EXPECT_EQ(got[0].da1, 0);
    EXPECT_EQ(got[1].da1, race);
    ASSERT_EQ(Line.world.races().signups().size(), 1u);
    EXPECT_EQ(Line.world.races().signups()[0].horse, 1);
    const struct {
        int32_t race;
        const char* text;
        int32_t code;
    } refused[] = {{race, R"({"h_id":1,"j_no":0})", 5},
                   {99, R"({"h_id":1,"j_no":0})", 5},
                   {1106, R"({"h_id":1})", 5},
                   {1106, "not json", 5}};
    for (auto& c : refused)
        EXPECT_EQ(Code({.type = 510, .da1 = c.race, .payload = c.text}, 511), c.code) << c.text;
    Line.world.races().setSignupRefusal(417);
    EXPECT_EQ(Code({.type = 510, .da1 = 1106, .payload = entry}, 511), 417);
    EXPECT_EQ(Line.world.races().signups().size(), 1u);

    // The entered player's runner follows the world's six, with the new count.
    ASSERT_NO_FATAL_FAILURE(got = Line.ask({.type = 505, .da1 = race}, 506));
    std::vector<Message> all = got;
    while (all.size() < 7) {
        ASSERT_TRUE(zr::test::ReadWireUntil(Line.tcp, 506, got, 5));
        all.insert(all.end(), got.begin(), got.end());
    }
    EXPECT_EQ(all[6].data, 6);
    auto mine = plat::parseJson(all[6].payload);
    ASSERT_TRUE(mine);
    EXPECT_EQ((*mine)["h_name"], "Blue Wind");
    EXPECT_EQ((*mine)["c_name"], "Rider");
    EXPECT_EQ((*mine)["sign"], 7);
}

TEST_F(StableWorldSignup, ResultsOnceOverWatchAndPrizes) {
    std::vector<Message> got;
    ASSERT_NO_FATAL_FAILURE(got = Line.ask({.type = 524, .da1 = 1000}, 525));
    EXPECT_EQ(got.back().da1, 0);
    auto rec = plat::parseJson(got.back().payload);
    ASSERT_TRUE(rec);
    EXPECT_EQ((*rec)["type"], 0);
    EXPECT_EQ((*rec)["res_loc"][0], 5);
    EXPECT_EQ((*rec)["res_time"][0], 83456);
    EXPECT_EQ((*rec)["res_time"][6], 0) << "six runners";
    EXPECT_EQ(Code({.type = 524, .da1 = 1002}, 525), 4) << "under way";
    EXPECT_EQ(Code({.type = 524, .da1 = 1006}, 525), 4) << "to come";
    EXPECT_EQ(Code({.type = 524, .da1 = 77}, 525), 5);
    ASSERT_NO_FATAL_FAILURE(got = Line.ask({.type = 886, .da1 = 1101}, 887));
    EXPECT_EQ((*plat::parseJson(got.back().payload))["type"], 1);

    const std::string wire = zrtools::encode({.type = 522, .da1 = 1104});
    ASSERT_TRUE(Line.tcp.writeAll(wire.data(), wire.size()));
    ASSERT_NO_FATAL_FAILURE(got = Line.ask({.type = 528, .da1 = 1002}, 529));
    EXPECT_EQ(Line.world.races().views(), std::vector<int32_t>{1104}) << "recorded before the next request";
    EXPECT_EQ(got.back().da1, 1002);
    auto p = plat::parseJson(got.back().payload);
    ASSERT_TRUE(p);
    for (const char* g : {"p1", "p2", "p3", "pa"}) EXPECT_TRUE((*p)[g].is_array()) << g;
}

// A race paints a model for each runner of its record: every row a record fills
// has a coat, mane and tail, and the player's row is the player's own horse.
TEST_F(StableWorldSignup, RaceRecordsGiveEveryRunnerItsLooks) {
    std::vector<Message> got;
    ASSERT_NO_FATAL_FAILURE(
        got =
            Line.ask({.type = 510, .da1 = RacesPart::kSignupRace, .payload = R"({"h_id":3,"j_no":0})"}, 512));
    const struct {
        const char* what;
        Message ask;
        uint16_t reply;  // the record's
        uint16_t until;  // the answer's last
        int rows;        // the filled rows
        int own;         // the player's row, -1 for none
        const char* horse;
        int skin;  // the seed horse's coat
    } cases[] = {
        {"ridden race", {.type = 513, .da1 = RacesPart::kRideRace}, 514, 514, 12, 0, "Blue Wind", 2},
        {"entered race", {.type = 513, .da1 = RacesPart::kSignupRace}, 514, 514, 12, 6, "Night Bell", 4},
        {"result", {.type = 524, .da1 = 1000}, 525, 525, 6, -1, "", 0},
        {"challenge",
         {.type = 653, .da1 = zrtools::DarePart::kDareRace, .payload = R"({"h_id":4,"j_no":0})"},
         654,
         658,
         12,
         zrtools::DarePart::kDareSlot,
         "Sun Arrow",
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(got = Line.ask(c.ask, c.until));
        auto it = std::find_if(got.begin(), got.end(), [&](const Message& m) { return m.type == c.reply; });
        ASSERT_NE(it, got.end());
        ASSERT_EQ(it->da1, 0);
        auto rec = plat::parseJson(it->payload);
        ASSERT_TRUE(rec && (*rec)["r_horse"].is_array());
        const plat::Json& rows = (*rec)["r_horse"];
        ASSERT_GE(rows.size(), size_t(c.rows));
        for (int k = 0; k < c.rows; ++k)
            for (const char* key : {"skin", "hair", "tail"})
                EXPECT_GT(rows[size_t(k)].value(key, 0), 0) << "row " << k << " " << key;
        if (c.own < 0) continue;
        EXPECT_EQ(rows[size_t(c.own)]["horse_name"], c.horse);
        EXPECT_EQ(rows[size_t(c.own)]["skin"], c.skin);
    }
}

// A challenge start is followed by the runners' abilities: the entered horse's from
// its record in the player's slot, the rivals' apart from it; a refused start alone.
TEST_F(StableWorldSignup, ChallengeStartSendsTheRunnersAbilities) {
    const int32_t race = zrtools::DarePart::kDareRace;
    Line.world.with([](zrtools::Record& r) {
        plat::Json* h = r.raceHorse(4);
        ASSERT_TRUE(h);
        (*h)["max_s"] = 0.93;
        (*h)["max_e"] = 120;
        (*h)["power"] = 7;
    });
    std::vector<Message> got;
    ASSERT_NO_FATAL_FAILURE(
        got = Line.ask({.type = 653, .da1 = race, .payload = R"({"h_id":4,"j_no":0})"}, 658));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, 654);
    EXPECT_EQ(got[0].da1, 0);
    auto ab = plat::parseJson(got[1].payload);
    ASSERT_TRUE(ab && (*ab)["boid_ab"].is_array()) << got[1].payload;
    const plat::Json& rows = (*ab)["boid_ab"];
    ASSERT_EQ(rows.size(), 12u);
    const plat::Json& mine = rows[size_t(zrtools::DarePart::kDareSlot)];
    EXPECT_DOUBLE_EQ(mine.value("max_s", 0.0), 0.93);
    EXPECT_DOUBLE_EQ(mine.value("max_e", 0.0), 120);
    EXPECT_DOUBLE_EQ(mine.value("power", 0.0), 1.0) << "the top grade";
    for (size_t k = 0; k < rows.size(); ++k) {
        for (const char* key : {"power", "temper", "cur_s", "min_s", "max_s", "max_e"})
            EXPECT_GT(rows[k].value(key, 0.0), 0) << "row " << k << " " << key;
        if (k != size_t(zrtools::DarePart::kDareSlot)) {
            EXPECT_NE(rows[k]["max_s"], mine["max_s"]) << k;
        }
    }

    // A refused start, then a list: the list's reply is the next message.
    ASSERT_NO_FATAL_FAILURE(got = Line.ask({.type = 653, .da1 = 99, .payload = R"({"h_id":4})"}, 654));
    EXPECT_EQ(got.back().da1, zrtools::DarePart::kUnknown);
    ASSERT_NO_FATAL_FAILURE(got = Line.ask({.type = 651}, 652));
    ASSERT_EQ(got.size(), 1u) << "a message came between: " << got.front().type;
}

// A challenge result mail (662) gets the race's data with its places: the race the gift
// list mails was run before the login with the first race horse, an entered one with
// its horse; a challenge race not run is refused, and so is another kind of race.
TEST_F(StableWorldSignup, AChallengeResultMailGivesTheRaceRun) {
    const int32_t entered = zrtools::DarePart::kDareRace + 1;
    std::vector<Message> got;
    ASSERT_NO_FATAL_FAILURE(
        got = Line.ask({.type = 653, .da1 = entered, .payload = R"({"h_id":4,"j_no":0})"}, 658));
    const struct {
        int32_t race;
        int32_t code;
        const char* horse;  // the player's runner when given
    } cases[] = {
        {zrtools::kMailedChallenge, 0, "Blue Wind"},
        {entered, 0, "Sun Arrow"},
        {zrtools::DarePart::kDareRace, zrtools::DarePart::kNotEntered, nullptr},
        {99, zrtools::WorldCore::kNoRace, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.race);
        Message m;
        ASSERT_NO_FATAL_FAILURE(m = Line.reply({.type = 662, .da1 = c.race}, 663));
        EXPECT_EQ(m.da1, c.code);
        if (!c.horse) continue;
        auto d = plat::parseJson(m.payload);
        ASSERT_TRUE(d && (*d)["res_loc"].is_array() && (*d)["r_horse"].is_array()) << m.payload;
        EXPECT_EQ((*d)["r_horse"][size_t(zrtools::DarePart::kDareSlot)]["horse_name"], c.horse);
        EXPECT_EQ((*d)["res_loc"].size(), 12u);
    }
    // The challenge mail of the gift list names the race run before the login.
    const std::string listed = Line.reply({.type = 453}, 454).payload;
    EXPECT_NE(listed.find("\"CRace:" + std::to_string(zrtools::kMailedChallenge) + "\""), std::string::npos)
        << listed;
}

// The settings move the schedule, make a race ridden and shorten its length.
TEST_F(StableWorldSignup, ScheduleSettings) {
    ASSERT_TRUE(Line.world.setSettings(R"({"race_lead":990,"race_manual":1100,"race_length":5})"));
    std::vector<Message> got;
    ASSERT_NO_FATAL_FAILURE(got = Line.ask({.type = 501, .da1 = 1}, 502));
    auto list = plat::parseJson(got.back().payload);
    ASSERT_TRUE(list);
    const auto& first = (*list)["s_race"][0];
    EXPECT_EQ(first["no"], 1100);
    EXPECT_EQ(first["se"], kLogin + 90) << "990 - 3 * 300 after the login";
    EXPECT_EQ(first["c"], 1);
    EXPECT_EQ(first["a"], false);
    EXPECT_EQ((*list)["s_race"][1]["c"], 0);
    struct Case {
        int64_t at;
        int32_t code;
    };
    for (const Case c : {Case{kLogin + 94, 4}, Case{kLogin + 95, 0}}) {
        Now = c.at;
        EXPECT_EQ(Code({.type = 524, .da1 = 1100}, 525), c.code) << c.at - kLogin;
    }
}

}  // namespace
