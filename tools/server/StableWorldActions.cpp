// The stable actions of the stable world: retiring, deleting, resting, the
// training ticket, gelding and deleting a breeding horse.
#include <algorithm>
#include <charconv>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// The horse of that id in a list, or end.
plat::Json::iterator find(plat::Json& list, int32_t id) {
    return std::find_if(list.begin(), list.end(),
                        [&](const plat::Json& h) { return h.value("id", int64_t(0)) == id; });
}

int level(const plat::Json& h, const char* key) {
    auto it = h.find(key);
    return it != h.end() && it->is_number() ? static_cast<int>(it->get<double>()) : 0;
}

}  // namespace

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
    const int64_t freeCash = decimal(char_, "free_cash"), paidCash = decimal(char_, "cash");
    const int64_t freePoint = decimal(char_, "free_point"), paidPoint = decimal(char_, "point");
    if (freeCash + paidCash < cash || freePoint + paidPoint < point) return false;
    const int64_t fromFreeCash = std::min(freeCash, cash), fromFreePoint = std::min(freePoint, point);
    char_["free_cash"] = freeCash - fromFreeCash;
    char_["cash"] = std::to_string(paidCash - (cash - fromFreeCash));
    char_["free_point"] = freePoint - fromFreePoint;
    char_["point"] = paidPoint - (point - fromFreePoint);
    return true;
}

int64_t StableWorld::decimal(const plat::Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (!it->is_string()) return 0;
    const std::string s = it->get<std::string>();
    int64_t v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::string StableWorld::credit(int64_t cash, int64_t point) {
    std::lock_guard lk(mu_);
    char_["cash"] = std::to_string(decimal(char_, "cash") + cash);
    char_["point"] = decimal(char_, "point") + point;
    return balanceText();
}

std::string StableWorld::balanceText() const {
    plat::Json b = plat::Json::object();
    for (const char* k : {"cash", "free_cash", "point", "free_point"})
        if (auto it = char_.find(k); it != char_.end()) b[k] = *it;
    if (b.find("cash") != b.end() && !b["cash"].is_string())
        b["cash"] = std::to_string(decimal(char_, "cash"));
    return b.dump();
}

int StableWorld::keepFlag(int32_t id) const {
    std::lock_guard lk(mu_);
    for (auto it = keeps_.rbegin(); it != keeps_.rend(); ++it)
        if (it->first == id) return it->second;
    return -1;
}

std::vector<int32_t> StableWorld::raceIds() const {
    std::lock_guard lk(mu_);
    std::vector<int32_t> out;
    for (const auto& h : rhorse_) out.push_back(static_cast<int32_t>(h.value("id", int64_t(0))));
    return out;
}

std::vector<int32_t> StableWorld::breedIds() const {
    std::lock_guard lk(mu_);
    std::vector<int32_t> out;
    for (const auto& h : bhorse_) out.push_back(static_cast<int32_t>(h.value("id", int64_t(0))));
    return out;
}

void StableWorld::attachActions(GameServer& srv) {
    // Retiring: the race horse joins the breeding list (560 carries it with its times at the clock).
    srv.onMessage(556, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (int32_t code = refusal(556, m.da1)) return Reply::of({{.type = 557, .da1 = code}});
        auto it = find(rhorse_, m.da1);
        if (it == rhorse_.end()) return Reply::of({{.type = 557, .da1 = 5}});
        plat::Json h = *it;
        rhorse_.erase(it);
        bhorse_.push_back(h);
        const int64_t t = now();
        for (const char* k : {"work_time", "fatigue", "sp_time"})
            if (auto f = h.find(k); f != h.end() && f->is_number_integer()) *f = t + f->get<int64_t>();
        return Reply::of({{.type = 557}, {.type = 560, .payload = plat::Json{{"add_bhorse", {h}}}.dump()}});
    });
    // Deleting a race horse: its items come off, the keep flag is recorded.
    srv.onMessage(554, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (int32_t code = refusal(554, m.da1)) return Reply::of({{.type = 555, .da1 = code}});
        auto it = find(rhorse_, m.da1);
        if (it == rhorse_.end()) return Reply::of({{.type = 555, .da1 = 5}});
        rhorse_.erase(it);
        for (auto& i : item_)
            if (i.value("horse_id", int64_t(0)) == m.da1) i["horse_id"] = 0;
        keeps_.emplace_back(m.da1, m.data);
        return Reply::of({{.type = 555}});
    });
    // Resting: fatigue gone, the cost taken.
    srv.onMessage(567, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (int32_t code = refusal(567, m.da1)) return Reply::of({{.type = 568, .da1 = code}});
        auto it = find(rhorse_, m.da1);
        if (it == rhorse_.end()) return Reply::of({{.type = 568, .da1 = 5}});
        if (!spend(setting("ap_cash", 50), setting("ap_point", 0)))
            return Reply::of({{.type = 568, .da1 = 166}});
        (*it)["fatigue"] = -1;
        return Reply::of({{.type = 568}, {.type = 16, .payload = balanceText()}});
    });
    // The training ticket: the horse may train again; the reply always carries the tickets left.
    srv.onMessage(570, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        const int64_t tickets = decimal(char_, "sp_tr");
        auto left = [](int64_t n) { return static_cast<uint16_t>(std::clamp<int64_t>(n, 0, 65535)); };
        if (int32_t code = refusal(570, m.da1))
            return Reply::of({{.type = 571, .data = left(tickets), .da1 = code}});
        auto it = find(rhorse_, m.da1);
        if (it == rhorse_.end() || tickets < 1)
            return Reply::of({{.type = 571, .data = left(tickets), .da1 = 5}});
        (*it)["train"] = 0;
        char_["sp_tr"] = tickets - 1;
        return Reply::of({{.type = 571, .data = left(tickets - 1)}});
    });
    // Gelding a male: the levels before and after (temper one up), the cost taken.
    srv.onMessage(572, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (int32_t code = refusal(572, m.da1)) return Reply::of({{.type = 573, .da1 = code}});
        auto it = find(rhorse_, m.da1);
        if (it == rhorse_.end() || it->value("sex", int64_t(0)) != 0)
            return Reply::of({{.type = 573, .da1 = 5}});
        if (!spend(setting("spay_cash", 200000), setting("spay_point", 25)))
            return Reply::of({{.type = 573, .da1 = 166}});
        static const struct {
            const char *key, *field;
        } rows[] = {{"gr", "grass"}, {"mu", "mud"},    {"sp", "speed"},
                    {"po", "power"}, {"en", "energy"}, {"te", "temper"}};
        plat::Json r = plat::Json::object();
        for (const auto& row : rows) {
            const int before = level(*it, row.field);
            const int after = std::string(row.key) == "te" && before < 7 ? before + 1 : before;
            r[std::string(row.key) + "1"] = before;
            r[std::string(row.key) + "2"] = after;
            r[row.key] = after != before ? 1 : 0;
            (*it)[row.field] = after;
        }
        (*it)["sex"] = 2;
        return Reply::of({{.type = 573, .payload = r.dump()}, {.type = 16, .payload = balanceText()}});
    });
    // Deleting a breeding horse, the keep flag recorded.
    srv.onMessage(561, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (int32_t code = refusal(561, m.da1)) return Reply::of({{.type = 562, .da1 = code}});
        auto it = find(bhorse_, m.da1);
        if (it == bhorse_.end()) return Reply::of({{.type = 562, .da1 = 5}});
        bhorse_.erase(it);
        keeps_.emplace_back(m.da1, m.data);
        return Reply::of({{.type = 562}});
    });
}

}  // namespace zrtools
