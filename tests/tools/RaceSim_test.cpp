// The headless race runner: one seed gives one race, another seed another with
// its invariants intact; the check catches a broken trace or result; scripted
// inputs are read strictly.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "race/zrRaceClock.h"
#include "tests/support/Harness.h"
#include "tools/server/WireMessage.h"
#include "tools/sim/zrRaceSim.h"

namespace fs = std::filesystem;

namespace {

std::string Root() {
    return plat::test::repoRoot();
}

// An unreadable file gives an empty string, so a missing fixture shows up later, where its text is
// used.
std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::string Fixture(const std::string& name) {
    return Read(fs::path(Root()) / "tests" / "tools" / "race_sim" / name);
}

// The three texts are what the checks compare or damage; r keeps the runner's own values for tests
// that need numbers instead of text.
struct Outcome {
    std::string trace, result, packets;
    zrsim::Result r;
};

// L only picks the boid fixture and is not passed to the race, so the caller must keep it in step
// with map and way: 2 and 1 go with 1600, 2 and 8 with 2400, 1 and 5 with 1200. Failures are
// recorded with EXPECT because ASSERT can't be used in a function that returns a value.
Outcome Race(int map, int way, int L, uint32_t seed, int player = 3,
             zrsim::Options::End end = zrsim::Options::End::All) {
    zrsim::Options o;
    o.map = map, o.way = way, o.seed = seed, o.player = player, o.end = end;
    o.raceText = Fixture("race.json");
    o.boidAbText = Fixture("boid_ab_" + std::to_string(L) + ".json");
    std::string why;
    auto in = zrsim::Parse_Inputs(Fixture("inputs.json"), &why);
    EXPECT_TRUE(in) << why;
    if (in) o.inputs = *in;
    zrsim::Race race(Root() + "/assets");
    Outcome out;
    EXPECT_TRUE(race.Load(o, why)) << why;
    out.r = race.Run(&out.trace, &out.packets);
    out.result = out.r.race.To_String();
    return out;
}

// Returns 0 for a sound race, 3 for a broken trace or result and 4 for a race left unfinished. The
// reason is copied out only when the caller asks for it.
int Check(const Outcome& r, std::string* why = nullptr) {
    std::string w;
    const int rc = zrsim::Check(Root() + "/assets", r.trace, r.result, w);
    if (why) *why = w;
    return rc;
}

TEST(RaceSim, OneSeedOneRaceAnotherSeedAnother) {
    // The two races with seed 7 are loaded and run separately, so state carried over from one run
    // to the next would show as a difference.
    const Outcome a = Race(2, 1, 1600, 7), b = Race(2, 1, 1600, 7), c = Race(2, 1, 1600, 8);
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.result, b.result);
    EXPECT_NE(a.trace, c.trace);
    std::string why;
    EXPECT_EQ(Check(c, &why), 0) << why;
    EXPECT_TRUE(c.r.allFinished);
    EXPECT_FALSE(c.r.collisionError);
}

TEST(RaceSim, EndsAtThePlayerOrWhereTheClientLeaves) {
    using End = zrsim::Options::End;
    const Outcome all = Race(2, 8, 2400, 5), at = Race(2, 8, 2400, 5, 3, End::Player),
                  exit = Race(2, 8, 2400, 5, 3, End::Exit);
    // The client leaves in the first step more than 5,000 ms (250 steps) after the finish.
    EXPECT_EQ(exit.r.steps, at.r.steps + 251);
    EXPECT_LT(exit.r.steps, all.r.steps);
    EXPECT_FALSE(exit.r.allFinished);
    // Same race until the end: the trace is the full race's up to there.
    EXPECT_EQ(exit.trace.substr(0, exit.trace.rfind("\nend ")),
              all.trace.substr(0, exit.trace.rfind("\nend ")));
    // Those finished by then keep the full race's places and times; the rest are timed
    // by what they had left, later than the clock at the exit step.
    const int32_t clock = zrRaceClock::Time(int64_t(exit.r.steps) * 20, 0);
    size_t left = 0;
    for (size_t p = 0; p < size_t(zrRaceData::MAX); ++p) {
        // A result time no later than the clock marks a real finisher. The loop goes by place, so
        // once one estimated runner has been counted no finisher may follow.
        if (exit.r.race.ResTime[p] <= clock) {
            EXPECT_EQ(left, 0u) << "a finisher placed after a runner still running";
            EXPECT_EQ(exit.r.race.ResLoc[p], all.r.race.ResLoc[p]) << p;
            EXPECT_EQ(exit.r.race.ResTime[p], all.r.race.ResTime[p]) << p;
        } else {
            ++left;
        }
    }
    // Without a runner still on the way, the estimated times would not have been tested at all.
    EXPECT_GT(left, 0u);
}

