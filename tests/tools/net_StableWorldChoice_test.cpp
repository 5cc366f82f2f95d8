// The stable world's horse choice on loopback: the rows offered with the login of a
// created character when the world says so (never before creation), one of them taken into the stable, the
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

// A world's character created (state 3), its rows offered at login or not.
std::string Created(const std::string& world, bool offerAtLogin) {
    plat::Json w = plat::Json::parse(world);
    w["create_state"] = 3;
    w["choose_login"] = offerAtLogin;
    return w.dump();
}

// A world offering at login whose character is not created yet.
std::string NotCreated(const std::string& world) {
    plat::Json w = plat::Json::parse(world);
    w["create_state"] = 0;
    return w.dump();
}

// The 833 of a login reply; type 0 when there is none.
Message ChoiceAtLogin(zr::test::WorldLine& line) {
    for (const Message& m : line.ask({.type = 1}, 754))
        if (m.type == 833) return m;
    return {};
}

TEST(StableWorldChoice, OfferedAtTheLoginOfACreatedCharacter) {
    const struct {
        std::string world;
        std::vector<int> ids;  // the rows' ids of the 833; none: no 833
    } cases[] = {{StableWorld::choiceWorld(), {961, 962}},
                 {StableWorld::freshWorld(), {}},  // rows on offer, not at login
                 {Created(StableWorld::freshWorld(), true), {951, 952}},
                 {Created(StableWorld::freshWorld(), false), {}},
                 {NotCreated(StableWorld::choiceWorld()), {}},
                 {StableWorld::defaultWorld(), {}}};
    for (const auto& c : cases) {
        zr::test::WorldLine line;
        ASSERT_NO_FATAL_FAILURE(line.open(c.world));
        const Message m = ChoiceAtLogin(line);
        std::vector<int> ids;
        if (auto rows = plat::parseJson(m.payload); m.type == 833 && rows && rows->is_array())
            for (const auto& r : *rows) ids.push_back(r.value("id", 0));
        EXPECT_EQ(ids, c.ids) << c.world.substr(0, 80);
    }
    // The rows as the pop-up reads them.
    zr::test::WorldLine line;
    ASSERT_NO_FATAL_FAILURE(line.open(StableWorld::choiceWorld()));
    EXPECT_EQ(
        plat::parseJson(ChoiceAtLogin(line).payload),
        plat::parseJson(R"([{"id":961,"name":"Sun Gift","skin":2},{"id":962,"name":"Rain Gift","skin":3}])"));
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
