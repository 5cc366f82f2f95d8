// The stable world's personal battle on loopback: its kind follows the settings'
// "battle_type", and every kind carries the points targets its target form draws.
#include <gtest/gtest.h>

#include <string>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"

namespace {

namespace C = Common;

TEST(StableWorldBattle, KindFollowsTheSettings) {
    const struct {
        const char* settings;  // nullptr: the world's own
        int type;
    } cases[] = {{nullptr, 1}, {R"({"battle_type":2})", 2}, {R"({"race_lead":60})", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "(none)");
        zr::test::WorldLine line;
        ASSERT_NO_FATAL_FAILURE(line.open());
        if (c.settings) {
            ASSERT_TRUE(line.world.setSettings(c.settings));
        }
        const zrtools::Message m = line.reply({.type = C::ZRC_BATTLE_LIST}, C::ZRS_BATTLE_LIST);
        const auto j = plat::parseJson(m.payload);
        ASSERT_TRUE(j && j->contains("battle_list"));
        const plat::Json& list = (*j)["battle_list"];
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].value("type", 0), c.type);
        const auto target = plat::parseJson(list[0].value("target", std::string()));
        ASSERT_TRUE(target && target->contains("target"));
        ASSERT_EQ((*target)["target"].size(), 2u);
        EXPECT_EQ((*target)["target"][1].value("n1", 0), 1000);
    }
}

}  // namespace
