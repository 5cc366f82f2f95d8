// The stable world's warehouse expansion on loopback: its price is taken and the
// 16 after it carries every total the player has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"

namespace {

namespace C = Common;
using zrtools::Message;
using zrtools::StableWorld;

// Each case opens its own world with a price of 25000, so no charge carries over. The price comes
// from cash alone: free_cash stays at 25000 though it would cover it.
TEST(StableWorldWarehouse, AnExpansionSendsEveryTotalAfterItsPrice) {
    const struct {
        uint16_t mode;
        plat::Json cash;  // as the record stores it
        // Cash comes back as text even when stored as a number: 30000 - 25000 gives "5000". With
        // 10000 the expansion is still accepted and cash stops at "0" instead of going negative.
        const char* after;
    } cases[] = {{0, "1500000", "1475000"}, {1, 30000, "5000"}, {0, "10000", "0"}};
    for (const auto& c : cases) {
        plat::Json w = plat::Json::parse(StableWorld::defaultWorld());
        w["char"]["cash"] = c.cash;
        w["settings"] = {{"ware_cash", 25000}};
        SCOPED_TRACE(c.after);
        zr::test::WorldLine line;
        ASSERT_NO_FATAL_FAILURE(line.open(w.dump()));
        std::vector<Message> got;
        ASSERT_NO_FATAL_FAILURE(
            got = line.ask({.type = C::ZRC_WARE_UP, .data = c.mode}, C::ZRS_CHAR_CASH_POINT));
        // The answer with the new size comes first and the totals second, so got[1] holds the
        // balance after the charge.
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].type, C::ZRS_WARE_UP);
        EXPECT_EQ(got[0].da1, 0);
        EXPECT_EQ(got[0].data, 11) << "the new size";
        const plat::Json totals = {{"cash", c.after},  {"free_cash", 25000}, {"point", 320},
                                   {"free_point", 30}, {"stone", 5},         {"wpoint", 40}};
        EXPECT_EQ(plat::Json::parse(got[1].payload), totals) << c.after;
        zr::test::ExpectEveryTotal(got[1].payload, plat::Json::parse(line.world.charText()));
        EXPECT_EQ(plat::Json::parse(line.world.charText())["cash"], c.after);
    }
}

}  // namespace
