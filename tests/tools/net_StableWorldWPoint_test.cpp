// The stable world's W-point replies on loopback: every 592 and 596 carries
// every total the player has, as the record holds it after the reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "platform/io/Socket.h"
#include "tests/support/WireRead.h"
#include "tools/server/GameServer.h"
#include "tools/server/StableWorld.h"
#include "tools/server/StandingsPart.h"

namespace {

namespace C = Common;
using zrtools::Message;

TEST(StableWorldWPoint, EveryReplyCarriesEveryTotal) {
    zrtools::StableWorld world;
    zrtools::GameServer srv;
    plat::TcpSocket tcp;
    ASSERT_TRUE(world.load(zrtools::StableWorld::defaultWorld()));
    ASSERT_TRUE(srv.start());
    world.attach(srv);
    ASSERT_TRUE(tcp.connect("127.0.0.1", srv.port(), 2000));

    // The default player: 40 W points; item 1 costs 30, item 2 40; item 9 is none.
    const struct {
        uint16_t ask;
        int32_t id;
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
        const std::string wire = zrtools::encode({.type = s.ask, .da1 = s.id});
        ASSERT_TRUE(tcp.writeAll(wire.data(), wire.size()));
        std::vector<Message> got;
        ASSERT_TRUE(zr::test::ReadWireUntil(tcp, uint16_t(s.replies.back().first), got, 5));
        ASSERT_EQ(got.size(), s.replies.size());
        const plat::Json want = {{"cash", "1500000"}, {"free_cash", 25000}, {"point", 320},
                                 {"free_point", 30},  {"stone", 5},         {"wpoint", s.wpoint}};
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].type, s.replies[k].first);
            EXPECT_EQ(got[k].da1, s.replies[k].second);
            auto totals = plat::parseJson(got[k].payload);
            ASSERT_TRUE(totals) << got[k].type;
            EXPECT_EQ(*totals, want) << got[k].type;
        }
        EXPECT_EQ(plat::Json::parse(world.charText())["wpoint"], s.wpoint);
    }
    tcp.close();
    srv.stop();
}

}  // namespace
