// The stable world's star upgrades on loopback: an attempt's refusals, what an
// accepted one takes and gives, the same outcomes for the same seed, and
// stones bought for points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/StarPart.h"

namespace {

using zrtools::Message;
using zrtools::StableWorld;

class StableWorldStar : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Line.open()); }
    Message Ask(const Message& m, uint16_t until) { return Line.reply(m, until); }
    plat::Json Text(const Message& m) {
        auto j = plat::parseJson(m.payload);
        return j ? *j : plat::Json();
    }
    plat::Json Item(int id) {
        const plat::Json all = plat::Json::parse(Line.world.itemText());
        for (auto& r : all["item"])
            if (r["id"] == id) return r;
        return {};
    }
    zr::test::WorldLine Line;
};

TEST_F(StableWorldStar, AttemptsTakeACopyTheStepsCashAndAStone) {
    // Refusals: unknown, not in the star table, one copy.
    const struct {
        int32_t no;
        int32_t code;
    } refused[] = {{1234, 5}, {8001, 5}, {4002, 190}};
    for (auto r : refused) EXPECT_EQ(Ask({.type = 605, .da1 = r.no}, 606).da1, r.code) << r.no;
    // Shoes 4001 (item 31: three copies, five crystals) with a stone, scripted to succeed.
    Line.world.star().scriptStar({1, 0});
    Message m = Ask({.type = 605, .data = 1, .da1 = 4001}, 606);
    EXPECT_EQ(m.da1, 0);
    EXPECT_EQ(m.data, 1);
    plat::Json t = Text(m);
    EXPECT_EQ(t["cnt"], 2);
    EXPECT_EQ(t["stone"], 4);
    EXPECT_EQ(t["free_cash"], 24000);  // m1 = 1000, free cash first
    EXPECT_EQ(t["cash"], "1500000");
    EXPECT_EQ(Item(31)["star"], 6);
    EXPECT_EQ(Item(31)["temper"], 1 + 4);  // star 1's bonus
    // A failure still takes its copy and cash; the crystals stay.
    m = Ask({.type = 605, .da1 = 4001}, 606);
    EXPECT_EQ(m.data, 0);
    EXPECT_EQ(Text(m)["cnt"], 1);
    EXPECT_EQ(Text(m)["stone"], 4);
    EXPECT_EQ(Item(31)["star"], 6);
    EXPECT_EQ(Ask({.type = 605, .da1 = 4001}, 606).da1, 190);
    // The saddle 5001 (item 32) one crystal short of its top, then at it.
    Line.world.star().scriptStar({1});
    EXPECT_EQ(Ask({.type = 605, .da1 = 5001}, 606).data, 1);
    EXPECT_EQ(Item(32)["star"], 30);
    EXPECT_EQ(Item(32)["cnt"], 1);
    EXPECT_EQ(Line.world.star().starAttempts(), 3);
}

TEST_F(StableWorldStar, ShortOfCashCarriesTheTotalsAndTheSeedDecides) {
    plat::Json w = plat::Json::parse(StableWorld::defaultWorld());
    w["char"]["cash"] = "0";
    w["char"]["free_cash"] = 999;
    ASSERT_TRUE(Line.world.load(w.dump()));
    Message m = Ask({.type = 605, .da1 = 4001}, 606);
    EXPECT_EQ(m.da1, 166);
    EXPECT_EQ(Text(m)["free_cash"], 999);
    EXPECT_EQ(Item(31)["cnt"], 3);
    // Unscripted, the seed decides: the same seed gives the same outcomes.
    plat::Json rich = plat::Json::parse(StableWorld::defaultWorld());
    for (auto& r : rich["item"])
        if (r["id"] == 31) r["cnt"] = 255;
    std::vector<int> runs[2];
    for (auto& run : runs) {
        ASSERT_TRUE(Line.world.load(rich.dump()));
        Line.world.star().seedStar(7);
        for (int k = 0; k < 8; ++k) run.push_back(Ask({.type = 605, .da1 = 4001}, 606).data);
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(Item(31)["cnt"], 255);
}

TEST_F(StableWorldStar, StonesForPoints) {
    // 350 points at the default price of 10.
    Message m = Ask({.type = 607, .da1 = 3}, 608);
    EXPECT_EQ(m.da1, 0);
    plat::Json t = Text(m);
    EXPECT_EQ(t["stone"], 8);
    EXPECT_EQ(t["free_point"], 0);  // free points first
    EXPECT_EQ(t["point"], 320);
    EXPECT_EQ(t["wpoint"], 40);
    EXPECT_EQ(Ask({.type = 607, .da1 = 0}, 608).da1, 5);
    m = Ask({.type = 607, .da1 = 33}, 608);
    EXPECT_EQ(m.da1, 139);
    EXPECT_EQ(Text(m)["stone"], 8);
}

}  // namespace
