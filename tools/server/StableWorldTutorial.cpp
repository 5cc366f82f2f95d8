// The seeds of a player at the tutorial's start (see StableWorld.h).
#include "tools/server/StableWorld.h"

namespace zrtools {

plat::Json StableWorld::tutorialSettings() {
    return {{"tu_point", 10}, {"tu_item", 1003}, {"acce_x", 0.15}, {"acce_y1", -0.2}, {"acce_y2", -0.45}};
}

void StableWorld::tutorialStart(plat::Json& w) {
    // The tutorial trains the first horse with the first exercise, equips a
    // piece of gear and makes a horse draw: an untrained horse, a few
    // exercises, a mask to hand and the points of one draw.
    for (auto& h : w["c_horse"]) h["train"] = 0;
    w["char"]["point"] = 150;
    auto item = [](int id, int no, int cnt) {
        return plat::Json{{"id", id},      {"item_no", no}, {"cnt", cnt}, {"status", 0}, {"star", 0},
                          {"max_star", 5}, {"horse_id", 0}, {"speed", 1}, {"energy", 0}, {"power", 0},
                          {"temper", 0},   {"grass", 0},    {"mud", 0},   {"genetic", 0}};
    };
    w["item"] = {item(1, 8001, 3), item(2, 8401, 2), item(3, 1001, 1)};
}

}  // namespace zrtools
