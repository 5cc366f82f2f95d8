// The stable world's clock settings on loopback: "login_sec" places the first login on a
// second of its minute, "bet_form" and "bet_run" shorten a bet race's phases so its state
// pushes come within a minute, "race_ahead" holds a season race back for the minute's
// check; a result form's screen report brings the late result 911.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/BetsPart.h"

namespace {

namespace C = Common;
using zrtools::BetsPart;
using zrtools::Message;

// The server time (20) of a login's reply; 0 when it has none.
int64_t Server_Time(const std::vector<Message>& got) {
    for (const auto& m : got)
        if (m.type == C::ZRS_SERVER_TIME) return m.da1;
    return 0;
}

std::vector<uint16_t> Types(const std::vector<Message>& got) {
    std::vector<uint16_t> out;
    for (const auto& m : got) out.push_back(m.type);
    return out;
}

constexpr int64_t kLogin = 1'800'000'000;

// Opens the default world on the clock `now`, with these settings, and logs in.
void Log_In(zr::test::WorldLine& line, std::atomic<int64_t>& now, const std::string& settings) {
    line.world.setClock([&now] { return now.load(); });
    ASSERT_NO_FATAL_FAILURE(line.open());
    ASSERT_TRUE(line.world.setSettings(settings));
    ASSERT_NO_FATAL_FAILURE(line.ask({.type = C::ZRC_CHAR_LOGIN}, C::ZRS_REMIND_VIEW_LIST));
}

TEST(StableWorldClock, LoginSecondPlacesTheFirstLogin) {
    const struct {
        const char* settings;
        int64_t clock;  // the world's clock at the login
        int64_t shown;  // the server time the login reply carries
    } cases[] = {
        {R"({})", 1'800'000'007, 1'800'000'007},
        {R"({"login_sec":20})", 1'800'000'007, 1'800'000'020},  // 1'800'000'000 is second 0
        {R"({"login_sec":20})", 1'800'000'020, 1'800'000'020},  // already on it
        {R"({"login_sec":20})", 1'800'000'021, 1'800'000'080},  // the next minute's
        {R"({"login_sec":0})", 1'800'000'059, 1'800'000'060},   // one on
        {R"({"login_sec":59})", 1'800'000'000, 1'800'000'059},
        {R"({"login_sec":60})", 1'800'000'007, 1'800'000'007},  // no second of a minute
        {R"({"login_sec":-1})", 1'800'000'007, 1'800'000'007},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " at " + std::to_string(c.clock));
        std::atomic<int64_t> now{c.clock};
        zr::test::WorldLine line;
        line.world.setClock([&now] { return now.load(); });
        ASSERT_NO_FATAL_FAILURE(line.open());
        ASSERT_TRUE(line.world.setSettings(c.settings));
        std::vector<Message> got;
        ASSERT_NO_FATAL_FAILURE(got = line.ask({.type = C::ZRC_CHAR_LOGIN}, C::ZRS_REMIND_VIEW_LIST));
        EXPECT_EQ(Server_Time(got), c.shown);
        EXPECT_EQ(line.world.anchor(), c.shown);
        // A later login moves the clock no more: it runs on from the moved second.
        now += 13;
        ASSERT_NO_FATAL_FAILURE(got = line.ask({.type = C::ZRC_CHAR_LOGIN}, C::ZRS_REMIND_VIEW_LIST));
        EXPECT_EQ(Server_Time(got), c.shown + 13);
        EXPECT_EQ(line.world.anchor(), c.shown);
        line.close();
    }
}

