// The default world's items for the star upgrade.
#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

plat::Json owned(int id, int no, int cnt, int star) {
    return {{"id", id},      {"item_no", no}, {"cnt", cnt}, {"status", 0}, {"star", star},
            {"max_star", 5}, {"horse_id", 0}, {"speed", 2}, {"energy", 1}, {"power", 0},
            {"temper", 1},   {"grass", 0},    {"mud", 0},   {"genetic", 0}};
}

}  // namespace

plat::Json StableWorld::starItems() {
    // Shoes one crystal short of star 1, a saddle one short of its top level,
    // a single pair of shoes.
    return {owned(31, 4001, 3, 5), owned(32, 5001, 2, 29), owned(33, 4002, 1, 0)};
}

}  // namespace zrtools
