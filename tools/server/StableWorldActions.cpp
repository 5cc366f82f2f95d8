// The stable actions of the stable world: retiring, deleting, resting, the
// training ticket, gelding and deleting a breeding horse.
#include <algorithm>
#include <charconv>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// The horse of that id in a list, or end.
plat::Json::iterator find(plat::Json& list, int32_t id) {
    // An entry without an id reads as 0, so it can match nothing but a search for 0. The iterator
    // points into the list itself, so callers can edit the horse in place until the list changes
    // size.
    return std::find_if(list.begin(), list.end(),
                        [&](const plat::Json& h) { return h.value("id", int64_t(0)) == id; });
}

int level(const plat::Json& h, const char* key) {
    auto it = h.find(key);
    return it != h.end() && it->is_number() ? static_cast<int>(it->get<double>()) : 0;
}

}  // namespace

// Searches from the newest entry back, so if an id was deleted more than once the last flag
// counts. The handlers of 554 and 561 append to the list; -1 means no entry for that id.
int StableWorld::keepFlag(int32_t id) const {
    std::lock_guard lk(mu_);
    for (auto it = keeps_.rbegin(); it != keeps_.rend(); ++it)
        if (it->first == id) return it->second;
    return -1;
}

// Copies the ids under the lock, so the caller can go through them while handlers change the list.
// A horse without an id shows up as 0.
std::vector<int32_t> StableWorld::raceIds() const {
    std::lock_guard lk(mu_);
    std::vector<int32_t> out;
    for (const auto& h : rec_.rhorse) out.push_back(static_cast<int32_t>(h.value("id", int64_t(0))));
    return out;
}

// A horse retired through 556 moves from raceIds to this list under the same id.
std::vector<int32_t> StableWorld::breedIds() const {
    std::lock_guard lk(mu_);
    std::vector<int32_t> out;
    for (const auto& h : rec_.bhorse) out.push_back(static_cast<int32_t>(h.value("id", int64_t(0))));
    return out;
}

