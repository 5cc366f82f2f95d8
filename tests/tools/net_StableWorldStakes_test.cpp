// The stable world's stakes on loopback: every reply of a bet or derby stake, taken,
// refused or refunded, carries every total the player has, as the record holds them.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/BetsPart.h"

namespace {

namespace C = Common;
using zrtools::BetsPart;
using zrtools::Message;

class StableWorldStakes : public ::testing::Test {
protected:
    void SetUp() override {
        Line.world.setClock([this] { return Now.load(); });
        ASSERT_NO_FATAL_FAILURE(Line.open());
        ASSERT_NO_FATAL_FAILURE(
            Line.ask({.type = C::ZRC_CHAR_LOGIN}, C::ZRS_REMIND_VIEW_LIST));  // fixes the clock
    }
    std::atomic<int64_t> Now{1'800'000'000};  // the world's clock, read on the server's thread
    zr::test::WorldLine Line;
};

TEST_F(StableWorldStakes, EveryStakeReplyCarriesEveryTotal) {
    // The default record: cash "1500000", free_cash 25000, point 320, free_point 30,
    // stone 5, wpoint 40. Bet stakes take free cash first, a refund pays cash in.
    const int32_t bet = BetsPart::kBetRace, heat = 4202, started = 4201;
    const struct {
        uint16_t type;
        int32_t race;
        uint16_t data;
        const char* text;
        uint16_t reply;
        int32_t code;
        const char* key;  // the total the request moves (or leaves)
        plat::Json value;
    } steps[] = {
        {C::ZRC_BET_WIN, bet, 0, R"({"cash":100,"x":1})", C::ZRS_BET_WIN, 0, "free_cash", 24900},
        {C::ZRC_BET_QIN, bet, 0, R"({"cash":50,"x":0,"y":1})", C::ZRS_BET_QIN, 0, "free_cash", 24850},
        {C::ZRC_BET_QIN_ALL, bet, 0, R"({"cash":10,"index":2})", C::ZRS_BET_QIN_ALL, 0, "free_cash", 24760},
        {C::ZRC_BET_WIN, bet, 0, R"({"cash":100000,"x":1})", C::ZRS_BET_WIN, 224, "free_cash", 24760},
        {C::ZRC_BET_WIN, bet, 0, "not json", C::ZRS_BET_WIN, 5, "free_cash", 24760},
        {C::ZRC_BET_CLEAR, bet, 0, "", C::ZRS_BET_CLEAR, 0, "cash", "1500240"},
        {C::ZRC_DERBY_BET_WIN, heat, 1, "", C::ZRS_DERBY_BET_WIN, 0, "wpoint", 30},
        {C::ZRC_DERBY_BET_WIN, started, 1, "", C::ZRS_DERBY_BET_WIN, 226, "wpoint", 30},
        {C::ZRC_DERBY_BET_CLEAR, heat, 0, "", C::ZRS_DERBY_BET_CLEAR, 0, "wpoint", 40},
    };
    for (const auto& s : steps) {
        Message m;
        ASSERT_NO_FATAL_FAILURE(
            m = Line.reply({.type = s.type, .data = s.data, .da1 = s.race, .payload = s.text}, s.reply));
        EXPECT_EQ(m.da1, s.code) << s.type << " " << s.text;
        auto totals = plat::parseJson(m.payload);
        ASSERT_TRUE(totals && totals->is_object()) << s.type << " " << m.payload;
        EXPECT_EQ((*totals)[s.key], s.value) << s.type << " " << s.text;
        // Every total, each as the record has it after the request.
        SCOPED_TRACE(std::to_string(s.type) + " " + s.text);
        zr::test::ExpectEveryTotal(m.payload, plat::Json::parse(Line.world.charText()));
    }
    EXPECT_EQ(Line.world.bets().betTotal(bet), 0);
}

}  // namespace
