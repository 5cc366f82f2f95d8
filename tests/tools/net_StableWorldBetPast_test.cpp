// The stable world's setting "bet_past" on loopback: the bet races run that many seconds
// earlier, so a login can find race 2000 over (its record) or started (no stakes).
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/BetsPart.h"

namespace {

namespace C = Common;
using zrtools::BetsPart;

TEST(StableWorldBetPast, MovesTheBetRacesBack) {
    // Race 2000 starts 600 s after the first login and is over 420 s after its start.
    const struct {
        const char* settings;
        uint16_t type, reply;
        const char* text;
        int32_t code;
    } cases[] = {
        {R"({})", C::ZRC_BET_RESULT, C::ZRS_BET_RESULT, "", 5},
        {R"({"bet_past":1019})", C::ZRC_BET_RESULT, C::ZRS_BET_RESULT, "", 0},
        {R"({"bet_past":1018})", C::ZRC_BET_RESULT, C::ZRS_BET_RESULT, "", 5},
        {R"({"bet_past":600})", C::ZRC_BET_WIN, C::ZRS_BET_WIN, R"({"cash":100,"x":1})", 226},
        {R"({"bet_past":599})", C::ZRC_BET_WIN, C::ZRS_BET_WIN, R"({"cash":100,"x":1})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        std::atomic<int64_t> now{1'800'000'000};
        zr::test::WorldLine line;
        line.world.setClock([&now] { return now.load(); });
        ASSERT_NO_FATAL_FAILURE(line.open());
        ASSERT_TRUE(line.world.setSettings(c.settings));
        ASSERT_NO_FATAL_FAILURE(line.ask({.type = C::ZRC_CHAR_LOGIN}, C::ZRS_REMIND_VIEW_LIST));
        now += 1;  // the login's second is the anchor; one on
        const zrtools::Message got =
            line.reply({.type = c.type, .da1 = BetsPart::kBetRace, .payload = c.text}, c.reply);
        EXPECT_EQ(got.da1, c.code);
        if (c.code == 0 && c.type == C::ZRC_BET_RESULT) {
            const auto j = plat::parseJson(got.payload);
            ASSERT_TRUE(j && j->is_object()) << got.payload;
            EXPECT_TRUE(j->contains("res_loc")) << got.payload;
        }
        line.close();
    }
}

}  // namespace
