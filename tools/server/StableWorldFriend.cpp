// The world's friend side: the default world with the friend points and
// invitation settings sent in 50.
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

std::string StableWorld::friendWorld() {
    auto w = plat::parseJson(defaultWorld());
    (*w)["char"]["en_code"] = "RIDER1";
    (*w)["settings"] = {{"fr_point", 100}, {"fr_maxcount", 10}, {"fr_srcpoint", 5}, {"fr_destpoint", 2},
                        {"cl_num", 50},    {"cl_item", 9001},   {"cl_cnt", 1}};
    return w->dump(2) + "\n";
}

}  // namespace zrtools
