// The lucky draws' seed world.
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

// Builds the default world with a purse and the titles, texts and prices of four lucky draws. Each
// price for ten draws is nine times the single one, such as 1350 against 150. The 900 points pay
// for six single horse draws but not for the ten at once.
std::string StableWorld::luckyWorld() {
    // The result is used without a check because defaultWorld dumps its own JSON, which parses
    // again.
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

}  // namespace zrtools
