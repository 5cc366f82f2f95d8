// The stable world's level check on loopback: 10 answered with 11 and the new level
// when the player's wins meet a higher level's targets, nothing when they do not, and
// the level climbed as far as the wins reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/LevelPart.h"
#include "tools/server/StableWorld.h"

namespace {

using zrtools::Message;
using zrtools::StableWorld;

TEST(StableWorldLevel, TheWinsOfALevelReachIt) {
    // Level L's targets: L / 2 grade-1 wins and 3 L first places.
    const struct {
        int level, numZR, numWin1, reached;
    } cases[] = {
        {12, 6, 39, 13},   // exactly level 13's targets
        {12, 6, 38, 12},   // one first place short
        {12, 5, 39, 12},   // one grade-1 win short
        {12, 8, 50, 16},   // past three more levels
        {1, 1, 8, 2},      // level 3 wants 9 first places
        {99, 99, 999, 99}  // the table's top
    };
    for (const auto& c : cases)
        EXPECT_EQ(zrtools::LevelPart::reached(c.level, c.numZR, c.numWin1), c.reached)
            << c.level << " " << c.numZR << " " << c.numWin1;
}

TEST(StableWorldLevel, TheCheckAnswersTheLevelReachedAndStoresIt) {
    zr::test::WorldLine line;
    ASSERT_NO_FATAL_FAILURE(line.open(StableWorld::levelWorld()));
    const Message m = line.reply({.type = 10}, 11);
    EXPECT_EQ(m.type, 11);
    EXPECT_EQ(m.da1, 13);
    EXPECT_EQ(plat::parseJson(line.world.charText())->value("level", 0), 13);
    // Checked again at 13: no answer. The inventory asked after it is the marker: it
    // comes alone.
    const std::string wire = zrtools::encode({.type = 10}) + zrtools::encode({.type = 7});
    ASSERT_TRUE(line.tcp.writeAll(wire.data(), wire.size()));
    std::vector<Message> got;
    ASSERT_TRUE(zr::test::ReadWireUntil(line.tcp, 8, got, 5));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, 8);
    EXPECT_EQ(plat::parseJson(line.world.charText())->value("level", 0), 13);
}

TEST(StableWorldLevel, ThePlayerOfTheDefaultWorldStaysAtTheLevel) {
    zr::test::WorldLine line;
    ASSERT_NO_FATAL_FAILURE(line.open());
    const std::string wire = zrtools::encode({.type = 10}) + zrtools::encode({.type = 7});
    ASSERT_TRUE(line.tcp.writeAll(wire.data(), wire.size()));
    std::vector<Message> got;
    ASSERT_TRUE(zr::test::ReadWireUntil(line.tcp, 8, got, 5));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(plat::parseJson(line.world.charText())->value("level", 0), 12);
}

}  // namespace
