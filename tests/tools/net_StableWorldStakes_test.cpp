// The stable world's stakes on loopback: every reply of a bet or derby stake, taken,
// refused or refunded, carries every total the player has, as the record holds them.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "platform/io/Socket.h"
#include "tests/support/WireRead.h"
#include "tools/server/BetsPart.h"
#include "tools/server/GameServer.h"
#include "tools/server/StableWorld.h"

namespace {

namespace C = Common;
using zrtools::BetsPart;
using zrtools::Message;
using zrtools::StableWorld;

class StableWorldStakes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(World.load(StableWorld::defaultWorld()));
        World.setClock([this] { return Now.load(); });
        ASSERT_TRUE(Srv.start());
        World.attach(Srv);
        ASSERT_TRUE(Tcp.connect("127.0.0.1", Srv.port(), 2000));
        std::vector<Message> got;
        ASSERT_NO_FATAL_FAILURE(
            Ask({.type = C::ZRC_CHAR_LOGIN}, C::ZRS_REMIND_VIEW_LIST, got));  // fixes the clock
    }
    void TearDown() override {
        Tcp.close();
        Srv.stop();
    }
    void Ask(const Message& m, uint16_t until, std::vector<Message>& got) {
        got.clear();
        const std::string wire = zrtools::encode(m);
        ASSERT_TRUE(Tcp.writeAll(wire.data(), wire.size()));
        ASSERT_TRUE(zr::test::ReadWireUntil(Tcp, until, got, 5)) << m.type;
    }
    std::atomic<int64_t> Now{1'800'000'000};  // the world's clock, read on the server's thread
    StableWorld World;
    zrtools::GameServer Srv;
    plat::TcpSocket Tcp;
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
        std::vector<Message> got;
        ASSERT_NO_FATAL_FAILURE(
            Ask({.type = s.type, .data = s.data, .da1 = s.race, .payload = s.text}, s.reply, got));
        const Message& m = got.back();
        EXPECT_EQ(m.da1, s.code) << s.type << " " << s.text;
        auto totals = plat::parseJson(m.payload);
        ASSERT_TRUE(totals && totals->is_object()) << s.type << " " << m.payload;
        EXPECT_EQ((*totals)[s.key], s.value) << s.type << " " << s.text;
        // Every total, each as the record has it after the request.
        const plat::Json record = plat::Json::parse(World.charText());
        for (const char* k : {"cash", "free_cash", "point", "free_point", "stone", "wpoint"}) {
            ASSERT_TRUE(totals->contains(k)) << s.type << " lacks " << k;
            EXPECT_EQ((*totals)[k], record[k]) << s.type << " " << k;
        }
    }
    EXPECT_EQ(World.bets().betTotal(bet), 0);
}

}  // namespace