TEST(RaceSim, StartBonusGoesToThePlayerAndHalfToTheRest) {
    // The race is loaded but never run, so these are the speeds at the start: the player in slot 3
    // first, then another runner in slot 4.
    auto speeds = [](double gap) {
        zrsim::Options o;
        o.map = 2, o.way = 1, o.seed = 1, o.player = 3, o.startGap = gap;
        o.raceText = Fixture("race.json");
        o.boidAbText = Fixture("boid_ab_1600.json");
        zrsim::Race race(Root() + "/assets");
        std::string why;
        EXPECT_TRUE(race.Load(o, why)) << why;
        return std::array<float, 2>{race.Flock()->Get_Boid(3)->Get_BoidData().Get_CurSpeed(),
                                    race.Flock()->Get_Boid(4)->Get_BoidData().Get_CurSpeed()};
    };
    const auto none = speeds(-1), perfect = speeds(10);  // gap 10: (110 - 10) x 0.001 + 0.05
    // Subtracting the speed without a bonus leaves the bonus alone: 0.1 + 0.05 = 0.15 for the
    // player, and half of that, 0.075, for the other.
    EXPECT_NEAR(perfect[0] - none[0], 0.15f, 1e-6);
    EXPECT_NEAR(perfect[1] - none[1], 0.075f, 1e-6);
}

TEST(RaceSim, PositionMessagesEveryTwelveSteps) {
    const Outcome a = Race(1, 5, 1200, 2);
    std::string why;
    const auto list = zrtools::decodeAll(a.packets, &why);
    ASSERT_FALSE(list.empty()) << why;
    // The division drops the remainder: up to eleven steps after the last full twelve send no
    // message.
    EXPECT_EQ(int64_t(list.size()), a.r.steps / 12);
    for (size_t k = 0; k < list.size(); ++k) {
        EXPECT_EQ(list[k].type, 1012);
        EXPECT_EQ(list[k].count, uint16_t(k));
        // The size is 204 bytes. It is asserted because the copies below read up to byte 24
        // without a check of their own.
        ASSERT_EQ(list[k].payload.size(), 16u * 12 + 12);
    }
    // The first message: 12 steps per packet, then runner 0 as the trace has it at step 12.
    int32_t fps;
    float px;
    std::memcpy(&fps, list[0].payload.data(), 4);
    std::memcpy(&px, list[0].payload.data() + 20, 4);
    EXPECT_EQ(fps, 12);
    size_t line = 0;
    // The trace opens with a line that is no step, so skipping twelve line ends passes that line
    // and steps 1 to 11 and lands on step 12.
    for (int k = 0; k < 12; ++k) line = a.trace.find('\n', line) + 1;
    const std::string step12 = a.trace.substr(line, a.trace.find('\n', line) - line);
    EXPECT_EQ(step12.substr(0, 3), "12 ");
    EXPECT_FLOAT_EQ(std::stof(step12.substr(3)), px);
}

TEST(RaceSim, CheckCatchesBrokenRaces) {
    const Outcome good = Race(1, 5, 1200, 1);
    // The untouched race has to pass first, or a failure below would prove nothing about the
    // damage done to it.
    ASSERT_EQ(Check(good), 0);
    // Chooses the text to damage and where the search begins: Step after the trace's first line,
    // End at its closing line, Result at the start of the result text.
    enum Where { Step, End, Result };
    struct Case {
        const char* name;
        Where where;
        std::string from, to;  // first occurrence replaced
        int rc;
    } cases[] = {
        {"a place twice", Step, " 12 ", " 11 ", 3},
        {"a position that is not a number", Step, " ", " nan ", 3},
        {"a slot twice in the result", Result, "\"loc\":[", "\"loc\":[0,", 3},
        {"a runner that never finishes", End, "all_finished=1", "all_finished=0", 4},
        {"a runner lost off the strip", End, "collision_error=0", "collision_error=1", 3},
    };
    for (const Case& c : cases) {
        // Damage goes into a fresh copy, so each case has exactly one fault.
        Outcome bad = good;
        std::string& s = c.where == Result ? bad.result : bad.trace;
        const size_t from = c.where == Result ? 0 : c.where == End ? s.rfind("end ") : s.find('\n') + 1;
        const size_t at = s.find(c.from, from);
        // If the pattern is gone because a text format changed, the case stops here instead of
        // checking an undamaged race.
        ASSERT_NE(at, std::string::npos) << c.name;
        s.replace(at, c.from.size(), c.to);
        std::string why;
        EXPECT_EQ(Check(bad, &why), c.rc) << c.name << ": " << why;
    }
}

// An empty list is valid and differs from a refusal, which returns no value and gives a reason.
// Refused are step 0, the code 1004, an entry without a code, a fractional step, a bare array and
// cut-off text.
TEST(RaceSim, InputsAreReadStrictly) {
    struct Case {
        const char* text;
        bool ok;
        size_t count;
    } cases[] = {
        {R"({"inputs":[[50,1009],[10,1003]]})", true, 2},
        {R"({"inputs":[]})", true, 0},
        {R"({"inputs":[[0,1003]]})", false, 0},
        {R"({"inputs":[[5,1004]]})", false, 0},
        {R"({"inputs":[[5]]})", false, 0},
        {R"({"inputs":[[1.5,1003]]})", false, 0},
        {R"([[5,1003]])", false, 0},
        {R"({"inputs":)", false, 0},
    };
    for (const Case& c : cases) {
        std::string why;
        auto in = zrsim::Parse_Inputs(c.text, &why);
        EXPECT_EQ(bool(in), c.ok) << c.text << " " << why;
        if (in) {
            EXPECT_EQ(in->size(), c.count);
            // The one case with two entries gives step 50 before step 10, so finding 10 in front
            // shows that reading sorts them.
            if (in->size() == 2) {
                EXPECT_EQ((*in)[0].step, 10) << "ordered by step";
            }
        } else {
            EXPECT_FALSE(why.empty()) << c.text;
        }
    }
}

}  // namespace
