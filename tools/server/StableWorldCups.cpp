// The world's cups, derby stages, derby W-point stakes, record and prizes (see StableWorld.h).
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// Small cups are 4000 to 4003, large ones 4100 to 4102 and derby stages 4201 to 4205; 4200 itself
// is no race.
constexpr int32_t kSmall = 4000, kLarge = 4100, kDerby = 4200;
constexpr int kSmalls = 4, kLarges = 3, kStages = 5;
constexpr int kCrai = 900;    // the field forms this long before the start
constexpr int kFinish = 420;  // a race is over this long after its start
constexpr int kField = 12;
constexpr int32_t kUnknown = 5;
constexpr int32_t kStarted = 226;
constexpr int32_t kNoWPoint = 415;
constexpr int32_t kRaceCap = 460;
constexpr int32_t kRunnerCap = 461;
// Seconds from the anchor, in step with kStageIndex below. The first stage lies an hour before the
// anchor and so is over from the beginning.
constexpr int64_t kDerbyStart[kStages] = {-3600, 600, 2400, 4200, 7200};
// The final has 99 instead of 5, the value that the prize request 813 tests for.
constexpr int kStageIndex[kStages] = {1, 2, 3, 4, 99};

struct Race {
    int type = 0;
    int spIndex = 0;
    int spRace = 0;
    int64_t offset = 0;  // start relative to the anchor
    const char* name = "";
};

// Works out a race from its number alone. On false r is left untouched, so the result must be
// checked unless the number is known to be valid.
bool Cup_Race(int32_t race, Race& r) {
    if (race >= kSmall && race < kSmall + kSmalls) {
        // The starts are -900, 900, 2700 and 4500 from the anchor, so the first small cup is
        // already over there.
        r = {3, 0, 1, int64_t(race - kSmall - 1) * 1800 + 900, "Small Cup"};
        return true;
    }
    if (race >= kLarge && race < kLarge + kLarges) {
        // The starts are -1800, 1800 and 5400, and the index runs from 1 to 3.
        r = {4, race - kLarge + 1, 2, int64_t(race - kLarge - 1) * 3600 + 1800, "Grand Cup"};
        return true;
    }
    if (race > kDerby && race <= kDerby + kStages) {
        // 4201 gives s = 0 and 4205 gives s = 4. The heats take spRace 5 to 8 and the final shares
        // 8 with the last heat, while its index is 99.
        const int s = race - kDerby - 1;
        r = {5, kStageIndex[s], 5 + (s < 4 ? s : 3), kDerbyStart[s], s < 4 ? "Derby Heat" : "Derby Final"};
        return true;
    }
    return false;
}

// Entry 106 gets a tenth of entry 104, by integer division: 300 gives 30.
plat::Json Prize(int first) {
    return plat::Json::array({{{"i", 104}, {"c", first}}, {{"i", 106}, {"c", first / 10}}});
}

}  // namespace

// Counts requests as they arrive, refused ones included; a type never counted gives 0.
int StableWorld::cupRequests(uint16_t type) const {
    std::lock_guard lk(mu_);
    auto it = cupCount_.find(type);
    return it == cupCount_.end() ? 0 : it->second;
}

// Uses constants and the race number, so it needs no lock. It gives 12 runners whatever the time,
// and an empty list for other races, on which the handler of 505 relies to go on to the next kind.
std::vector<Message> StableWorld::cupRunners(int32_t race) const {
    Race r;
    std::vector<Message> out;
    if (!Cup_Race(race, r)) return out;
    for (int slot = 0; slot < kField; ++slot) {
        plat::Json j = {{"h_name", "Cup runner " + std::to_string(race % 100 * 10 + slot)},
                        {"h_r", slot % 4},
                        {"h_sex", slot % 3},
                        {"h_a", 36 + slot * 6},
                        {"c_name", "Owner " + std::to_string(slot)},
                        {"j_no", slot + 1},
                        {"sign", kField}};
        out.push_back({.type = 506, .data = uint16_t(slot), .da1 = race, .payload = plat::dumpJson(j)});
    }
    return out;
}

