// The group world's level-up (341) on loopback: the own group rises one level at the price
// of its shipped level row, or the world refuses and nothing moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/GroupsPart.h"

namespace {

namespace C = Common;
using zrtools::GroupsPart;
using zrtools::Message;
using zrtools::StableWorld;

TEST(GroupLevel, RisesAtItsRowsPriceOrRefusesWithNothingMoved) {
    const struct {
        const char* what;
        bool group;      // a group founded first (level 3)
        int64_t points;  // the player's paid points
        int64_t bonus;   // gr_lvbonus; 0: the play group's own 90
        int rises;       // level-ups that go through first
        int32_t code;    // the last 342's code
        int32_t level;   // the group's level after
    } cases[] = {
        {"without a group", false, 900, 0, 0, GroupsPart::kNoGroup, 0},
        {"below level 3's bonus of 3000", true, 900, 0, 0, GroupsPart::kLowLevelBonus, 3},
        {"short of level 3's 300 points", true, 500, 3000, 0, GroupsPart::kShortCash, 3},
        {"at the table's top, level 5", true, 2000, 100000, 2, GroupsPart::kTopLevel, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = plat::parseJson(StableWorld::groupWorld());
        ASSERT_TRUE(world);
        (*world)["char"]["point"] = c.points;
        if (c.bonus) (*world)["settings"]["gr_lvbonus"] = c.bonus;
        zr::test::WorldLine line;
        ASSERT_NO_FATAL_FAILURE(line.open(world->dump()));
        const Message found{.type = C::ZRC_GROUP_CREATE,
                            .payload = R"({"icon":3,"aim":"Go","name":"Risers"})"};
        if (c.group) {
            ASSERT_NO_FATAL_FAILURE(line.ask(found, C::ZRS_CHAR_GROUP));
        }
        // Each rise: the next level, the bonus less the row's, the next row's member bound.
        int64_t bonus = c.bonus;
        for (int i = 0; i < c.rises; ++i) {
            const int32_t from = 3 + i;
            std::vector<Message> got;
            ASSERT_NO_FATAL_FAILURE(got = line.ask({.type = C::ZRC_GROUP_LEVEL_UP}, C::ZRS_CHAR_CASH_POINT));
            ASSERT_EQ(got.size(), 2u);
            EXPECT_EQ(got[0].type, C::ZRS_GROUP_LEVEL_UP);
            EXPECT_EQ(got[0].da1, 0);
            bonus -= from * 1000;
            EXPECT_EQ(plat::parseJson(got[0].payload),
                      plat::Json({{"level", from + 1}, {"lv_bo", bonus}, {"max_m", 10 + 5 * (from + 1)}}));
        }
        const std::string before = line.world.totalsText();
        const Message m = line.reply({.type = C::ZRC_GROUP_LEVEL_UP}, C::ZRS_GROUP_LEVEL_UP);
        EXPECT_EQ(m.da1, c.code);
        EXPECT_TRUE(m.payload.empty());
        EXPECT_EQ(line.world.totalsText(), before);
        const plat::Json own = line.world.groups().ownGroup();
        EXPECT_EQ(own.is_object() ? own.value("level", 0) : 0, c.level);
    }
}

}  // namespace
