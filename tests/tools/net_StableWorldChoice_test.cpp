// The stable world's horse choice on loopback: the rows offered with the login of a
// created character (not before creation), one of them taken into the stable, the
// offer spent with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/StableWorld.h"

namespace {

using zrtools::Message;
using zrtools::StableWorld;

// The 833 of a login reply; type 0 when there is none.
Message ChoiceAtLogin(zr::test::WorldLine& line) {
    for (const Message& m : line.ask({.type = 1}, 754))
        if (m.type == 833) return m;
    return {};
}

TEST(StableWorldChoice, OfferedAtTheLoginOfACreatedCharacter) {
    const struct {
        std::string world;
        bool offered;
    } cases[] = {{StableWorld::choiceWorld(), true},
                 {StableWorld::freshWorld(), false},  // rows on offer, no character yet
                 {StableWorld::defaultWorld(), false}};
    for (const auto& c : cases) {
        zr::test::WorldLine line;
        ASSERT_NO_FATAL_FAILURE(line.open(c.world));
        const Message m = ChoiceAtLogin(line);
        EXPECT_EQ(m.type == 833, c.offered);
        if (c.offered) {
            EXPECT_EQ(
                plat::parseJson(m.payload),
                plat::parseJson(
                    R"([{"id":961,"name":"Sun Gift","skin":2},{"id":962,"name":"Rain Gift","skin":3}])"));
        }
    }
}

TEST(StableWorldChoice, OneHorseTakenSpendsTheOffer) {
    zr::test::WorldLine line;
    ASSERT_NO_FATAL_FAILURE(line.open(StableWorld::choiceWorld()));
    ASSERT_EQ(ChoiceAtLogin(line).type, 833);
    const auto got = line.ask({.type = 831, .da1 = 962}, 553);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, 832);
    EXPECT_EQ(got[0].da1, 0);
    const auto add = plat::parseJson(got[1].payload);
    ASSERT_TRUE(add) << got[1].payload;
    EXPECT_EQ((*add)["add_rhorse"][0]["id"], 962);
    EXPECT_EQ((*add)["add_rhorse"][0]["horse_name"], "Rain Gift");
    EXPECT_TRUE(line.world.with([](zrtools::Record& r) { return r.raceHorse(962) != nullptr; }));
    // The other row went with it: refused, and no offer at the next login.
    EXPECT_EQ(line.reply({.type = 831, .da1 = 961}, 832).da1, 5);
    EXPECT_EQ(ChoiceAtLogin(line).type, 0);
}

}  // namespace
