// The headless race runner: one seed gives one race, another seed another with
// its invariants intact; the check catches a broken trace or result; scripted
// inputs are read strictly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/Harness.h"
#include "tools/sim/zrRaceSim.h"

namespace fs = std::filesystem;

namespace {

std::string Root() {
    return plat::test::repoRoot();
}

std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::string Fixture(const std::string& name) {
    return Read(fs::path(Root()) / "tests" / "tools" / "race_sim" / name);
}

struct Outcome {
    std::string trace, result;
    zrsim::Result r;
};

Outcome Race(int map, int way, int L, uint32_t seed, int player = 3) {
    zrsim::Options o;
    o.map = map, o.way = way, o.seed = seed, o.player = player;
    o.raceText = Fixture("race.json");
    o.boidAbText = Fixture("boid_ab_" + std::to_string(L) + ".json");
    std::string why;
    auto in = zrsim::Parse_Inputs(Fixture("inputs.json"), &why);
    EXPECT_TRUE(in) << why;
    if (in) o.inputs = *in;
    zrsim::Race race(Root() + "/assets");
    Outcome out;
    EXPECT_TRUE(race.Load(o, why)) << why;
    out.r = race.Run(&out.trace);
    out.result = out.r.race.To_String();
    return out;
}

int Check(const Outcome& r, std::string* why = nullptr) {
    std::string w;
    const int rc = zrsim::Check(Root() + "/assets", r.trace, r.result, w);
    if (why) *why = w;
    return rc;
}

TEST(RaceSim, OneSeedOneRaceAnotherSeedAnother) {
    const Outcome a = Race(2, 1, 1600, 7), b = Race(2, 1, 1600, 7), c = Race(2, 1, 1600, 8);
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.result, b.result);
    EXPECT_NE(a.trace, c.trace);
    std::string why;
    EXPECT_EQ(Check(c, &why), 0) << why;
    EXPECT_TRUE(c.r.allFinished);
    EXPECT_FALSE(c.r.collisionError);
}

TEST(RaceSim, CheckCatchesBrokenRaces) {
    const Outcome good = Race(1, 5, 1200, 1);
    ASSERT_EQ(Check(good), 0);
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
        Outcome bad = good;
        std::string& s = c.where == Result ? bad.result : bad.trace;
        const size_t from = c.where == Result ? 0 : c.where == End ? s.rfind("end ") : s.find('\n') + 1;
        const size_t at = s.find(c.from, from);
        ASSERT_NE(at, std::string::npos) << c.name;
        s.replace(at, c.from.size(), c.to);
        std::string why;
        EXPECT_EQ(Check(bad, &why), c.rc) << c.name << ": " << why;
    }
}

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
            if (in->size() == 2) {
                EXPECT_EQ((*in)[0].step, 10) << "ordered by step";
            }
        } else {
            EXPECT_FALSE(why.empty()) << c.text;
        }
    }
}

}  // namespace
