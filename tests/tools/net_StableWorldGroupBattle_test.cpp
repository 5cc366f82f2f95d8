// The group battle world's battle entry (131 -> 132) on loopback: its start, from the
// part's own start when one is set, else the gb_start setting, else an hour ahead.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/CommonMessages.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/GroupBattlePart.h"

namespace {

namespace C = Common;

// Fixed so that each expected second is exact, however long the loopback exchange takes.
constexpr int64_t kNow = 1800000000;

TEST(StableWorldGroupBattle, StartFromThePartTheSettingOrAnHour) {
    struct Case {
        const char* name;
        const char* settings;
        // Seconds from kNow, like want; nullopt leaves the part's own start unset.
        std::optional<int64_t> start;
        int64_t want;
    } cases[] = {
        {"no setting", nullptr, std::nullopt, 3600},
        {"begun an hour ago", R"({"gb_start":-3600})", std::nullopt, -3600},
        {"a setting not a number", R"({"gb_start":"soon"})", std::nullopt, 3600},
        {"the part's start before the setting", R"({"gb_start":-3600})", 600, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zr::test::WorldLine line;
        line.world.setClock([] { return kNow; });
        ASSERT_NO_FATAL_FAILURE(line.open(zrtools::StableWorld::groupBattleWorld()));
        // With nullptr no settings are sent at all. The text value "soon" must still be accepted
        // here, and the start then falls back to 3600.
        if (c.settings) {
            ASSERT_TRUE(line.world.setSettings(c.settings));
        }
        // Set after the settings, so in the last case both are present and 600 must win over
        // -3600.
        if (c.start) line.world.groupBattle().setGroupBattleStart(*c.start);
        const zrtools::Message got = line.reply({.type = C::ZRC_GROUP_BATTLE_LIST}, C::ZRS_GROUP_BATTLE_LIST);
        const auto j = plat::parseJson(got.payload);
        ASSERT_TRUE(j && j->contains("gb_list") && (*j)["gb_list"].size() == 1) << got.payload;
        const plat::Json& g = (*j)["gb_list"][0];
        // A missing key reads as 0, which matches no case.
        EXPECT_EQ(g.value("start_sec", int64_t(0)), kNow + c.want);
        // The battle lasts two days from its start, even one already begun: -3600 gives an end at
        // kNow + 169200.
        EXPECT_EQ(g.value("end_sec", int64_t(0)), kNow + c.want + 2 * 86400);
    }
}

}  // namespace
