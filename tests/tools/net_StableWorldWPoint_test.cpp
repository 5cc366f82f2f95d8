// The stable world's W-point replies on loopback: every 592 and 596 carries
// every total the player has, as the record holds it after the reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/StandingsPart.h"

namespace {

namespace C = Common;
using zrtools::Message;

// One connection runs every step in order, so each balance builds on the step before: 40 less 30
// for item 1 leaves 10, too little for item 2, and the last step asks again to show the refusals
// took nothing.
TEST(StableWorldWPoint, EveryReplyCarriesEveryTotal) {
    zr::test::WorldLine line;
    ASSERT_NO_FATAL_FAILURE(line.open());

    // The default player: 40 W points; item 1 costs 30, item 2 40; item 9 is none.
    const struct {
        uint16_t ask;
        int32_t id;
        // In order of arrival: a paid exchange sends the new balance ahead of its own answer, a
        // refused one sends its answer alone.
        std::vector<std::pair<int, int32_t>> replies;  // type, da1
        int64_t wpoint;                                // the balance after
    } steps[] = {
        {C::ZRC_WPOINT_VALUE, 0, {{C::ZRS_WPOINT_VALUE, 40}}, 40},
        {C::ZRC_WPOINT_EXCHANGE, 1, {{C::ZRS_WPOINT_VALUE, 10}, {C::ZRS_WPOINT_EXCHANGE, 0}}, 10},
        {C::ZRC_WPOINT_EXCHANGE, 2, {{C::ZRS_WPOINT_EXCHANGE, zrtools::StandingsPart::kNoWPoint}}, 10},
        {C::ZRC_WPOINT_EXCHANGE, 9, {{C::ZRS_WPOINT_EXCHANGE, zrtools::StandingsPart::kNoWPoint}}, 10},
        {C::ZRC_WPOINT_VALUE, 0, {{C::ZRS_WPOINT_VALUE, 10}}, 10},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.ask) + " " + std::to_string(s.id));
        std::vector<Message> got;
        // Reading ends at the step's last expected type, so the count below also catches a stray
        // message ahead of it.
        ASSERT_NO_FATAL_FAILURE(got =
                                    line.ask({.type = s.ask, .da1 = s.id}, uint16_t(s.replies.back().first)));
        ASSERT_EQ(got.size(), s.replies.size());
        // The whole object is compared, so a missing or extra key fails too; cash is text, the
        // other totals are numbers.
        const plat::Json want = {{"cash", "1500000"}, {"free_cash", 25000}, {"point", 320},
                                 {"free_point", 30},  {"stone", 5},         {"wpoint", s.wpoint}};
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].type, s.replies[k].first);
            EXPECT_EQ(got[k].da1, s.replies[k].second);
            auto totals = plat::parseJson(got[k].payload);
            ASSERT_TRUE(totals) << got[k].type;
            EXPECT_EQ(*totals, want) << got[k].type;
            // The record is read after the step's last reply, so the first of two replies must
            // already show the reduced balance.
            zr::test::ExpectEveryTotal(got[k].payload, plat::Json::parse(line.world.charText()));
        }
        EXPECT_EQ(plat::Json::parse(line.world.charText())["wpoint"], s.wpoint);
    }
}

}  // namespace
