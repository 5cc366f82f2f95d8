// Lucky draws in the stable world: horses (481/483 -> 482/484), cash items
// (485/487 -> 486/488), point items (489/491 -> 490/492) and point training
// items (493/495 -> 494/496). A draw takes its "ld_*" price from the record
// (free points or cash first) and answers "mode" (0 single, 1 ten), the new
// balances and the prize array; the prizes follow a fixed script: the second
// horse is a mare, every other item is numbered above 8000, and the third card
// of a ten-draw carries a prize message. The point-training ten-draw is refused.
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

constexpr int32_t kShortCash = 166, kShortPoint = 139, kRefused = 5;

struct Draw {
    uint16_t type;
    const char* price;
    int64_t def;
    const char* key;  // prize array; "citem" pays in cash
    bool ten;
};

const Draw kDraws[] = {
    {481, "ld_horse_1", 150, "horse", false},  {483, "ld_horse_10", 1350, "horse", true},
    {485, "ld_citem_1", 3000, "citem", false}, {487, "ld_citem_10", 27000, "citem", true},
    {489, "ld_pitem_1", 50, "pitem", false},   {491, "ld_pitem_10", 450, "pitem", true},
    {493, "ld_ptrain_1", 50, "pitem", false},  {495, "ld_ptrain_10", 450, "pitem", true},
};

plat::Json prize(const std::string& key, int k, bool ten) {
    const int msg = ten && k == 2 ? 1 : 0;
    if (key == "horse")
        return {{"msg", msg},
                {"skin", 1 + k % 20},
                {"name", "Lucky " + std::to_string(k + 1)},
                {"sex", k == 1 ? 1 : 0}};
    return {{"msg", msg}, {"item_no", k % 2 ? 8001 + k : 1001 + k}};
}

}  // namespace

std::string StableWorld::luckyWorld() {
    auto w = plat::parseJson(defaultWorld());
    (*w)["char"]["point"] = 900;
    (*w)["char"]["free_point"] = 0;
    (*w)["char"]["cash"] = "1000";
    (*w)["char"]["free_cash"] = 2500;
    (*w)["settings"] = {{"ld_horse_title", "Lucky horses"},
                        {"ld_horse_msg", "A horse of any coat.\\nMares come rarer."},
                        {"ld_horse_sp", ""},
                        {"ld_horse_1", 150},
                        {"ld_horse_10", 1350},
                        {"ld_pitem_title", "Point items"},
                        {"ld_pitem_msg", "Gear and food for points."},
                        {"ld_pitem_sp", "Ten draws: one rare item for sure"},
                        {"ld_pitem_1", 50},
                        {"ld_pitem_10", 450},
                        {"ld_citem_title", "Cash items"},
                        {"ld_citem_msg", "Gear for cash."},
                        {"ld_citem_1", 3000},
                        {"ld_citem_10", 27000},
                        {"ld_ptrain_title", "Training items"},
                        {"ld_ptrain_msg", "Exercises and food."},
                        {"ld_ptrain_1", 50},
                        {"ld_ptrain_10", 450}};
    return w->dump(2) + "\n";
}

void StableWorld::attachLucky(GameServer& srv) {
    for (const Draw& d : kDraws) {
        srv.onMessage(d.type, [this, d](const Message&, int) {
            const uint16_t reply = uint16_t(d.type + 1);
            if (d.type == 495) return Reply::of({{.type = reply, .da1 = kRefused}});
            std::lock_guard lk(mu_);
            const bool cash = std::string(d.key) == "citem";
            const int64_t price = setting(d.price, d.def);
            if (!spend(cash ? price : 0, cash ? 0 : price))
                return Reply::of({{.type = reply, .da1 = cash ? kShortCash : kShortPoint}});
            plat::Json rep = *plat::parseJson(balanceText());
            rep["mode"] = d.ten ? 1 : 0;
            plat::Json prizes = plat::Json::array();
            for (int k = 0; k < (d.ten ? 10 : 1); ++k) prizes.push_back(prize(d.key, k, d.ten));
            rep[d.key] = prizes;
            return Reply::of({{.type = reply, .payload = rep.dump()}});
        });
    }
}

}  // namespace zrtools
