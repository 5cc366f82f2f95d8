// The stable world's honor prize on loopback: the setting "honor_complete" holds every
// title, so the grid comes full and the prize claim is taken.
#include <gtest/gtest.h>

#include <string>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/StandingsPart.h"

namespace {

namespace C = Common;

TEST(StableWorldHonor, TheSettingHoldsEveryTitle) {
    const struct {
        const char* settings;
        int held;  // titles of the grid held
        int32_t code;
    } cases[] = {
        {R"({})", 2, zrtools::StandingsPart::kClaimRefused},
        {R"({"honor_complete":0})", 2, zrtools::StandingsPart::kClaimRefused},
        {R"({"honor_complete":1})", 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        zr::test::WorldLine line;
        ASSERT_NO_FATAL_FAILURE(line.open());
        ASSERT_TRUE(line.world.setSettings(c.settings));
        const zrtools::Message grid = line.reply({.type = C::ZRC_HONOR_RANK}, C::ZRS_HONOR_RANK);
        const auto j = plat::parseJson(grid.payload);
        ASSERT_TRUE(j && j->contains("honor_rank")) << grid.payload;
        int held = 0;
        for (const auto& row : (*j)["honor_rank"]) held += row.value("get", 0);
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(line.reply({.type = C::ZRC_HONOR_GET_ITEM}, C::ZRS_HONOR_GET_ITEM).da1, c.code);
        line.close();
    }
}

}  // namespace
