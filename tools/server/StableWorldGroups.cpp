// The world's groups: the group side's handlers on the player's record.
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

void StableWorld::attachGroups(GameServer& srv) {
    GroupWorld::Account a;
    a.level = [this] {
        std::lock_guard lk(mu_);
        auto it = rec_.player.find("level");
        return it != rec_.player.end() && it->is_number_integer() ? it->get<int64_t>() : int64_t(0);
    };
    a.pay = [this](int64_t cash, int64_t point, std::string* balance) {
        std::lock_guard lk(mu_);
        if (!spend(cash, point)) return false;
        if (balance) *balance = balanceText();
        return true;
    };
    a.join = [this](int32_t pos, const std::string& name) {
        std::lock_guard lk(mu_);
        rec_.player["g_pos"] = pos;
        rec_.player["group_name"] = name;
    };
    a.setting = [this](const char* key, int64_t def) {
        std::lock_guard lk(mu_);
        return setting(key, def);
    };
    a.now = [this] { return now(); };
    groups_.attach(srv, std::move(a));
    TeamWorld::Account t;
    t.now = [this] { return now(); };
    t.charId = [this] {
        std::lock_guard lk(mu_);
        return static_cast<int32_t>(rec_.player.value("char_id", int64_t(0)));
    };
    t.name = [this] {
        std::lock_guard lk(mu_);
        return rec_.player.value("name", std::string());
    };
    teams_.attach(srv, std::move(t));
}

std::optional<Message> StableWorld::teamLogin() {
    {
        std::lock_guard lk(mu_);
        auto it = settingsJson_.find("team_enable");
        if (it == settingsJson_.end() || !it->is_boolean() || !it->get<bool>()) return std::nullopt;
    }
    return teams_.teamInfo();
}

}  // namespace zrtools
