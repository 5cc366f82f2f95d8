/*
 * Carries out what a player does to a single horse: retire, delete, rest, train again or geld.
 * Each handler first asks core_.refusal for a code, then finds the horse and changes the record
 * inside one core_.with call. Deletions also leave a keep flag in keeps_, a separate list under
 * mu_ that keepFlag reads back.
 */
#include "tools/server/ActionsPart.h"

#include <algorithm>
#include <string>

namespace zrtools {

namespace {

namespace C = Common;

// The horse of that id in a list, or end.
plat::Json::iterator find(plat::Json& list, int32_t id) {
    // A horse without an id counts as id 0. The iterator points into the list itself, so it must
    // be used before the list changes.
    return std::find_if(list.begin(), list.end(),
                        [&](const plat::Json& h) { return h.value("id", int64_t(0)) == id; });
}

int level(const plat::Json& h, const char* key) {
    // A missing or non-numeric level reads as 0, and a fraction is cut off: 3.7 gives 3.
    auto it = h.find(key);
    return it != h.end() && it->is_number() ? static_cast<int>(it->get<double>()) : 0;
}

std::vector<int32_t> ids(const plat::Json& list) {
    std::vector<int32_t> out;
    for (const auto& h : list) out.push_back(static_cast<int32_t>(h.value("id", int64_t(0))));
    return out;
}

}  // namespace

bool ActionsPart::load(const plat::Json&, std::string*, std::vector<std::function<void()>>& take) {
    // Loading only queues the clearing; the old flags stay until the queued function is run.
    take.push_back([this] {
        std::lock_guard lk(mu_);
        keeps_.clear();
    });
    return true;
}

int ActionsPart::keepFlag(int32_t id) const {
    std::lock_guard lk(mu_);
    // Searching from the back makes the newest entry win: after flags 0 and then 1 for horse 7 the
    // answer is 1.
    for (auto it = keeps_.rbegin(); it != keeps_.rend(); ++it)
        if (it->first == id) return it->second;
    return -1;
}

void ActionsPart::keep(int32_t id, int flag) {
    std::lock_guard lk(mu_);
    keeps_.emplace_back(id, flag);
}

std::vector<int32_t> ActionsPart::raceIds() const {
    return core_.with([](const Record& r) { return ids(r.rhorse); });
}

std::vector<int32_t> ActionsPart::breedIds() const {
    return core_.with([](const Record& r) { return ids(r.bhorse); });
}

void ActionsPart::attach(GameServer& srv) {
    // Retiring: the race horse joins the breeding list (560 carries it with its times at the clock),
    // sent before the reply, whose handler shows the new breeding card's icon.
    srv.onMessage(C::ZRC_RACE_HORSE_RETIRE, [this](const Message& m, int) {
        if (int32_t code = core_.refusal(C::ZRC_RACE_HORSE_RETIRE, m.da1))
            return Reply::of({{.type = C::ZRS_RACE_HORSE_RETIRE, .da1 = code}});
        const int64_t t = core_.now();
        return core_.with([&](Record& r) {
            auto it = find(r.rhorse, m.da1);
            if (it == r.rhorse.end()) return Reply::of({{.type = C::ZRS_RACE_HORSE_RETIRE, .da1 = kUnknown}});
            // The copy must come before the erase, which destroys the element the iterator points
            // to.
            plat::Json h = *it;
            r.rhorse.erase(it);
            r.bhorse.push_back(h);
            return Reply::of({{.type = C::ZRS_BREED_HORSE_ADD,
                               .payload = plat::Json{{"add_bhorse", {WorldCore::stamped(h, t)}}}.dump()},
                              {.type = C::ZRS_RACE_HORSE_RETIRE}});
        });
    });
    // Deleting a race horse: its items come off, the keep flag is recorded.
    srv.onMessage(C::ZRC_RACE_HORSE_DEL, [this](const Message& m, int) {
        if (int32_t code = core_.refusal(C::ZRC_RACE_HORSE_DEL, m.da1))
            return Reply::of({{.type = C::ZRS_RACE_HORSE_DEL, .da1 = code}});
        // The lambda hands out only whether the horse was there, so keep takes mu_ after
        // core_.with has returned.
        const bool gone = core_.with([&](Record& r) {
            auto it = find(r.rhorse, m.da1);
            if (it == r.rhorse.end()) return false;
            r.rhorse.erase(it);
            // Items refer to their horse by id, so without this loop they would still name a horse
            // that is gone.
            for (auto& i : r.item)
                if (i.value("horse_id", int64_t(0)) == m.da1) i["horse_id"] = 0;
            return true;
        });
        // An unknown horse returns before keep, so a failed deletion leaves the recorded flags as
        // they were.
        if (!gone) return Reply::of({{.type = C::ZRS_RACE_HORSE_DEL, .da1 = kUnknown}});
        keep(m.da1, m.data);
        return Reply::of({{.type = C::ZRS_RACE_HORSE_DEL}});
    });
    // Resting: fatigue gone, the cost taken.
    srv.onMessage(C::ZRC_HORSE_RESTORE_AP, [this](const Message& m, int) {
        if (int32_t code = core_.refusal(C::ZRC_HORSE_RESTORE_AP, m.da1))
            return Reply::of({{.type = C::ZRS_HORSE_RESTORE_AP, .da1 = code}});
        const int64_t cash = core_.setting("ap_cash", 50), point = core_.setting("ap_point", 0);
        return core_.with([&](Record& r) {
            // The horse is looked up before the cost is taken, so an unknown id costs nothing, and
            // fatigue changes only once spend has succeeded.
            plat::Json* h = r.raceHorse(m.da1);
            if (!h) return Reply::of({{.type = C::ZRS_HORSE_RESTORE_AP, .da1 = kUnknown}});
            if (!r.spend(cash, point))
                return Reply::of({{.type = C::ZRS_HORSE_RESTORE_AP, .da1 = kShortCash}});
            (*h)["fatigue"] = -1;
            return Reply::of({{.type = C::ZRS_HORSE_RESTORE_AP},
                              {.type = C::ZRS_CHAR_CASH_POINT, .payload = r.totalsText()}});
        });
    });
    // The training ticket: the horse may train again; the reply always carries the tickets left.
    srv.onMessage(C::ZRC_HORSE_SP_TRAIN, [this](const Message& m, int) {
        // The refusal is held back rather than returned here, because its reply needs the ticket
        // count from the record.
        const int32_t code = core_.refusal(C::ZRC_HORSE_SP_TRAIN, m.da1);
        return core_.with([&](Record& r) {
            const int64_t tickets = Record::decimal(r.player, "sp_tr");
            // The reply field has 16 bits, so the count is clamped for sending: 70000 goes out as
            // 65535 and -1 as 0. The record keeps the full number.
            auto left = [](int64_t n) { return static_cast<uint16_t>(std::clamp<int64_t>(n, 0, 65535)); };
            if (code) return Reply::of({{.type = C::ZRS_HORSE_SP_TRAIN, .data = left(tickets), .da1 = code}});
            plat::Json* h = r.raceHorse(m.da1);
            if (!h || tickets < 1)
                return Reply::of({{.type = C::ZRS_HORSE_SP_TRAIN, .data = left(tickets), .da1 = kUnknown}});
            (*h)["train"] = 0;
            r.player["sp_tr"] = tickets - 1;
            return Reply::of({{.type = C::ZRS_HORSE_SP_TRAIN, .data = left(tickets - 1)}});
        });
    });
    // Gelding a male: the levels before and after (temper one up), the cost taken.
    srv.onMessage(C::ZRC_HORSE_SPAY, [this](const Message& m, int) {
        if (int32_t code = core_.refusal(C::ZRC_HORSE_SPAY, m.da1))
            return Reply::of({{.type = C::ZRS_HORSE_SPAY, .da1 = code}});
        const int64_t cash = core_.setting("spay_cash", 200000), point = core_.setting("spay_point", 25);
        return core_.with([&](Record& r) {
            plat::Json* h = r.raceHorse(m.da1);
            // Sex 0 is the male, also assumed when the field is missing. A gelded horse is set to
            // 2, so a second request stops here before any cost.
            if (!h || h->value("sex", int64_t(0)) != 0)
                return Reply::of({{.type = C::ZRS_HORSE_SPAY, .da1 = kUnknown}});
            if (!r.spend(cash, point)) return Reply::of({{.type = C::ZRS_HORSE_SPAY, .da1 = kShortCash}});
            static const struct {
                const char *key, *field;
            } rows[] = {{"gr", "grass"}, {"mu", "mud"},    {"sp", "speed"},
                        {"po", "power"}, {"en", "energy"}, {"te", "temper"}};
            plat::Json res = plat::Json::object();
            for (const auto& row : rows) {
                const int before = level(*h, row.field);
                // Temper alone rises, and stops at 7: 5 gives te1 5, te2 6 and te 1, while 7 gives
                // 7, 7 and 0. The other levels are written back as read.
                const int after = std::string(row.key) == "te" && before < 7 ? before + 1 : before;
                res[std::string(row.key) + "1"] = before;
                res[std::string(row.key) + "2"] = after;
                res[row.key] = after != before ? 1 : 0;
                (*h)[row.field] = after;
            }
            (*h)["sex"] = 2;
            return Reply::of({{.type = C::ZRS_HORSE_SPAY, .payload = res.dump()},
                              {.type = C::ZRS_CHAR_CASH_POINT, .payload = r.totalsText()}});
        });
    });
    // Deleting a breeding horse, the keep flag recorded.
    srv.onMessage(C::ZRC_BREED_HORSE_DEL, [this](const Message& m, int) {
        if (int32_t code = core_.refusal(C::ZRC_BREED_HORSE_DEL, m.da1))
            return Reply::of({{.type = C::ZRS_BREED_HORSE_DEL, .da1 = code}});
        // Only the breeding list is searched, so the id of a race horse gets kUnknown here. Items
        // are left alone.
        const bool gone = core_.with([&](Record& r) {
            auto it = find(r.bhorse, m.da1);
            if (it == r.bhorse.end()) return false;
            r.bhorse.erase(it);
            return true;
        });
        if (!gone) return Reply::of({{.type = C::ZRS_BREED_HORSE_DEL, .da1 = kUnknown}});
        keep(m.da1, m.data);
        return Reply::of({{.type = C::ZRS_BREED_HORSE_DEL}});
    });
}

}  // namespace zrtools
