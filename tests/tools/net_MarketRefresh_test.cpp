// The stable world's market refresh: the points are spent and a new offer follows
// unasked, the one a later list shows; a refusal sends no offer.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/ShopPart.h"

namespace {

namespace C = Common;
using zrtools::Message;

// The market ids of a 702, in order.
std::vector<int64_t> Offer(const Message& m) {
    std::vector<int64_t> ids;
    const auto j = plat::parseJson(m.payload);
    if (!j || !j->is_object() || !j->contains("market")) return ids;
    for (const auto& row : (*j)["market"]) ids.push_back(row.value("id", int64_t(-1)));
    return ids;
}

TEST(MarketRefresh, TheNewOfferFollowsTheTotals) {
    zr::test::WorldLine line;
    ASSERT_NO_FATAL_FAILURE(line.open());
    const std::vector<int64_t> before = Offer(line.reply({.type = C::ZRC_MARKET_LIST}, C::ZRS_MARKET_LIST));
    ASSERT_EQ(before.size(), 5u);

    const auto got = line.ask({.type = C::ZRC_MARKET_REFRESH}, C::ZRS_MARKET_LIST);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, C::ZRS_MARKET_REFRESH);
    EXPECT_EQ(got[0].da1, 0);
    zr::test::ExpectEveryTotal(got[0].payload, plat::Json::parse(line.world.charText()));
    const std::vector<int64_t> after = Offer(got[1]);
    ASSERT_EQ(after.size(), 5u);
    const std::set<int64_t> old(before.begin(), before.end());
    for (int64_t id : after) EXPECT_EQ(old.count(id), 0u) << "horse " << id << " offered again";
    // The offer is kept: a later list is the one the refresh sent.
    EXPECT_EQ(Offer(line.reply({.type = C::ZRC_MARKET_LIST}, C::ZRS_MARKET_LIST)), after);
}

TEST(MarketRefresh, AShortPlayerGetsNoOffer) {
    zr::test::WorldLine line;
    ASSERT_NO_FATAL_FAILURE(line.open());
    ASSERT_TRUE(line.world.setSettings(R"({"m_refresh":100000})"));
    const std::vector<int64_t> before = Offer(line.reply({.type = C::ZRC_MARKET_LIST}, C::ZRS_MARKET_LIST));
    const std::string was = line.world.charText();
    const Message refused = line.reply({.type = C::ZRC_MARKET_REFRESH}, C::ZRS_MARKET_REFRESH);
    EXPECT_EQ(refused.da1, zrtools::ShopPart::kShortPoint);
    EXPECT_EQ(line.world.charText(), was);
    // The product list as a marker: nothing came between the refusal and its answer.
    const auto rest = line.ask({.type = C::ZRC_PRODUCT_DATA}, C::ZRS_PRODUCT_DATA);
    ASSERT_EQ(rest.size(), 1u) << "a message came after the refusal: " << rest.front().type;
    EXPECT_EQ(Offer(line.reply({.type = C::ZRC_MARKET_LIST}, C::ZRS_MARKET_LIST)), before);
}

}  // namespace
