// The stable world's replies that take or pay cash and points on loopback: each
// carries every total the record holds after it (cash, free cash, points, free
// points, stones, W points), moved by what the request costs or brings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/EventsPart.h"
#include "tools/server/SocialPart.h"

namespace {

namespace C = Common;
using zrtools::Message;
using zrtools::StableWorld;

using zr::test::Cash;
using zr::test::Points;

TEST(PaidReplies, CarryEveryTotalAfterTheirCostOrGain) {
    // The group world with points for every group step and a group bonus past level 3's bound.
    auto world = plat::parseJson(StableWorld::groupWorld());
    ASSERT_TRUE(world);
    (*world)["char"]["point"] = 2000;
    (*world)["settings"]["gr_lvbonus"] = 3200;
    zr::test::WorldLine line;
    ASSERT_NO_FATAL_FAILURE(line.open(world->dump()));

    // In turn, on one record: the costs are the defaults, the group world's settings and
    // the shipped group level row of level 3.
    const struct {
        const char* what;
        Message ask;
        uint16_t totals;       // the reply with the totals
        uint16_t last;         // the last message of the answer
        int64_t cash, points;  // the change of the cash and point totals
    } cases[] = {
        {"rest",
         {.type = C::ZRC_HORSE_RESTORE_AP, .da1 = 1},
         C::ZRS_CHAR_CASH_POINT,
         C::ZRS_CHAR_CASH_POINT,
         -50,
         0},
        {"geld",
         {.type = C::ZRC_HORSE_SPAY, .da1 = 4},
         C::ZRS_CHAR_CASH_POINT,
         C::ZRS_CHAR_CASH_POINT,
         -200000,
         -25},
        {"found a group",
         {.type = C::ZRC_GROUP_CREATE, .payload = R"({"icon":3,"aim":"Go","name":"Paid Riders"})"},
         C::ZRS_CHAR_CASH_POINT,
         C::ZRS_CHAR_GROUP,
         -500000,
         -500},
        {"group logo",
         {.type = C::ZRC_GROUP_ICON, .da1 = 5},
         C::ZRS_CHAR_CASH_POINT,
         C::ZRS_CHAR_CASH_POINT,
         -10000,
         -10},
        {"group level up",
         {.type = C::ZRC_GROUP_LEVEL_UP},
         C::ZRS_CHAR_CASH_POINT,
         C::ZRS_CHAR_CASH_POINT,
         -300000,
         -300},
        {"group handed over",
         {.type = C::ZRC_GROUP_CHANGE, .data = 1, .da1 = 11},
         C::ZRS_CHAR_CASH_POINT,
         C::ZRS_GROUP_MEMBER_RELOAD,
         -30000,
         -300},
        {"event reward",
         {.type = C::ZRC_EVENT_GET, .da1 = zrtools::EventsPart::kClaimable},
         C::ZRS_EVENT_GET,
         C::ZRS_EVENT_DATA,
         1500,
         20},
        {"cash gift",
         {.type = C::ZRC_MAIL_GIFT_RECV, .da1 = zrtools::SocialPart::kCashGift},
         C::ZRS_MAIL_GIFT_RECV,
         C::ZRS_MAIL_GIFT_RECV,
         500000,
         0},
        {"every gift",
         {.type = C::ZRC_MAIL_GIFT_RECV_ALL},
         C::ZRS_MAIL_GIFT_RECV_ALL,
         C::ZRS_MAIL_GIFT_RECV_ALL,
         0,
         20},
    };
    plat::Json before = plat::Json::parse(line.world.totalsText());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Message> got;
        ASSERT_NO_FATAL_FAILURE(got = line.ask(c.ask, c.last));
        std::string text;
        for (const auto& m : got) {
            EXPECT_EQ(m.da1, m.type == C::ZRS_EVENT_DATA ? c.ask.da1 : 0) << c.what << ": " << m.type;
            if (m.type == c.totals) text = m.payload;
        }
        const plat::Json after = plat::Json::parse(line.world.totalsText());
        ASSERT_NO_FATAL_FAILURE(zr::test::ExpectEveryTotal(text, after));
        EXPECT_EQ(Cash(after) - Cash(before), c.cash) << c.what;
        EXPECT_EQ(Points(after) - Points(before), c.points) << c.what;
        before = after;
    }
}

}  // namespace