void StableWorld::attachCups(GameServer& srv) {
    // The compact race object of a cup or derby race at second t.
    auto object = [this](int32_t race, int64_t t) {
        Race r;
        // The result can go unchecked because the two list handlers pass numbers from the valid
        // ranges. They also hold mu_, which the reading of anchor_ needs.
        Cup_Race(race, r);
        const int64_t start = anchor_ + r.offset;
        const int64_t local = start + 8 * 3600;  // shown at UTC+8
        // Until the field forms, "up" is the race number modulo 7, for instance 4 for race 4001;
        // afterwards it is the full 12.
        const bool formed = start - kCrai <= t;
        plat::Json j = {{"t", r.type},
                        {"no", race},
                        {"sp", r.spRace},
                        {"si", r.spIndex},
                        {"name", r.name},
                        {"s", start <= t},
                        {"f", start + kFinish <= t},
                        {"a", formed},
                        {"m", 2},
                        {"w", 1},
                        {"up", formed ? kField : race % 7},
                        {"ma", kField},
                        {"c", race % 2},
                        {"fe", 500 * (race % 4 + 1)},
                        {"we", race % 3 == 2 ? 1 : 0},
                        {"h", (local / 3600) % 24},
                        {"mi", (local / 60) % 60},
                        {"se", start}};
        return j;
    };
    // Takes mu_ for itself, so handlers call it before their own lock.
    auto count = [this](uint16_t type) {
        std::lock_guard lk(mu_);
        ++cupCount_[type];
    };
    srv.onMessage(851, [this, object, count](const Message& m, int) {
        count(m.type);
        const int64_t t = now();
        std::lock_guard lk(mu_);
        plat::Json list = plat::Json::array();
        for (int32_t k = 0; k < kSmalls; ++k) list.push_back(object(kSmall + k, t));
        for (int32_t k = 0; k < kLarges; ++k) list.push_back(object(kLarge + k, t));
        return Reply::of({{.type = 852, .payload = plat::dumpJson(plat::Json{{"cup_list", list}})}});
    });
    srv.onMessage(811, [this, object, count](const Message& m, int) {
        count(m.type);
        const int64_t t = now();
        std::lock_guard lk(mu_);
        plat::Json list = plat::Json::array();
        // Begins at 1 because 4200 is not a race.
        for (int32_t s = 1; s <= kStages; ++s) list.push_back(object(kDerby + s, t));
        return Reply::of({{.type = 812, .payload = plat::dumpJson(plat::Json{{"derby_list", list}})}});
    });
    srv.onMessage(819, [this, count](const Message& m, int) {
        count(m.type);
        std::lock_guard lk(mu_);
        // A race without stakes gets a fresh entry, so the reply lists zeros and a total of 0.
        const auto& st = derbyStakes_[m.da1];
        plat::Json win = plat::Json::array();
        int32_t total = 0;
        for (int32_t v : st) {
            win.push_back(v);
            total += v;
        }
        return Reply::of(
            {{.type = 820,
              .payload = plat::dumpJson(plat::Json{{"race_no", m.da1}, {"win", win}, {"total", total}})}});
    });
    srv.onMessage(817, [this, count](const Message& m, int) {
        count(m.type);
        const int64_t t = now();
        std::lock_guard lk(mu_);
        Race r;
        // The data field is the runner's slot and indexes the stakes below, so it must stay under
        // 12. The type test keeps the cups out, as stakes are for derby stages.
        if (!Cup_Race(m.da1, r) || r.type != 5 || m.data >= kField)
            return Reply::of({{.type = 818, .da1 = kUnknown}});
        if (anchor_ + r.offset <= t) return Reply::of({{.type = 818, .da1 = kStarted}});
        // The size of a stake comes from the settings; the request names just the race and the
        // runner.
        const int32_t bet = int32_t(setting("der_bet", 10));
        auto& st = derbyStakes_[m.da1];
        int32_t total = 0;
        for (int32_t v : st) total += v;
        const int32_t have = rec_.player.value("wpoint", 0);
        if (have < bet) return Reply::of({{.type = 818, .da1 = kNoWPoint}});
        // Both caps look at what is already staked. With a bet of 10 and caps of 100 and 50, the
        // sixth bet on one runner gets 461 and the eleventh on the race 460. If both are reached,
        // the race cap answers.
        if (total >= setting("der_betlimit", 100)) return Reply::of({{.type = 818, .da1 = kRaceCap}});
        if (st[m.data] >= setting("der_beteach", 50)) return Reply::of({{.type = 818, .da1 = kRunnerCap}});
        // Stake and W-points change under the same lock, so no other handler sees one without the
        // other.
        st[m.data] += bet;
        rec_.player["wpoint"] = have - bet;
        return Reply::of({{.type = 818, .da1 = 0}});
    });
    srv.onMessage(821, [this, count](const Message& m, int) {
        count(m.type);
        const int64_t t = now();
        std::lock_guard lk(mu_);
        Race r;
        if (!Cup_Race(m.da1, r) || r.type != 5) return Reply::of({{.type = 822, .da1 = kUnknown}});
        if (anchor_ + r.offset <= t) return Reply::of({{.type = 822, .da1 = kStarted}});
        int32_t back = 0;
        // Reads and empties each stake in one step: three bets of 10 return 30 points, and a
        // second request returns 0.
        for (auto& v : derbyStakes_[m.da1]) back += std::exchange(v, 0);
        rec_.player["wpoint"] = rec_.player.value("wpoint", 0) + back;
        return Reply::of({{.type = 822, .da1 = 0}});
    });
    // The records are fixed and listed from the newest, so this handler needs neither the world
    // nor a lock beyond the one in count.
    srv.onMessage(815, [count](const Message& m, int) {
        count(m.type);
        plat::Json rec = plat::Json::array({{{"id", 1},
                                             {"sp_race", 600},
                                             {"created_at", "2026-03-07 20:00:00"},
                                             {"horse_name", "Derby Star"},
                                             {"name", "Owner 1"},
                                             {"skin", 2},
                                             {"map_no", 1},
                                             {"way_no", 1},
                                             {"re_time", 123450}},
                                            {{"id", 2},
                                             {"sp_race", 600},
                                             {"created_at", "2026-02-07 20:00:00"},
                                             {"horse_name", "Blue Moon"},
                                             {"name", "Owner 2"},
                                             {"skin", 3},
                                             {"map_no", 2},
                                             {"way_no", 1},
                                             {"re_time", 121010}}});
        return Reply::of({{.type = 816, .payload = plat::dumpJson(plat::Json{{"derby_record", rec}})}});
    });
    srv.onMessage(813, [count](const Message& m, int) {
        count(m.type);
        // Stage 99, the final, pays tenfold: first place gets 3000 and 300 instead of 300 and 30,
        // and "pa" rises from 20 to 200. Any other value is answered with the plain amounts, and
        // the stage goes back in the data field.
        const int scale = m.data == 99 ? 10 : 1;
        plat::Json t = {{"p1", Prize(300 * scale)},
                        {"p2", Prize(200 * scale)},
                        {"p3", Prize(100 * scale)},
                        {"pa", plat::Json::array({{{"i", 104}, {"c", 20 * scale}}})}};
        return Reply::of({{.type = 814, .data = m.data, .da1 = 0, .payload = plat::dumpJson(t)}});
    });
}

}  // namespace zrtools
