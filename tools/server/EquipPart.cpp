/*
 * Puts items on race horses and takes them off by rewriting "horse_id" in the record's inventory
 * rows, where 0 means not worn. Both requests fetch a possible refusal code before entering
 * core_.with, then look for the horse first, so an unknown horse outranks a refusal. The checks
 * finish before the first write, so a nonzero code leaves the inventory as it was.
 */
#include "tools/server/EquipPart.h"

#include <charconv>

namespace zrtools {

namespace {

namespace C = Common;

// A missing or non-integer field reads as 0, so a row without "horse_id" counts as unworn.
int64_t intOf(const plat::Json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The horse id of a 601 text (decimal digits only), or -1.
int64_t horseOf(const std::string& text) {
    int64_t v = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first non-digit, so "12a" parses but fails the end test; overflow
    // shows up in ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || text[0] == '-') return -1;
    return v;
}

bool raceHorse(const plat::Json& list, int64_t id) {
    for (const auto& h : list)
        if (intOf(h, "id") == id) return true;
    return false;
}

}  // namespace

int32_t EquipPart::equip(int32_t item, const std::string& horseText) {
    const int64_t horse = horseOf(horseText);
    // The upper bound keeps the cast to int32_t below from changing the id.
    if (horse <= 0 || horse > INT32_MAX) return kUnknown;
    const int32_t refused = core_.refusal(C::ZRC_ITEM_EQ, static_cast<int32_t>(horse));
    return core_.with([&](Record& r) {
        if (!raceHorse(r.rhorse, horse)) return kUnknown;
        if (refused) return refused;
        plat::Json* row = nullptr;
        for (auto& i : r.item)
            if (intOf(i, "id") == item) row = &i;
        if (!row || intOf(*row, "cnt") <= 0) return kUnknown;
        // The type is the thousands part of the item number: 6002 gives type 6.
        const int64_t type = intOf(*row, "item_no") / 1000;
        const int64_t worn = intOf(*row, "horse_id");
        if (type < 1 || type > 9 || type == 8 || (worn != 0 && worn != horse)) return kUnknown;
        // Frees the slot first, keeping one item per type on a horse.
        for (auto& i : r.item)
            if (&i != row && intOf(i, "horse_id") == horse && intOf(i, "item_no") / 1000 == type)
                i["horse_id"] = 0;
        (*row)["horse_id"] = horse;
        return int32_t(0);
    });
}

// The type is not checked; one that nothing worn matches still returns 0.
int32_t EquipPart::unequip(int32_t horse, int32_t type) {
    const int32_t refused = core_.refusal(C::ZRC_ITEM_EQ_REMOVE, horse);
    return core_.with([&](Record& r) {
        if (!raceHorse(r.rhorse, horse)) return kUnknown;
        if (refused) return refused;
        for (auto& i : r.item)
            if (intOf(i, "horse_id") == horse && intOf(i, "item_no") / 1000 == type) i["horse_id"] = 0;
        return int32_t(0);
    });
}

void EquipPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_ITEM_EQ, [this](const Message& m, int) {
        return Reply::of({{.type = C::ZRS_ITEM_EQ, .da1 = equip(m.da1, m.payload)}});
    });
    srv.onMessage(C::ZRC_ITEM_EQ_REMOVE, [this](const Message& m, int) {
        return Reply::of({{.type = C::ZRS_ITEM_EQ_REMOVE, .da1 = unequip(m.da1, m.data)}});
    });
}

}  // namespace zrtools
