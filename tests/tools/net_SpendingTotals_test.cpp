// The stable world's replies that move money carry every total the record holds
// after the request: cash, free cash, points, free points, stones and W points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"

namespace {

namespace C = Common;
using zrtools::Message;

// One request and what its answer must show. The row's strings are literals, so the plain pointers
// stay valid for the whole test.
struct Case {
    const char* name;
    std::vector<Message> before;  // answered first (e.g. the market list)
    Message ask;
    uint16_t totals;    // the reply that carries the totals
    const char* moved;  // a total the request changes; "" when it costs nothing
    uint16_t last = 0;  // the answer's last message when one follows the totals
};

// Each row makes one request in a world of its own, then compares the totals in the reply with the
// record read straight from the world. A new reply that carries totals needs a new row here.
TEST(SpendingTotals, EveryCurrencyReplyCarriesEveryTotalAfterTheRequest) {
    const Case cases[] = {
        {"star attempt", {}, {.type = C::ZRC_ITEM_WAKE, .da1 = 4001}, C::ZRS_ITEM_WAKE, "free_cash"},
        {"stones", {}, {.type = C::ZRC_ITEM_STONE, .da1 = 1}, C::ZRS_ITEM_STONE, "free_point"},
        {"training",
         {},
         {.type = C::ZRC_TRAIN_EXEC, .da1 = 2, .payload = R"({"train":[8101,0,0,0,0]})"},
         C::ZRS_TRAIN_EXEC,
         "free_cash",
         C::ZRS_HORSE_TRAIN},
        {"market refresh",
         {},
         {.type = C::ZRC_MARKET_REFRESH},
         C::ZRS_MARKET_REFRESH,
         "free_point",
         C::ZRS_MARKET_LIST},
        {"market buy",
         {{.type = C::ZRC_MARKET_LIST}},
         {.type = C::ZRC_MARKET_HORSE_NAME, .data = 1, .da1 = 3001, .payload = "New Colt"},
         C::ZRS_MARKET_REPLACE_HORSE,
         "free_cash"},
        {"store receipt",
         {},
         {.type = C::ZRC_IAP_BUY, .payload = R"({"TransactionID":"t1","Payload":"zr.points.60"})"},
         C::ZRS_IAP_BUY,
         "point"},
        {"package", {}, {.type = C::ZRC_PACKAGE_ITEM_BUY, .da1 = 1}, C::ZRS_CHAR_CASH_POINT, "free_point"},
        {"cash exchange", {}, {.type = C::ZRC_CASH_EXCHANGE, .da1 = 2}, C::ZRS_CASH_EXCHANGE, "cash"},
        {"stud offer to friends",
         {},
         {.type = C::ZRC_MAT_SEED, .da1 = 11, .payload = R"({"f":true,"day":1})"},
         C::ZRS_MAT_SEED,
         ""},
        {"public stud offer",
         {},
         {.type = C::ZRC_MAT_SEED, .da1 = 11, .payload = R"({"p":true,"day":3})"},
         C::ZRS_MAT_SEED,
         "free_point"},
        {"mating",
         {},
         {.type = C::ZRC_MAT_DATA, .da1 = 12, .payload = R"({"mode":1,"sel_id":701})"},
         C::ZRS_CHAR_CASH_POINT,
         "free_cash"},
        {"lucky horse", {}, {.type = C::ZRC_LUCKY_DRAW_HORSE1}, C::ZRS_LUCKY_DRAW_HORSE1, "free_point"},
        {"lucky cash item", {}, {.type = C::ZRC_LUCKY_DRAW_CITEM1}, C::ZRS_LUCKY_DRAW_CITEM1, "free_cash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each row keeps the balances independent, so no row can run short
        // because an earlier one spent.
        zr::test::WorldLine line;
        ASSERT_NO_FATAL_FAILURE(line.open());
        // The reply to these preparing requests is taken to be the request's type plus one. The
        // sum is an int, hence the cast back to the message type's width.
        for (const Message& m : c.before) line.reply(m, uint16_t(m.type + 1));
        // Taken after the preparing requests, so a difference found later belongs to the tested
        // request alone.
        const plat::Json was = plat::Json::parse(line.world.charText());
        Message reply;
        // Reading must go on to the last message of the answer, or the rest would stay in the
        // socket. For training that is ZRS_HORSE_TRAIN, with the totals picked out from the
        // messages before it; rows with no "last" stop at the totals themselves.
        for (const Message& m : line.ask(c.ask, c.last ? c.last : c.totals))
            if (m.type == c.totals) reply = m;
        // If no totals came, reply is still a default message and its type fails here, before its
        // payload is parsed.
        ASSERT_EQ(reply.type, c.totals);
        EXPECT_EQ(reply.da1, 0);
        const plat::Json now = plat::Json::parse(line.world.charText());
        zr::test::ExpectEveryTotal(reply.payload, now);
        // An empty string's first character is the terminator, so the free stud offer skips this
        // check. Its totals must still be complete and match the record.
        if (*c.moved) {
            // Only a change is required, not its direction or amount, so rows that add money and
            // rows that spend it share this check.
            EXPECT_NE(now[c.moved], was[c.moved]) << c.moved;
        }
    }
}

}  // namespace
