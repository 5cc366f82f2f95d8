// The world of a player who can pay a group, with the group and team settings.
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

std::string StableWorld::groupWorld() {
    auto w = plat::parseJson(defaultWorld());
    (*w)["char"]["level"] = 45;
    (*w)["char"]["point"] = 900;
    (*w)["settings"] = {
        {"gr_nelevel", 45},
        {"gr_necash", 500000},
        {"gr_nepoint", 500},
        {"gr_iccash", 10000},
        {"gr_icpoint", 10},
        {"team_enable", true},
        {"team_reward",
         "{\\\"reward\\\":[{\\\"n1\\\":1,\\\"n2\\\":1,\\\"item\\\":"
         "[{\\\"item_no\\\":9002,\\\"cnt\\\":3},{\\\"item_no\\\":1003,\\\"cnt\\\":255}]},\\n"
         "{\\\"n1\\\":2,\\\"n2\\\":10,\\\"item\\\":[{\\\"item_no\\\":9002,\\\"cnt\\\":1}]}]}"}};
    return w->dump(2) + "\n";
}

}  // namespace zrtools
