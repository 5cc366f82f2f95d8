// The world's groups: the group side's handlers on the player's record.
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

std::string StableWorld::groupWorld() {
    auto w = plat::parseJson(defaultWorld());
    (*w)["char"]["level"] = 45;
    (*w)["char"]["point"] = 900;
    (*w)["settings"] = {{"gr_nelevel", 45},
                        {"gr_necash", 500000},
                        {"gr_nepoint", 500},
                        {"gr_iccash", 10000},
                        {"gr_icpoint", 10}};
    return w->dump(2) + "\n";
}

void StableWorld::attachGroups(GameServer& srv) {
    GroupWorld::Account a;
    a.level = [this] {
        std::lock_guard lk(mu_);
        auto it = char_.find("level");
        return it != char_.end() && it->is_number_integer() ? it->get<int64_t>() : int64_t(0);
    };
    a.pay = [this](int64_t cash, int64_t point, std::string* balance) {
        std::lock_guard lk(mu_);
        if (!spend(cash, point)) return false;
        if (balance) *balance = balanceText();
        return true;
    };
    a.join = [this](int32_t pos, const std::string& name) {
        std::lock_guard lk(mu_);
        char_["g_pos"] = pos;
        char_["group_name"] = name;
    };
    a.setting = [this](const char* key, int64_t def) {
        std::lock_guard lk(mu_);
        return setting(key, def);
    };
    a.now = [this] { return now(); };
    groups_.attach(srv, std::move(a));
}

}  // namespace zrtools
