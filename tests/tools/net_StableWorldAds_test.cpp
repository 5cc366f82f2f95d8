// The rewarded-video offer on loopback: with "ads_offer" in the settings the main map's
// screen report brings the offer (59), and a claim (60) pays it in with the totals.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/StableWorld.h"
#include "tools/server/WireMessage.h"

namespace {

namespace C = Common;
using zrtools::Message;

// Sends m, then the mail list ask as a marker: every message before the marker's reply.
std::vector<Message> Answer(zr::test::WorldLine& line, const Message& m) {
    const std::string wire = zrtools::encode(m);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(line.tcp.writeAll(wire.data(), wire.size()));
    // The marker turns silence into something testable: a request without an answer yields an
    // empty list at once, with no timeout to wait out. It relies on the server answering in the
    // order asked.
    auto got = line.ask({.type = C::ZRC_MAIL_NOTE_LIST}, C::ZRS_MAIL_NOTE_LIST);
    // ask stops at the marker's reply, so that is the last element and isn't part of the answer to
    // m.
    if (!got.empty()) got.pop_back();
    return got;
}

// The offer and its payment are checked separately. In the "another screen" row no offer is
// announced, yet the claim still pays 40 in cash, so payment depends on the setting and not on the
// announcement.
TEST(StableWorldAds, TheMainMapsReportBringsTheOfferAndAClaimPaysIt) {
    struct Case {
        const char* name;
        const char* settings;
        uint16_t form;
        std::vector<std::pair<uint16_t, uint16_t>> offer;  // after the report: type, kind
        // At most one of the two is nonzero in a row. Without "ads_kind" the offer is of kind 1
        // and pays cash.
        int64_t cash, point;                               // what a claim pays
    } cases[] = {
        {"no offer", R"({})", C::ZR_FORM_MAIN_MAP, {}, 0, 0},
        {"points", R"({"ads_offer":40,"ads_kind":2})", C::ZR_FORM_MAIN_MAP, {{C::ZRS_ADS_DATA, 2}}, 0, 40},
        {"cash", R"({"ads_offer":900})", C::ZR_FORM_MAIN_MAP, {{C::ZRS_ADS_DATA, 1}}, 900, 0},
        {"another screen", R"({"ads_offer":40})", C::ZR_FORM_STALL_MENU, {}, 40, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zr::test::WorldLine line;
        ASSERT_TRUE(line.world.load(zrtools::StableWorld::defaultWorld()));
        // The settings go in before the server starts and the client connects, so they already
        // hold at the first report.
        ASSERT_TRUE(line.world.setSettings(c.settings));
        ASSERT_TRUE(line.server.start());
        line.world.attach(line.server);
        ASSERT_TRUE(line.tcp.connect("127.0.0.1", line.server.port(), 2000));
        // Read before the report as well as the claim, so a report that paid something by itself
        // would show up in the differences below.
        const plat::Json before = plat::Json::parse(line.world.totalsText());

        std::vector<std::pair<uint16_t, uint16_t>> offer;
        for (const auto& m : Answer(line, {.type = C::ZRC_MAIN_MODE, .data = c.form})) {
            offer.emplace_back(m.type, m.data);
            if (m.type == C::ZRS_ADS_DATA) {
                // One of the two is zero, so the sum is the offered amount whatever its kind: 900
                // + 0 for cash, 0 + 40 for points.
                EXPECT_EQ(m.da1, c.cash + c.point);
            }
        }
        EXPECT_EQ(offer, c.offer);

        const auto claim = Answer(line, {.type = C::ZRC_ADS_GET});
        if (c.cash == 0 && c.point == 0) {
            // With no offer there is no totals message to examine, so the row ends here.
            EXPECT_TRUE(claim.empty()) << "nothing offered, nothing paid";
            continue;
        }
        ASSERT_EQ(claim.size(), 1u);
        EXPECT_EQ(claim[0].type, C::ZRS_CHAR_CASH_POINT);
        const plat::Json after = plat::Json::parse(line.world.totalsText());
        // Both differences are checked in each paid row, so an offer of 40 points must raise the
        // points by 40 and leave the cash unchanged.
        EXPECT_EQ(zr::test::Cash(after) - zr::test::Cash(before), c.cash);
        EXPECT_EQ(zr::test::Points(after) - zr::test::Points(before), c.point);
        zr::test::ExpectEveryTotal(claim[0].payload, after);
    }
}

}  // namespace
