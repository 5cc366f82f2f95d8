// The stable world's lucky draws: every second single draw of a pool is the rare prize
// ("msg" 1) the reveal form announces; a ten-draw's third card is rare and the ten-draw
// leaves the single draws' count alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"

namespace {

namespace C = Common;
using zrtools::Message;

// The "msg" of each prize of a draw's answer under key.
std::vector<int> Rare(const Message& m, const char* key) {
    std::vector<int> msg;
    const auto j = plat::parseJson(m.payload);
    if (!j || !j->is_object() || !j->contains(key)) return msg;
    for (const auto& p : (*j)[key]) msg.push_back(p.value("msg", -1));
    return msg;
}

struct Pool {
    const char* name;
    uint16_t single, ten;
    const char* key;
};

TEST(LuckyDraws, EverySecondSingleDrawOfAPoolIsRare) {
    const Pool pools[] = {
        {"horse", C::ZRC_LUCKY_DRAW_HORSE1, C::ZRC_LUCKY_DRAW_HORSE10, "horse"},
        {"cash item", C::ZRC_LUCKY_DRAW_CITEM1, C::ZRC_LUCKY_DRAW_CITEM10, "citem"},
        {"point item", C::ZRC_LUCKY_DRAW_PITEM1, C::ZRC_LUCKY_DRAW_PITEM10, "pitem"},
        {"point training", C::ZRC_LUCKY_DRAW_PTRAIN1, 0, "pitem"},
    };
    // A purse for every draw at the default prices.
    plat::Json w = plat::Json::parse(zrtools::StableWorld::defaultWorld());
    w["char"]["cash"] = "100000000";
    w["char"]["point"] = 100000;
    zr::test::WorldLine line;
    ASSERT_NO_FATAL_FAILURE(line.open(w.dump()));
    const std::vector<int> plain = {0}, rare = {1};
    const std::vector<int> ten = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    for (const Pool& p : pools) {
        SCOPED_TRACE(p.name);
        auto draw = [&](uint16_t type) {
            return Rare(line.reply({.type = type}, uint16_t(type + 1)), p.key);
        };
        EXPECT_EQ(draw(p.single), plain);
        if (p.ten) {
            EXPECT_EQ(draw(p.ten), ten);
        }
        EXPECT_EQ(draw(p.single), rare);
        EXPECT_EQ(draw(p.single), plain);
        EXPECT_EQ(draw(p.single), rare);
    }
}

}  // namespace