TEST(StableWorldClock, ShortBetPhasesPushTheRaceStatesOnTheNextReply) {
    // Race 2000 starts 30 s after the login (600 - 570), its field forms 8 s before the
    // start and it is over 8 s after: 516 at +22, 517 at +30, 518 at +38.
    const char* settings = R"({"bet_past":570,"bet_form":8,"bet_run":8})";
    const struct {
        const char* what;
        std::vector<int> at;  // seconds after the login of each minute's check (884)
        std::vector<std::vector<uint16_t>> pushes;
    } cases[] = {
        {"one at a time",
         {21, 22, 29, 30, 37, 38, 60},
         {{}, {C::ZRS_MATCH_CREATE_AI}, {}, {C::ZRS_MATCH_READY}, {}, {C::ZRS_MATCH_FINISH}, {}}},
        {"all at once", {42}, {{C::ZRS_MATCH_CREATE_AI, C::ZRS_MATCH_READY, C::ZRS_MATCH_FINISH}}},
        {"the field and the start", {31}, {{C::ZRS_MATCH_CREATE_AI, C::ZRS_MATCH_READY}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<int64_t> now{kLogin};
        zr::test::WorldLine line;
        ASSERT_NO_FATAL_FAILURE(Log_In(line, now, settings));
        const int64_t login = kLogin;
        // The list the client opens with holds race 2000 as it stands: no push.
        now = login + 1;
        std::vector<Message> got;
        ASSERT_NO_FATAL_FAILURE(got = line.ask({.type = C::ZRC_BET_LIST}, C::ZRS_BET_LIST));
        EXPECT_EQ(Types(got), std::vector<uint16_t>{C::ZRS_BET_LIST});
        for (size_t i = 0; i < c.at.size(); ++i) {
            SCOPED_TRACE(c.at[i]);
            now = login + c.at[i];
            ASSERT_NO_FATAL_FAILURE(
                got = line.ask({.type = C::ZRC_BET_CHECK, .da1 = BetsPart::kBetRace}, C::ZRS_BET_CHECK));
            std::vector<uint16_t> want = c.pushes[i];
            want.push_back(C::ZRS_BET_CHECK);
            EXPECT_EQ(Types(got), want);
            for (const auto& m : got) {
                if (m.type == C::ZRS_BET_CHECK) continue;
                EXPECT_EQ(m.da1, BetsPart::kBetRace) << m.type;
                if (m.type == C::ZRS_MATCH_CREATE_AI) {
                    EXPECT_EQ(m.data, 10) << "the formed field";
                }
            }
        }
        line.close();
    }
}

// The race numbers of a list reply's "s_race".
std::vector<int> Race_Numbers(const Message& m) {
    std::vector<int> out;
    const auto j = plat::parseJson(m.payload);
    if (!j || !j->is_object()) return {-1};
    for (const auto& r : j->value("s_race", plat::Json::array())) out.push_back(r.value("no", 0));
    return out;
}

TEST(StableWorldClock, ARaceAheadComesWithTheMinutesCheck) {
    // Level 1's races start 3600 s + (k - 3) * 300 after the login: race 1106 at +4500,
    // listed from 4475 s before it, 25 s after the login.
    const struct {
        const char* settings;
        std::vector<int> listed, at24, at25;
    } cases[] = {
        {R"({"race_lead":3600,"race_ahead":4475})", {1100, 1101, 1102, 1103, 1104, 1105}, {}, {1106}},
        {R"({"race_lead":3600})", {1100, 1101, 1102, 1103, 1104, 1105, 1106}, {}, {}},
        {R"({"race_lead":3600,"race_ahead":0})", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        std::atomic<int64_t> now{kLogin};
        zr::test::WorldLine line;
        ASSERT_NO_FATAL_FAILURE(Log_In(line, now, c.settings));
        const int64_t login = kLogin;
        now = login + 5;
        Message m;
        ASSERT_NO_FATAL_FAILURE(m = line.reply({.type = C::ZRC_RACE_LIST, .da1 = 1}, C::ZRS_RACE_LIST));
        EXPECT_EQ(Race_Numbers(m), c.listed);
        const int32_t held = c.listed.empty() ? 0 : c.listed.back();
        now = login + 24;
        ASSERT_NO_FATAL_FAILURE(
            m = line.reply({.type = C::ZRC_MATCH_CHECK, .data = 1, .da1 = held}, C::ZRS_MATCH_CHECK));
        EXPECT_EQ(m.da1, 1) << "the level";
        EXPECT_EQ(Race_Numbers(m), c.at24);
        now = login + 25;
        ASSERT_NO_FATAL_FAILURE(
            m = line.reply({.type = C::ZRC_MATCH_CHECK, .data = 1, .da1 = held}, C::ZRS_MATCH_CHECK));
        EXPECT_EQ(Race_Numbers(m), c.at25);
        line.close();
    }
}

TEST(StableWorldClock, AResultFormsReportBringsTheLateResult) {
    // Race 2000 is over at the login (bet_past 1200); regular race 1000 started 855 s
    // before the login and is over too; race 2001 has not started.
    const struct {
        int32_t race;
        uint16_t form;
        bool late;
    } cases[] = {
        {BetsPart::kBetRace, C::ZR_FORM_MATCH_BET_RESULT, true},
        {1000, C::ZR_FORM_MATCH_RESULT, true},
        {BetsPart::kBetRace, C::ZR_FORM_MAIN_MAP, false},            // no result form
        {0, C::ZR_FORM_MATCH_BET_RESULT, false},                     // no race
        {BetsPart::kBetSignup, C::ZR_FORM_MATCH_BET_RESULT, false},  // not over
        {70002, C::ZR_FORM_MATCH_RESULT, false},                     // a race the world does not hold
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.race) + " on " + std::to_string(c.form));
        std::atomic<int64_t> now{1'800'000'000};
        zr::test::WorldLine line;
        line.world.setClock([&now] { return now.load(); });
        ASSERT_NO_FATAL_FAILURE(line.open());
        ASSERT_TRUE(line.world.setSettings(R"({"bet_past":1200})"));
        ASSERT_NO_FATAL_FAILURE(line.ask({.type = C::ZRC_CHAR_LOGIN}, C::ZRS_REMIND_VIEW_LIST));
        now += 1;
        // The item list after the report is the marker that a late result would have come.
        const std::string wire = zrtools::encode({.type = C::ZRC_MAIN_MODE, .data = c.form, .da1 = c.race});
        ASSERT_TRUE(line.tcp.writeAll(wire.data(), wire.size()));
        std::vector<Message> got;
        ASSERT_NO_FATAL_FAILURE(got = line.ask({.type = C::ZRC_CHAR_ITEM}, C::ZRS_CHAR_ITEM));
        const Message* late = nullptr;
        for (const auto& m : got)
            if (m.type == C::ZRS_RACE_RESULT_EX) late = &m;
        ASSERT_EQ(late != nullptr, c.late);
        if (!late) continue;
        EXPECT_EQ(late->da1, c.race);
        const auto j = plat::parseJson(late->payload);
        ASSERT_TRUE(j && j->is_object()) << late->payload;
        EXPECT_EQ(j->value("res_loc", plat::Json()).size(), 12u) << late->payload;
        EXPECT_EQ(j->contains("b_sum"), c.form == C::ZR_FORM_MATCH_BET_RESULT) << late->payload;
        line.close();
    }
}

}  // namespace
