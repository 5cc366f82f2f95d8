// The equipment side of the stable world: putting an owned item on a race
// horse (601 -> 602) and taking a slot type off (603 -> 604), each refused
// with the code the world's "refuse" names for the horse.
#include <charconv>
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

constexpr int32_t kUnknown = 5;

int64_t intOf(const plat::Json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The horse id of a 601 text (decimal digits only), or -1.
int64_t horseOf(const std::string& text) {
    int64_t v = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || text[0] == '-') return -1;
    return v;
}

bool raceHorse(const plat::Json& list, int64_t id) {
    for (const auto& h : list)
        if (intOf(h, "id") == id) return true;
    return false;
}

}  // namespace

int32_t StableWorld::equip(int32_t item, const std::string& horseText) {
    std::lock_guard lk(mu_);
    const int64_t horse = horseOf(horseText);
    if (horse <= 0 || !raceHorse(rec_.rhorse, horse)) return kUnknown;
    if (int32_t code = refusal(601, static_cast<int32_t>(horse))) return code;
    plat::Json* row = nullptr;
    for (auto& r : rec_.item)
        if (intOf(r, "id") == item) row = &r;
    if (!row || intOf(*row, "cnt") <= 0) return kUnknown;
    const int64_t type = intOf(*row, "item_no") / 1000;
    const int64_t worn = intOf(*row, "horse_id");
    if (type < 1 || type > 9 || type == 8 || (worn != 0 && worn != horse)) return kUnknown;
    for (auto& r : rec_.item)
        if (&r != row && intOf(r, "horse_id") == horse && intOf(r, "item_no") / 1000 == type)
            r["horse_id"] = 0;
    (*row)["horse_id"] = horse;
    return 0;
}

int32_t StableWorld::unequip(int32_t horse, int32_t type) {
    std::lock_guard lk(mu_);
    if (!raceHorse(rec_.rhorse, horse)) return kUnknown;
    if (int32_t code = refusal(603, horse)) return code;
    for (auto& r : rec_.item)
        if (intOf(r, "horse_id") == horse && intOf(r, "item_no") / 1000 == type) r["horse_id"] = 0;
    return 0;
}

void StableWorld::attachEquip(GameServer& srv) {
    srv.onMessage(601, [this](const Message& m, int) {
        return Reply::of({{.type = 602, .da1 = equip(m.da1, m.payload)}});
    });
    srv.onMessage(603, [this](const Message& m, int) {
        return Reply::of({{.type = 604, .da1 = unequip(m.da1, m.data)}});
    });
}

}  // namespace zrtools
