// The group battle's seed world (see StableWorld.h).
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

std::string StableWorld::groupBattleWorld() {
    auto w = plat::parseJson(defaultWorld());
    (*w)["char"]["g_pos"] = 1;
    (*w)["char"]["group_name"] = "Blue Riders";
    return w->dump(2) + "\n";
}

}  // namespace zrtools
