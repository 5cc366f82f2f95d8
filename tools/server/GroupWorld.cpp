#include "tools/server/GroupWorld.h"

#include <utility>

namespace zrtools {

namespace {

plat::Json group(int32_t id, int32_t icon, const char* name, int32_t level, int32_t num, int32_t max,
                 const char* aim) {
    return {{"id", id},     {"icon", icon}, {"group_name", name}, {"level", level},
            {"num_m", num}, {"max_m", max}, {"aim", aim}};
}

int32_t integer(const plat::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
}

}  // namespace

GroupWorld::GroupWorld() : groups_(defaultGroups()) {}

plat::Json GroupWorld::defaultGroups() {
    return plat::Json::array({group(kSearchGroup, 3, "Swift Riders", 2, 5, 20, "Race hard,\\nrest well."),
                              group(202, 12, "Night Owls", 1, 12, 15, "Evening races every day."),
                              group(203, 27, "Golden Hooves", 5, 30, 35, "Only the fastest stay with us.")});
}

plat::Json GroupWorld::card(const plat::Json& g) const {
    return {{"g_id", integer(g, "id")},
            {"icon", integer(g, "icon")},
            {"group_name", g.value("group_name", "")},
            {"level", integer(g, "level")},
            {"num_m", integer(g, "num_m")},
            {"max_m", integer(g, "max_m")},
            {"p1", "Leader: Rival"},
            {"p2", "Bonus: " + std::to_string(integer(g, "level") * 1000)},
            {"p3", "Rank: " + std::to_string(integer(g, "id") - 200)},
            {"aim", g.value("aim", "")}};
}

const plat::Json* GroupWorld::find(int32_t id) const {
    for (const auto& g : groups_)
        if (integer(g, "id") == id) return &g;
    return nullptr;
}

const plat::Json* GroupWorld::findName(const std::string& name) const {
    for (const auto& g : groups_)
        if (g.value("group_name", "") == name) return &g;
    return nullptr;
}

void GroupWorld::attach(GameServer& srv, Account account) {
    {
        std::lock_guard lk(mu_);
        account_ = std::move(account);
    }
    srv.onMessage(313, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        return Reply::of({{.type = 314, .payload = plat::Json{{"group_list", groups_}}.dump()}});
    });
    auto cardReply = [this](uint16_t type, const plat::Json* g) {
        if (!g) return Message{.type = type, .da1 = kNoGroup};
        return Message{.type = type, .payload = card(*g).dump()};
    };
    srv.onMessage(328, [this, cardReply](const Message& m, int) {
        std::lock_guard lk(mu_);
        return Reply::of({cardReply(329, m.da1 != 0 ? find(m.da1) : findName(m.payload))});
    });
    srv.onMessage(326, [this, cardReply](const Message& m, int) {
        std::lock_guard lk(mu_);
        return Reply::of({cardReply(327, find(m.da1))});
    });
    srv.onMessage(320, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (!find(m.da1)) return Reply::of({{.type = 321, .da1 = kNoGroup}});
        applied_.push_back(m.da1);
        return Reply::of({{.type = 321}});
    });
    srv.onMessage(318, [this](const Message& m, int) { return Reply::of(join(m.da1)); });
    srv.onMessage(301, [this](const Message& m, int) { return Reply::of(create(m.payload)); });
    srv.onMessage(307, [this](const Message& m, int) { return Reply::of(changeIcon(m.da1)); });
    srv.onMessage(303, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        return Reply::of({{.type = 304, .payload = own_.is_object() ? own_.dump() : "{}"}});
    });
}

std::vector<Message> GroupWorld::join(int32_t id) {
    std::lock_guard lk(mu_);
    const plat::Json* g = find(id);
    if (!g) return {{.type = 319, .da1 = kNoGroup}};
    const std::string name = g->value("group_name", "");
    if (account_.join) account_.join(3, name);
    return {{.type = 319}, {.type = 18, .payload = plat::Json{{"g_pos", 3}, {"group_name", name}}.dump()}};
}

std::vector<Message> GroupWorld::create(const std::string& text) {
    auto j = plat::parseJson(text);
    if (!j || !j->is_object() || !j->contains("icon") || !j->contains("aim") || !j->contains("name") ||
        !(*j)["name"].is_string() || !(*j)["aim"].is_string())
        return {{.type = 302, .da1 = kNoGroup}};
    const std::string name = (*j)["name"].get<std::string>();
    std::lock_guard lk(mu_);
    auto setting = [&](const char* k, int64_t def) {
        return account_.setting ? account_.setting(k, def) : def;
    };
    if (findName(name)) return {{.type = 302, .da1 = kNameTaken}};
    if (account_.level && account_.level() < setting("gr_nelevel", 45)) return {{.type = 302, .da1 = 308}};
    std::string balance;
    if (account_.pay && !account_.pay(setting("gr_necash", 500000), setting("gr_nepoint", 500), &balance))
        return {{.type = 302, .da1 = 166}};
    const int32_t id = 300 + int32_t(groups_.size());
    plat::Json g =
        group(id, integer(*j, "icon"), name.c_str(), 1, 1, 15, (*j)["aim"].get<std::string>().c_str());
    groups_.push_back(g);
    own_ = {{"g_id", id}, {"group_name", name}, {"level", 1},   {"icon", g["icon"]}, {"aim", g["aim"]},
            {"lv_bo", 0}, {"sum_bo", 0},        {"item_bo", 0}, {"max_m", 15},       {"num_m", 1}};
    if (account_.join) account_.join(1, name);
    std::vector<Message> out{{.type = 302}};
    if (!balance.empty()) out.push_back({.type = 16, .payload = balance});
    out.push_back({.type = 18, .payload = plat::Json{{"g_pos", 1}, {"group_name", name}}.dump()});
    return out;
}

std::vector<Message> GroupWorld::changeIcon(int32_t icon) {
    std::lock_guard lk(mu_);
    if (!own_.is_object() || icon < 1 || icon > 27) return {{.type = 308, .da1 = kNoGroup}};
    auto setting = [&](const char* k, int64_t def) {
        return account_.setting ? account_.setting(k, def) : def;
    };
    std::string balance;
    if (account_.pay && !account_.pay(setting("gr_iccash", 10000), setting("gr_icpoint", 10), &balance))
        return {{.type = 308, .da1 = 166}};
    own_["icon"] = icon;
    std::vector<Message> out{{.type = 308}};
    if (!balance.empty()) out.push_back({.type = 16, .payload = balance});
    return out;
}

std::vector<int32_t> GroupWorld::applications() const {
    std::lock_guard lk(mu_);
    return applied_;
}

plat::Json GroupWorld::ownGroup() const {
    std::lock_guard lk(mu_);
    return own_;
}

}  // namespace zrtools