// The handlers capture this, so the world must outlive the server's use of them. They share one
// order: lock, ask refusal, look the horse up, and change the record last. The answer's type is
// the request's plus one, and a non-zero da1 is the reason for refusing, with 5 for a horse that
// can't be used.
void StableWorld::attachActions(GameServer& srv) {
    // Retiring: the race horse joins the breeding list (560 carries it with its times at the clock).
    srv.onMessage(556, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (int32_t code = refusal(556, m.da1)) return Reply::of({{.type = 557, .da1 = code}});
        auto it = find(rec_.rhorse, m.da1);
        if (it == rec_.rhorse.end()) return Reply::of({{.type = 557, .da1 = 5}});
        // The copy has to come before the erase, which makes the iterator invalid.
        plat::Json h = *it;
        rec_.rhorse.erase(it);
        rec_.bhorse.push_back(h);
        // The record has its copy by now, so the shift below touches just the one that is sent: at
        // clock 1000 a stored fatigue of 300 stays 300 in the list and goes out as 1300. Shifting
        // before the push_back would store clock times where the record keeps offsets.
        const int64_t t = now();
        for (const char* k : {"work_time", "fatigue", "sp_time"})
            if (auto f = h.find(k); f != h.end() && f->is_number_integer()) *f = t + f->get<int64_t>();
        return Reply::of({{.type = 557}, {.type = 560, .payload = plat::Json{{"add_bhorse", {h}}}.dump()}});
    });
    // Deleting a race horse: its items come off, the keep flag is recorded.
    srv.onMessage(554, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (int32_t code = refusal(554, m.da1)) return Reply::of({{.type = 555, .da1 = code}});
        auto it = find(rec_.rhorse, m.da1);
        if (it == rec_.rhorse.end()) return Reply::of({{.type = 555, .da1 = 5}});
        rec_.rhorse.erase(it);
        // The items stay in the record and merely lose their horse; without this they would point
        // to an id that is no longer in the list.
        for (auto& i : rec_.item)
            if (i.value("horse_id", int64_t(0)) == m.da1) i["horse_id"] = 0;
        keeps_.emplace_back(m.da1, m.data);
        return Reply::of({{.type = 555}});
    });
    // Resting: fatigue gone, the cost taken.
    srv.onMessage(567, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (int32_t code = refusal(567, m.da1)) return Reply::of({{.type = 568, .da1 = code}});
        auto it = find(rec_.rhorse, m.da1);
        if (it == rec_.rhorse.end()) return Reply::of({{.type = 568, .da1 = 5}});
        // Paying comes after the lookup, so a request for an unknown horse costs nothing; if spend
        // fails, the fatigue stays as it was.
        if (!spend(setting("ap_cash", 50), setting("ap_point", 0)))
            return Reply::of({{.type = 568, .da1 = 166}});
        (*it)["fatigue"] = -1;
        // Message 16 is built after spend and so shows the balance with the cost taken. The stored
        // -1 is an offset like those 556 adds to the clock, a moment already past.
        return Reply::of({{.type = 568}, {.type = 16, .payload = balanceText()}});
    });
    // The training ticket: the horse may train again; the reply always carries the tickets left.
    srv.onMessage(570, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        // Read before the refusal check because the refusing replies carry the count too.
        const int64_t tickets = decimal(rec_.player, "sp_tr");
        // The count travels in a 16-bit field: 70000 is sent as 65535, where a plain cast would
        // wrap it to 4464, and a negative count is sent as 0.
        auto left = [](int64_t n) { return static_cast<uint16_t>(std::clamp<int64_t>(n, 0, 65535)); };
        if (int32_t code = refusal(570, m.da1))
            return Reply::of({{.type = 571, .data = left(tickets), .da1 = code}});
        auto it = find(rec_.rhorse, m.da1);
        // A missing horse and an empty ticket count share code 5; the data field still shows how
        // many tickets there are.
        if (it == rec_.rhorse.end() || tickets < 1)
            return Reply::of({{.type = 571, .data = left(tickets), .da1 = 5}});
        (*it)["train"] = 0;
        rec_.player["sp_tr"] = tickets - 1;
        return Reply::of({{.type = 571, .data = left(tickets - 1)}});
    });
    // Gelding a male: the levels before and after (temper one up), the cost taken.
    srv.onMessage(572, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (int32_t code = refusal(572, m.da1)) return Reply::of({{.type = 573, .da1 = code}});
        auto it = find(rec_.rhorse, m.da1);
        // A horse without a sex entry passes as 0. Success stores 2, so a second request for the
        // same horse ends here, before anything is paid.
        if (it == rec_.rhorse.end() || it->value("sex", int64_t(0)) != 0)
            return Reply::of({{.type = 573, .da1 = 5}});
        if (!spend(setting("spay_cash", 200000), setting("spay_point", 25)))
            return Reply::of({{.type = 573, .da1 = 166}});
        // Pairs the short key of the reply with the field in the horse's record.
        static const struct {
            const char *key, *field;
        } rows[] = {{"gr", "grass"}, {"mu", "mud"},    {"sp", "speed"},
                    {"po", "power"}, {"en", "energy"}, {"te", "temper"}};
        plat::Json r = plat::Json::object();
        for (const auto& row : rows) {
            const int before = level(*it, row.field);
            // A temper of 3 gives te1 = 3, te2 = 4 and te = 1; at 7 or more it stays and te is 0.
            // The other levels come out unchanged, with a flag of 0.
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
        // Looks among the breeding horses alone, so a horse that is still in the race list gets
        // code 5 here and has to go through 554.
        auto it = find(rec_.bhorse, m.da1);
        if (it == rec_.bhorse.end()) return Reply::of({{.type = 562, .da1 = 5}});
        rec_.bhorse.erase(it);
        keeps_.emplace_back(m.da1, m.data);
        return Reply::of({{.type = 562}});
    });
}

}  // namespace zrtools
