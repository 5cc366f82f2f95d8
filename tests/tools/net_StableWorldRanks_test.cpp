// The stable world's leader boards on loopback: every list of every page comes
// back under the key the client's page reads it by, with the asked tab and
// mode; a list the page does not have comes back without a key; the gift code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "standings/zrRankPage.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/RanksPart.h"

namespace {

namespace C = Common;
using zrtools::Message;
using zrtools::RanksPart;

class StableWorldRanks : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Line.open()); }
    Message Ask(const Message& m, uint16_t until) { return Line.reply(m, until); }
    zr::test::WorldLine Line;
};

TEST_F(StableWorldRanks, EveryListComesUnderThePagesKey) {
    for (int32_t n = 1; n <= 6; ++n) {
        const zrRankPageDesc& d = zrRankPageDesc::Page(n);
        for (const zrRankMode& m : d.Kind->Modes) {
            const Message r = Ask({.type = d.usRequest, .data = uint16_t(m.iMode), .da1 = m.iTab}, d.usReply);
            EXPECT_EQ(r.da1, m.iTab);
            EXPECT_EQ(r.data, m.iMode);
            const plat::Json j = plat::Json::parse(r.payload);
            const auto it = j.find(m.Key[d.iColumn]);
            ASSERT_NE(it, j.end()) << n << " " << m.Key[d.iColumn];
            ASSERT_EQ(it->size(), size_t(RanksPart::kRankEntries));
            EXPECT_EQ((*it)[size_t(RanksPart::kRankOwnRow)]["n"], "Rider");
            if (n == 4) {
                EXPECT_GT(std::stoll((*it)[0]["r"].get<std::string>()), 2147483647LL);
            }
        }
        const Message r = Ask({.type = d.usRequest, .data = 9, .da1 = 1}, d.usReply);
        EXPECT_EQ(r.payload, "{}") << n;
    }
    EXPECT_EQ(Line.server.countOfType(C::ZRC_RANK_PAGE_3), 30u);
}

TEST_F(StableWorldRanks, OneGiftCodeIsKnownAndRedeemedOnceAWorld) {
    EXPECT_EQ(Ask({.type = 609, .payload = "OTHER-CODE"}, 610).da1, RanksPart::kGiftCodeRefused);
    const int64_t was = plat::Json::parse(Line.world.charText()).value("point", int64_t(0));
    // The code's points come as every total before the code's answer.
    const auto got = Line.ask({.type = 609, .payload = RanksPart::kGiftCode}, 610);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, C::ZRS_CHAR_CASH_POINT);
    const plat::Json now = plat::Json::parse(Line.world.charText());
    EXPECT_EQ(now.value("point", int64_t(0)), was + RanksPart::kGiftPoints);
    zr::test::ExpectEveryTotal(got[0].payload, now);
    EXPECT_EQ(got[1].da1, 0);
    // Once: the second time it is refused and gives nothing.
    const auto again = Line.ask({.type = 609, .payload = RanksPart::kGiftCode}, 610);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].da1, RanksPart::kGiftCodeRefused);
    EXPECT_EQ(plat::Json::parse(Line.world.charText()).value("point", int64_t(0)),
              was + RanksPart::kGiftPoints);
    // A world loaded again has its code to give.
    ASSERT_TRUE(Line.world.load(zrtools::StableWorld::defaultWorld()));
    EXPECT_EQ(Ask({.type = 609, .payload = RanksPart::kGiftCode}, 610).da1, 0);
    const plat::Json h = plat::Json::parse(Ask({.type = 12}, 13).payload);
    EXPECT_EQ(h["c_h"].size(), 4u);
}

}  // namespace
