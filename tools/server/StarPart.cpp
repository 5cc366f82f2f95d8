/*
 * Answers star upgrades and stone purchases by editing the player's record inside core_.with and
 * sending back a code, with the new totals where they apply. An attempt first checks ownership,
 * copies and level, then takes the payment, and only then settles the outcome from the queued
 * script or the generator. mu_ guards the script, generator and attempt count, and is taken before
 * the record is entered, an order new code should keep.
 */
#include "tools/server/StarPart.h"

#include <algorithm>
#include <string>

#include "tools/content/ContentGen.h"

namespace zrtools {

namespace {

namespace C = Common;

constexpr int kCrystals = 6;

// The shipped star row of an item number, null when the tables have none.
const nlohmann::ordered_json* starRow(int64_t no) {
    // Loaded once on the first call and kept until the program ends, so the returned row pointers
    // stay valid.
    static const nlohmann::ordered_json rows = zrcontent::Table_Rows()["zrItemStar.bytes"];
    for (const auto& r : rows)
        if (r.value("item_no", int64_t(0)) == no) return &r;
    return nullptr;
}

int64_t rowInt(const nlohmann::ordered_json& r, const std::string& key) {
    // A missing or non-integer column reads as 0, so a level without a bonus column leaves that
    // stat as it was.
    auto it = r.find(key);
    return it != r.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

}  // namespace

void StarPart::scriptStar(std::vector<int> outcomes) {
    std::lock_guard lk(mu_);
    // Outcomes still queued from an earlier call are dropped, not appended to.
    script_.assign(outcomes.begin(), outcomes.end());
}

void StarPart::seedStar(uint32_t seed) {
    std::lock_guard lk(mu_);
    rng_.seed(seed);
}

int StarPart::starAttempts() const {
    std::lock_guard lk(mu_);
    return attempts_;
}

Message StarPart::starReply(int32_t no, bool bStone) {
    auto reply = [](int32_t code, uint16_t ok = 0, std::string text = {}) {
        return Message{.type = C::ZRS_ITEM_WAKE, .data = ok, .da1 = code, .payload = std::move(text)};
    };
    const auto* row = starRow(no);
    std::lock_guard lk(mu_);
    return core_.with([&](Record& r) {
        plat::Json* item = nullptr;
        for (auto& i : r.item)
            if (Record::decimal(i, "item_no") == no) {
                item = &i;
                break;
            }
        if (!item || !row) return reply(kUnknown);
        const int64_t cnt = Record::decimal(*item, "cnt"), star = Record::decimal(*item, "star");
        // With the cap of 5 levels an item stops at 30 crystals, even if its own "max_star" is
        // larger.
        const int64_t maxStar = std::min<int64_t>(Record::decimal(*item, "max_star"), 5);
        if (cnt < 2) return reply(kOneCopy);
        if (star >= maxStar * kCrystals) return reply(kTopLevel);
        // star counts crystals, six to a level: at star 7 the level is 1, so the step costs "m2",
        // its rate is "r8" and a stone adds "sr2".
        const int64_t level = star / kCrystals;
        const bool stone = bStone && Record::decimal(r.player, "stone") > 0;
        // The payment is the last check, so a short balance uses up no stone, no copy and no
        // scripted outcome.
        if (!r.spend(rowInt(*row, "m" + std::to_string(level + 1)), 0))
            return reply(kShortCash, 0, r.totalsText());
        if (stone) r.player["stone"] = Record::decimal(r.player, "stone") - 1;
        if (cnt != 255) (*item)["cnt"] = cnt - 1;
        int64_t rate = rowInt(*row, "r" + std::to_string(star + 1));
        if (stone) rate += rowInt(*row, "sr" + std::to_string(star <= 5 ? 1 : star <= 11 ? 2 : 3));
        bool ok;
        if (!script_.empty()) {
            ok = script_.front() != 0;
            script_.pop_front();
        } else {
            // The draw is 0 to 99, so a rate of 30 succeeds on 0 to 29 and a rate of 100 or more
            // cannot fail.
            ok = static_cast<int64_t>(rng_() % 100) < rate;
        }
        if (ok) {
            (*item)["star"] = star + 1;
            // Going from star 5 to 6 completes level 1 and adds "speed1", "energy1" and so on;
            // star 7 adds no bonus.
            if ((star + 1) % kCrystals == 0) {
                const std::string l = std::to_string((star + 1) / kCrystals);
                for (const char* k : {"speed", "energy", "power", "temper", "grass", "mud", "genetic"})
                    (*item)[k] = Record::decimal(*item, k) + rowInt(*row, k + l);
            }
        }
        plat::Json out = r.totals();
        out["cnt"] = Record::decimal(*item, "cnt");
        ++attempts_;
        return reply(0, ok ? 1 : 0, out.dump());
    });
}

Message StarPart::stoneReply(int32_t count) {
    auto reply = [](int32_t code, std::string text = {}) {
        return Message{.type = C::ZRS_ITEM_STONE, .da1 = code, .payload = std::move(text)};
    };
    // A negative count would make the price negative and take stones away, so it is stopped before
    // spend.
    if (count <= 0) return reply(kUnknown);
    const int64_t price = core_.setting("pt_stone", 10);
    return core_.with([&](Record& r) {
        if (!r.spend(0, price * count)) return reply(kShortPoint, r.totalsText());
        r.player["stone"] = Record::decimal(r.player, "stone") + count;
        return reply(0, r.totalsText());
    });
}

void StarPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_ITEM_WAKE,
                  [this](const Message& m, int) { return Reply::of({starReply(m.da1, m.data == 1)}); });
    srv.onMessage(C::ZRC_ITEM_STONE,
                  [this](const Message& m, int) { return Reply::of({stoneReply(m.da1)}); });
}

}  // namespace zrtools
