// The creation side of the stable world: name, silks and first horse of a new
// character, and the later horse choice.
#include <algorithm>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

plat::Json offered(int id, const char* name, int skin, int style) {
    return {{"id", id},         {"horse_name", name}, {"age", 24},      {"score", 50},  {"d_min", 1200},
            {"d_max", 2000},    {"level", 0},         {"sex", id % 2},  {"skin", skin}, {"hair", 1},
            {"tail", 1},        {"run_type", style},  {"grow", 2},      {"speed", 45},  {"energy", 35},
            {"power", 30},      {"temper", 25},       {"cur_s", 0.5},   {"min_s", 0.3}, {"max_s", 0.7},
            {"max_e", 100},     {"work_time", -3600}, {"fatigue", -60}, {"train", 1},   {"pm", "North Star"},
            {"pf", "Dawn Mist"}};
}

// An array of objects at key (absent: empty), as the world's horse lists are read.
bool objectsOf(const plat::Json& w, const char* key, plat::Json& out, std::string* error) {
    auto it = w.find(key);
    out = plat::Json::array();
    if (it == w.end()) return true;
    const bool ok = it->is_array() &&
                    std::all_of(it->begin(), it->end(), [](const plat::Json& e) { return e.is_object(); });
    if (!ok) {
        if (error) *error = std::string("\"") + key + "\" is no array of objects";
        return false;
    }
    out = *it;
    return true;
}

const char* kSilks[] = {"sex",      "bg_cap",   "co_cap",    "pa_cap",    "bg_shirt",
                        "co_shirt", "pa_shirt", "bg_sleeve", "co_sleeve", "pa_sleeve"};

}  // namespace

bool StableWorld::loadCreation(const plat::Json& w, std::string* error) {
    plat::Json c, choice;
    if (!objectsOf(w, "c_horse", c, error) || !objectsOf(w, "choose_horse", choice, error)) return false;
    std::vector<std::string> taken;
    if (auto it = w.find("taken_names"); it != w.end()) {
        if (!it->is_array()) {
            if (error) *error = "\"taken_names\" is no array";
            return false;
        }
        for (const auto& n : *it)
            if (n.is_string()) taken.push_back(n.get<std::string>());
    }
    std::lock_guard lk(mu_);
    cHorse_ = std::move(c);
    choice_ = std::move(choice);
    rec_.taken = std::move(taken);
    return true;
}

std::string StableWorld::freshWorld(int tState) {
    plat::Json w = {
        {"create_state", 0},
        {"login_tag", 1001},
        {"part_size", 2},
        {"char",
         {{"user_id", 1001},
          {"char_id", 501},
          {"name", ""},
          {"level", 1},
          {"cash", "50000"},
          {"free_cash", 0},
          {"point", 0},
          {"free_point", 0},
          {"stone", 0},
          {"wpoint", 0},
          {"t_state", tState},
          {"c_state", 0},
          {"num_rware", 10},
          {"num_mware", 10},
          {"title_no", 0},
          {"group_name", ""},
          {"en_code", "NEW001"}}},
        {"rhorse", plat::Json::array()},
        {"bhorse", plat::Json::array()},
        {"c_horse",
         {offered(901, "Bay Colt", 1, 0), offered(902, "Grey Filly", 2, 1), offered(903, "Chestnut", 3, 2)}},
        {"choose_horse",
         {{{"id", 951}, {"name", "Star Gift"}, {"skin", 4}},
          {{"id", 952}, {"name", "Moon Gift"}, {"skin", 5}}}},
        {"taken_names", {"Rider"}},
        {"settings", tutorialSettings()},
    };
    if (tState == 0) tutorialStart(w);
    return w.dump(2) + "\n";
}

int32_t StableWorld::createState() const {
    std::lock_guard lk(mu_);
    return createState_;
}

bool StableWorld::pushChoice() {
    std::string text;
    {
        std::lock_guard lk(mu_);
        plat::Json rows = plat::Json::array();
        for (const auto& r : choice_)
            rows.push_back(
                {{"id", r.value("id", 0)}, {"name", r.value("name", "")}, {"skin", r.value("skin", 1)}});
        text = rows.dump();
    }
    return push(833, 0, text);
}

void StableWorld::attachCreation(GameServer& srv) {
    srv.onMessage(102, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        const bool taken = m.payload.empty() ||
                           std::find(rec_.taken.begin(), rec_.taken.end(), m.payload) != rec_.taken.end();
        if (taken) return Reply::of({{.type = 103, .da1 = 280}});
        rec_.player["name"] = m.payload;
        rec_.taken.push_back(m.payload);
        createState_ = 1;
        rec_.player["c_state"] = 1;
        return Reply::of({{.type = 103}});
    });
    srv.onMessage(104, [this](const Message& m, int) {
        auto silks = plat::parseJson(m.payload);
        std::lock_guard lk(mu_);
        if (!silks || !silks->is_object()) return Reply::of({{.type = 105, .da1 = 5}});
        for (const char* k : kSilks)
            if (auto it = silks->find(k); it != silks->end() && it->is_number_integer()) rec_.player[k] = *it;
        createState_ = 2;
        rec_.player["c_state"] = 2;
        return Reply::of({{.type = 108, .payload = plat::Json{{"c_horse", cHorse_}}.dump()}, {.type = 105}});
    });
    srv.onMessage(106, [this](const Message& m, int) {
        std::unique_lock lk(mu_);
        auto it = std::find_if(cHorse_.begin(), cHorse_.end(),
                               [&](const plat::Json& h) { return h.value("id", int64_t(0)) == m.da1; });
        if (it == cHorse_.end() || m.payload.empty()) return Reply::of({{.type = 107, .da1 = 5}});
        plat::Json h = *it;
        h["horse_name"] = m.payload;
        rec_.rhorse.push_back(std::move(h));
        createState_ = 3;
        rec_.player["c_state"] = 3;
        lk.unlock();
        return Reply::of({{.type = 107}, {.type = 6, .payload = charText()}});
    });
    srv.onMessage(831, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        auto it = std::find_if(choice_.begin(), choice_.end(),
                               [&](const plat::Json& r) { return r.value("id", int64_t(0)) == m.da1; });
        if (it == choice_.end()) return Reply::of({{.type = 832, .da1 = 5}});
        plat::Json h = offered(it->value("id", 0), it->value("name", "").c_str(), it->value("skin", 1), 1);
        choice_.erase(it);
        rec_.rhorse.push_back(h);
        return Reply::of({{.type = 832}, {.type = 553, .payload = plat::Json{{"add_rhorse", {h}}}.dump()}});
    });
}

}  // namespace zrtools
