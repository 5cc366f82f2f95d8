// Star upgrades in the stable world: an attempt on an owned item (605 -> 606)
// and upgrade stones bought with points (607 -> 608). An attempt takes one copy
// of the item, its step's cash and, with data 1, one stone; it succeeds by the
// star row's rate (plus the stone's bonus) against the world's seeded
// generator, or as scripted. A success adds a crystal and, on a new star level,
// that level's bonus to the world's item.
#include <algorithm>
#include <charconv>
#include <string>

#include "tools/content/ContentGen.h"
#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

constexpr int32_t kUnknown = 5;
constexpr int32_t kShortCash = 166;
constexpr int32_t kShortPoint = 139;
constexpr int32_t kOneCopy = 190;
constexpr int32_t kTopLevel = 188;
constexpr int kCrystals = 6;

int64_t intOf(const plat::Json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        int64_t v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return ec == std::errc() && end == s.data() + s.size() ? v : 0;
    }
    return 0;
}

// The shipped star row of an item number, null when the tables have none.
const nlohmann::ordered_json* starRow(int64_t no) {
    static const nlohmann::ordered_json rows = zrcontent::Table_Rows()["zrItemStar.bytes"];
    for (const auto& r : rows)
        if (r.value("item_no", int64_t(0)) == no) return &r;
    return nullptr;
}

int64_t rowInt(const nlohmann::ordered_json& r, const std::string& key) {
    auto it = r.find(key);
    return it != r.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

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

void StableWorld::scriptStar(std::vector<int> outcomes) {
    std::lock_guard lk(mu_);
    starScript_.assign(outcomes.begin(), outcomes.end());
}

void StableWorld::seedStar(uint32_t seed) {
    std::lock_guard lk(mu_);
    starRng_.seed(seed);
}

std::string StableWorld::starTotals() const {
    plat::Json b = plat::Json::parse(balanceText());
    b["stone"] = intOf(rec_.player, "stone");
    return b.dump();
}

Message StableWorld::starReply(int32_t no, bool bStone) {
    auto reply = [](int32_t code, uint16_t ok = 0, std::string text = {}) {
        return Message{.type = 606, .data = ok, .da1 = code, .payload = std::move(text)};
    };
    std::lock_guard lk(mu_);
    plat::Json* item = nullptr;
    for (auto& r : rec_.item)
        if (intOf(r, "item_no") == no) {
            item = &r;
            break;
        }
    const auto* row = starRow(no);
    if (!item || !row) return reply(kUnknown);
    const int64_t cnt = intOf(*item, "cnt"), star = intOf(*item, "star");
    const int64_t maxStar = std::min<int64_t>(intOf(*item, "max_star"), 5);
    if (cnt < 2) return reply(kOneCopy);
    if (star >= maxStar * kCrystals) return reply(kTopLevel);
    const int64_t level = star / kCrystals;
    const bool stone = bStone && intOf(rec_.player, "stone") > 0;
    if (!spend(rowInt(*row, "m" + std::to_string(level + 1)), 0)) return reply(kShortCash, 0, starTotals());
    if (stone) rec_.player["stone"] = intOf(rec_.player, "stone") - 1;
    if (cnt != 255) (*item)["cnt"] = cnt - 1;
    int64_t rate = rowInt(*row, "r" + std::to_string(star + 1));
    if (stone) rate += rowInt(*row, "sr" + std::to_string(star <= 5 ? 1 : star <= 11 ? 2 : 3));
    bool ok;
    if (!starScript_.empty()) {
        ok = starScript_.front() != 0;
        starScript_.pop_front();
    } else {
        ok = static_cast<int64_t>(starRng_() % 100) < rate;
    }
    if (ok) {
        (*item)["star"] = star + 1;
        if ((star + 1) % kCrystals == 0) {
            const std::string l = std::to_string((star + 1) / kCrystals);
            for (const char* k : {"speed", "energy", "power", "temper", "grass", "mud", "genetic"})
                (*item)[k] = intOf(*item, k) + rowInt(*row, k + l);
        }
    }
    plat::Json out = plat::Json::parse(starTotals());
    out["cnt"] = intOf(*item, "cnt");
    ++starAttempts_;
    return reply(0, ok ? 1 : 0, out.dump());
}

Message StableWorld::stoneReply(int32_t count) {
    auto reply = [](int32_t code, std::string text = {}) {
        return Message{.type = 608, .da1 = code, .payload = std::move(text)};
    };
    std::lock_guard lk(mu_);
    if (count <= 0) return reply(kUnknown);
    const int64_t price = setting("pt_stone", 10);
    if (!spend(0, price * count)) return reply(kShortPoint, starTotals());
    rec_.player["stone"] = intOf(rec_.player, "stone") + count;
    plat::Json out = plat::Json::parse(starTotals());
    out["wpoint"] = intOf(rec_.player, "wpoint");
    return reply(0, out.dump());
}

int StableWorld::starAttempts() const {
    std::lock_guard lk(mu_);
    return starAttempts_;
}

void StableWorld::attachStar(GameServer& srv) {
    srv.onMessage(605, [this](const Message& m, int) { return Reply::of({starReply(m.da1, m.data == 1)}); });
    srv.onMessage(607, [this](const Message& m, int) { return Reply::of({stoneReply(m.da1)}); });
}

}  // namespace zrtools
