#include "tools/server/StableWorld.h"

#include <chrono>

// The parts of ZR_WORLD_PARTS.
#include "tools/server/ActionsPart.h"
#include "tools/server/BetsPart.h"
#include "tools/server/BreedingPart.h"
#include "tools/server/ChatPart.h"
#include "tools/server/CreationPart.h"
#include "tools/server/CupsPart.h"
#include "tools/server/DarePart.h"
#include "tools/server/EquipPart.h"
#include "tools/server/EventsPart.h"
#include "tools/server/FriendsPart.h"
#include "tools/server/GroupBattlePart.h"
#include "tools/server/GroupsPart.h"
#include "tools/server/HistoryPart.h"
#include "tools/server/LuckyPart.h"
#include "tools/server/RacesPart.h"
#include "tools/server/RanksPart.h"
#include "tools/server/SeasonPart.h"
#include "tools/server/SeriesPart.h"
#include "tools/server/ShopPart.h"
#include "tools/server/SocialPart.h"
#include "tools/server/StandingsPart.h"
#include "tools/server/StarPart.h"
#include "tools/server/StudPart.h"
#include "tools/server/TrainingPart.h"
#include "tools/server/TrialPart.h"
#include "tools/server/TutorialPart.h"
#include "tools/server/WarehousePart.h"

namespace zrtools {

namespace {

namespace C = Common;

bool objects(const plat::Json& w, const char* key, plat::Json& out, std::string* error) {
    auto it = w.find(key);
    if (it == w.end()) {
        out = plat::Json::array();
        return true;
    }
    if (!it->is_array()) {
        if (error) *error = std::string("\"") + key + "\" is no array";
        return false;
    }
    for (const auto& e : *it)
        if (!e.is_object()) {
            if (error) *error = std::string("\"") + key + "\" holds something other than objects";
            return false;
        }
    out = *it;
    return true;
}

// An integer member, or def when it is missing or no integer.
int64_t integer(const plat::Json& w, const char* key, int64_t def) {
    auto it = w.find(key);
    return it != w.end() && it->is_number_integer() ? it->get<int64_t>() : def;
}

plat::Json horse(int id, const char* name, int age, int score, int dmin, int level, int sex, int work,
                 int train) {
    return {{"id", id},           {"horse_name", name},  {"age", age},         {"score", score},
            {"d_min", dmin},      {"d_max", dmin + 800}, {"level", level},     {"sex", sex},
            {"work_time", work},  {"fatigue", -60},      {"train", train},     {"skin", 1 + id % 5},
            {"hair", 1},          {"tail", 1},           {"run_type", id % 4}, {"grow", id % 5},
            {"speed", 40 + id},   {"energy", 35},        {"power", 30},        {"temper", 25},
            {"cur_s", 0.5},       {"min_s", 0.3},        {"max_s", 0.7},       {"max_e", 100},
            {"pm", "North Star"}, {"pf", "Dawn Mist"}};
}

// An owned item; its bonus grows with its crystals.
plat::Json item(int id, int no, int cnt, int horse, int star) {
    return {{"id", id},         {"item_no", no},   {"cnt", cnt},        {"status", 0},
            {"star", star},     {"max_star", 5},   {"horse_id", horse}, {"speed", 1 + star / 6},
            {"energy", no % 3}, {"power", no % 2}, {"temper", 0},       {"grass", 1},
            {"mud", 0},         {"genetic", 0}};
}

// The race horses cover every state badge of the stable page, relative to the
// world's clock: idle and trained (join), idle and untrained (must train), a race
// ahead (ready), a race under way (race); horse 4 is of level 0 and tired for ten minutes.
plat::Json raceHorses() {
    plat::Json list = {horse(1, "Blue Wind", 30, 72, 1200, 1, 0, -3600, 1),
                       horse(2, "Red Dune", 40, 91, 1600, 2, 1, -3600, 0),
                       horse(3, "Night Bell", 52, 95, 2000, 3, 2, 600, 1),
                       horse(4, "Sun Arrow", 26, 40, 1000, 0, 0, -3600, 1),
                       horse(5, "Cold Creek", 64, 99, 2400, 4, 1, -60, 1)};
    list[3]["fatigue"] = 600;
    return list;
}

}  // namespace

StableWorld::StableWorld() {
#define ZR_WORLD_PART_MAKE(T, name)       \
    name##_ = std::make_unique<T>(*this); \
    parts_.push_back(name##_.get());
    ZR_WORLD_PARTS(ZR_WORLD_PART_MAKE)
#undef ZR_WORLD_PART_MAKE
}

StableWorld::~StableWorld() = default;

bool StableWorld::load(const std::string& text, std::string* error) {
    std::string why;
    auto w = plat::parseJson(text, &why);
    if (!w || !w->is_object()) {
        if (error) *error = w ? "the world is no JSON object" : "the world does not parse: " + why;
        return false;
    }
    plat::Json r, b, items;
    if (!objects(*w, "rhorse", r, error) || !objects(*w, "bhorse", b, error) ||
        !objects(*w, "item", items, error))
        return false;
    std::vector<int32_t> jockeys{1, 2, 3, 4, 5, 6, 7};
    if (auto it = w->find("jockey"); it != w->end()) {
        jockeys.clear();
        if (it->is_array())
            for (const auto& e : *it)
                if (e.is_number_integer()) jockeys.push_back(e.get<int32_t>());
        if (jockeys.empty()) {
            if (error) *error = "\"jockey\" holds no jockey numbers";
            return false;
        }
    }
    int32_t refuseRace = -1, refuseCode = 0;
    if (auto it = w->find("jockey_refuse"); it != w->end()) {
        if (!it->is_object()) {
            if (error) *error = "\"jockey_refuse\" is no object";
            return false;
        }
        refuseRace = static_cast<int32_t>(integer(*it, "r_no", -1));
        refuseCode = static_cast<int32_t>(integer(*it, "code", 0));
    }
    auto ch = w->find("char");
    if (ch != w->end() && !ch->is_object()) {
        if (error) *error = "\"char\" is no object";
        return false;
    }
    plat::Json refuse;
    if (!loadActions(*w, refuse, error)) return false;
    std::vector<std::function<void()>> take;
    for (auto* p : parts_)
        if (!p->load(*w, error, take)) return false;
    for (auto& t : take) t();
    std::lock_guard lk(mu_);
    rec_.createState = static_cast<int32_t>(integer(*w, "create_state", 3));
    loginTag_ = integer(*w, "login_tag", 1001);
    auto st = w->find("settings");
    settings_ = st != w->end() && st->is_object() ? plat::dumpJson(*st) : std::string();
    settingsJson_ = st != w->end() && st->is_object() ? *st : plat::Json::object();
    const int64_t size = integer(*w, "part_size", 2);
    partSize_ = size < 1 ? 1 : static_cast<size_t>(size);
    rec_.player = ch != w->end() ? *ch : plat::Json::object();
    rec_.rhorse = std::move(r);
    rec_.bhorse = std::move(b);
    rec_.item = std::move(items);
    jockeys_ = std::move(jockeys);
    refuseRace_ = refuseRace;
    refuseCode_ = refuseCode;
    refuse_ = std::move(refuse);
    return true;
}

std::string StableWorld::defaultWorld() {
    plat::Json w = {
        {"create_state", 3},
        {"login_tag", 1001},
        {"part_size", 2},
        {"char", {{"user_id", 1001},   {"char_id", 501},     {"name", "Rider"},    {"level", 12},
                  {"cash", "1500000"}, {"free_cash", 25000}, {"point", 320},       {"free_point", 30},
                  {"stone", 5},        {"wpoint", 40},       {"t_state", 99},      {"c_state", 3},
                  {"num_rware", 10},   {"num_mware", 10},    {"sex", 0},           {"bg_cap", 1},
                  {"co_cap", 2},       {"pa_cap", 1},        {"bg_shirt", 3},      {"co_shirt", 4},
                  {"pa_shirt", 1},     {"bg_sleeve", 5},     {"co_sleeve", 6},     {"pa_sleeve", 1},
                  {"title_no", 0},     {"group_name", ""},   {"en_code", "RIDER1"}}},
        {"rhorse", raceHorses()},
        {"bhorse",
         {horse(11, "Old Oak", 90, 80, 1600, 5, 0, -3600, 0),
          horse(12, "Grey Lady", 84, 85, 1400, 5, 1, -3600, 0),
          horse(13, "Stone Hill", 100, 70, 2000, 4, 0, -3600, 0)}},
        {"item",
         {item(1, 1001, 1, 1, 7), item(2, 6001, 1, 1, 13), item(3, 7012, 1, 1, 0), item(4, 6002, 1, 0, 0),
          item(5, 8001, 12, 0, 0), item(6, 8002, 255, 0, 0), item(7, 11001, 2, 0, 0), item(8, 10001, 1, 0, 0),
          // Gear of the equipment screen: free, on horse 2, unlimited, used up.
          item(21, 1003, 1, 0, 12), item(22, 1004, 1, 2, 6), item(23, 2003, 255, 0, 0),
          item(24, 3003, 0, 0, 0), item(25, 9003, 1, 0, 0), item(26, 9004, 1, 2, 0), item(27, 6003, 3, 2, 18),
          // Training items: an exercise of tab 1, food, an owned special.
          item(9, 8101, 3, 0, 0), item(10, 8401, 4, 0, 0), item(11, 8403, 1, 0, 0), item(12, 8055, 1, 0, 0),
          // Stock that a mail gift of 50 would bring to 200.
          item(28, 9002, 150, 0, 0)}},
        {"jockey", {1, 2, 3, 4, 5, 6, 7}},
        {"jockey_refuse", {{"r_no", 99}, {"code", 417}}},
        // Horse 2 is refused retiring, deleting, resting and its equipment, horse 1 the ticket and
        // gelding, the breeding horse 13 its deletion.
        {"refuse",
         {{"556", {{"id", 2}, {"code", 1501}}},
          {"554", {{"id", 2}, {"code", 1502}}},
          {"567", {{"id", 2}, {"code", 1503}}},
          {"570", {{"id", 1}, {"code", 1504}}},
          {"572", {{"id", 1}, {"code", 1505}}},
          {"561", {{"id", 13}, {"code", 1506}}},
          {"601", {{"id", 2}, {"code", 1507}}},
          {"603", {{"id", 2}, {"code", 1508}}}}},
        {"titles", {1001, 1000, 1002}},
        {"profiles",
         {{{"id", 601},
           {"name", "Rival"},
           {"fb_name", ""},
           {"level", 9},
           {"group_name", ""},
           {"user_id", 2002},
           {"reward", 52000},
           {"num_race", 31},
           {"r_win", 7},
           {"num_zr", 1},
           {"num_zs", 2},
           {"num_h1", 4},
           {"b_win", 3},
           {"fb", "0"},
           {"pa_shirt", 2}}}},
    };
    w["char"]["sp_tr"] = 2;  // special training tickets to spend
    for (auto& i : starItems()) w["item"].push_back(std::move(i));
    return w.dump(2) + "\n";
}

std::string StableWorld::charText() const {
    std::lock_guard lk(mu_);
    return rec_.player.dump();
}

std::string StableWorld::itemText() const {
    std::lock_guard lk(mu_);
    return plat::Json{{"item", rec_.item}}.dump();
}

Message StableWorld::jockeyOffer(int32_t race, const std::string& horse) {
    std::lock_guard lk(mu_);
    ++jockeyRequests_;
    if (race == refuseRace_) return {.type = 521, .da1 = refuseCode_, .payload = "{}"};
    int64_t h = 0;
    for (char c : horse) {
        if (c < '0' || c > '9' || h > 100000000) break;
        h = h * 10 + (c - '0');
    }
    plat::Json offer = plat::Json::array();
    const size_t n = jockeys_.size();
    const size_t first =
        static_cast<size_t>((static_cast<int64_t>(race) + h) % static_cast<int64_t>(n) + n) % n;
    for (size_t k = 0; k < 5 && k < n; ++k) offer.push_back(jockeys_[(first + k) % n]);
    return {.type = 521,
            .payload =
                plat::Json{{"h_id", h}, {"r_no", race}, {"jockey", offer}, {"seq", jockeyRequests_}}.dump()};
}

int StableWorld::jockeyRequests() const {
    std::lock_guard lk(mu_);
    return jockeyRequests_;
}

std::vector<Message> StableWorld::parts(uint16_t type, const char* key, const plat::Json& list) const {
    std::lock_guard lk(mu_);
    const int64_t t = now();
    std::vector<Message> out;
    const size_t n = list.size();
    const size_t count = n == 0 ? 1 : (n + partSize_ - 1) / partSize_;
    for (size_t p = 0; p < count; ++p) {
        plat::Json arr = plat::Json::array();
        for (size_t i = p * partSize_; i < n && i < (p + 1) * partSize_; ++i) {
            arr.push_back(stamped(list[i], t));
        }
        const int32_t flag = count == 1 ? 3 : p == 0 ? 0 : p + 1 == count ? 2 : 1;
        out.push_back({.type = type, .da1 = flag, .payload = plat::Json{{key, std::move(arr)}}.dump()});
    }
    return out;
}

bool StableWorld::setSettings(const std::string& text, std::string* error) {
    std::string why;
    auto j = plat::parseJson(text, &why);
    if (!j || !j->is_object()) {
        if (error) *error = j ? "the settings are no JSON object" : "the settings do not parse: " + why;
        return false;
    }
    std::lock_guard lk(mu_);
    settings_ = plat::dumpJson(*j);
    settingsJson_ = *j;  // the world's own rules follow the settings it sends
    return true;
}

void StableWorld::attach(GameServer& srv) {
    {
        std::lock_guard lk(mu_);
        server_ = &srv;
    }
    // A race's card and result from the part that holds the race.
    srv.onMessage(C::ZRC_MATCH_INFO, [this](const Message& m, int) { return Reply::of(runners(m.da1)); });
    srv.onMessage(C::ZRC_MATCH_RESULT,
                  [this](const Message& m, int) { return Reply::of(result(C::ZRS_MATCH_RESULT, 0, m.da1)); });
    srv.onMessage(C::ZRC_BET_RESULT,
                  [this](const Message& m, int) { return Reply::of(result(C::ZRS_BET_RESULT, 1, m.da1)); });
    srv.onMessage(C::ZRC_CHAR_LOGIN, [this](const Message&, int) {
        {
            std::lock_guard lk(mu_);
            if (anchor_ == 0) anchor_ = now();
        }
        int32_t state;
        int64_t tag;
        std::string settings;
        {
            std::lock_guard lk(mu_);
            state = rec_.createState;
            tag = loginTag_;
            settings = settings_;
        }
        std::vector<Message> out;
        if (!settings.empty()) out.push_back({.type = 50, .payload = settings});
        out.push_back({.type = 101, .da1 = state});
        out.push_back({.type = 2, .payload = std::to_string(tag)});
        out.push_back({.type = 6, .payload = charText()});
        for (auto* p : parts_) p->login(out);
        return Reply::of(std::move(out));
    });
    srv.onMessage(3, Reply::of({{.type = 4}}));
    srv.onMessage(7, [this](const Message&, int) { return Reply::of({{.type = 8, .payload = itemText()}}); });
    // The read after an interface load: the loading cover goes, the totals and
    // the player's group come again.
    srv.onMessage(14, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        const plat::Json group = {{"g_pos", rec_.player.value("g_pos", 0)},
                                  {"group_name", rec_.player.value("group_name", std::string())}};
        return Reply::of(
            {{.type = 15}, {.type = 16, .payload = balanceText()}, {.type = 18, .payload = group.dump()}});
    });
    srv.onMessage(520, [this](const Message& m, int) { return Reply::of({jockeyOffer(m.da1, m.payload)}); });
    srv.onMessage(551, [this](const Message&, int) { return Reply::of(raceParts()); });
    srv.onMessage(558, [this](const Message&, int) { return Reply::of(breedParts()); });
    for (auto* p : parts_) p->attach(srv);
}

void StableWorld::attachWeb(HttpStub& web) {
    for (auto* p : parts_) p->web(web);
}
bool StableWorld::loadActions(const plat::Json& w, plat::Json& refuse, std::string* error) {
    refuse = plat::Json::object();
    auto it = w.find("refuse");
    if (it == w.end()) return true;
    if (!it->is_object()) {
        if (error) *error = "\"refuse\" is no object";
        return false;
    }
    for (const auto& [type, rule] : it->items())
        if (!rule.is_object()) {
            if (error) *error = "\"refuse\" rule " + type + " is no object";
            return false;
        }
    refuse = *it;
    return true;
}

// Unlocked forms for handlers that already hold the core's lock.
int32_t StableWorld::refusal(uint16_t type, int32_t id) const {
    auto it = refuse_.find(std::to_string(type));
    if (it == refuse_.end() || it->value("id", int64_t(-1)) != id) return 0;
    return static_cast<int32_t>(it->value("code", int64_t(0)));
}

int64_t StableWorld::setting(const char* key, int64_t def) const {
    auto it = settingsJson_.find(key);
    return it != settingsJson_.end() && it->is_number_integer() ? it->get<int64_t>() : def;
}

bool StableWorld::spend(int64_t cash, int64_t point) {
    return rec_.spend(cash, point);
}

int64_t StableWorld::decimal(const plat::Json& j, const char* key) {
    return Record::decimal(j, key);
}

std::string StableWorld::balanceText() const {
    return rec_.totalsText();
}

}  // namespace zrtools
