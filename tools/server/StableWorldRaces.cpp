// The world's regular races and the player's reminders (see StableWorld.h).
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// Makes seven regular races for each level from 0 to 6 and answers requests for their lists,
// runners and records. A race number is 1000 + 100 * level + k, and nothing is stored per race
// here: times and states are worked out from anchor_ and the clock on each request. raceLogin sets
// anchor_ at the first login, so it has to run before the start times mean anything. mu_ guards
// anchor_ and the player record.
constexpr int kRaces = 7;     // races a level
constexpr int kStep = 300;    // seconds between two races of a level
constexpr int kLead = 45;     // the middle race starts this long after the first login (race_lead)
constexpr int kLength = 420;  // a race counts as finished this long after its start (race_length)
constexpr int kField = 8;     // places of a race
constexpr int kRunners = 6;   // runners signed up
constexpr int kWays[][2] = {{2, 1}, {2, 4}, {2, 8}, {3, 4}, {3, 8}, {4, 1}, {4, 2}};

}  // namespace

// Accepts 1000 to 1006, 1100 to 1106 and so on up to 1600 to 1606. A number such as 1107 falls in
// the gap, with k = 7.
bool StableWorld::knownRace(int32_t race) {
    const int level = (race - 1000) / 100, k = (race - 1000) % 100;
    return race >= 1000 && level >= 0 && level <= 6 && k >= 0 && k < kRaces;
}

// Race k = 3 starts exactly the lead after the anchor, k = 0 900 seconds before that and k = 6 900
// seconds after. The level plays no part, so all levels run in step. The caller holds mu_.
int64_t StableWorld::raceStart(int32_t race) const {
    return anchor_ + setting("race_lead", kLead) + int64_t((race - 1000) % 100 - 3) * kStep;
}

// At the default 420 seconds a race is still running for 120 seconds after the next one of its
// level has started.
int64_t StableWorld::raceLength() const {
    return setting("race_length", kLength);
}

// Takes mu_ itself; code that already holds the lock reads anchor_ directly.
int64_t StableWorld::raceAnchor() const {
    std::lock_guard lk(mu_);
    return anchor_;
}

// The caller holds mu_ and passes t, so that every race of one list is judged at the same moment.
plat::Json StableWorld::raceObject(int level, int k, int64_t t) const {
    const int no = 1000 + 100 * level + k;
    const int64_t start = raceStart(no);
    // Level 2 with k = 6 gives 8 % 7 = 1, the pair {2, 4}; neighbouring levels are shifted by one.
    const auto& way = kWays[(level + k) % 7];
    // Used for the h and mi fields only; se keeps the unshifted start.
    const int64_t local = start + 8 * 3600;  // shown at UTC+8
    // The flags turn true in turn: a 65 seconds before the start, s at the start, and f once the
    // race length has passed.
    return {{"t", 0},
            {"no", no},
            {"lv", level},
            {"s", start <= t},
            {"f", start + raceLength() <= t},
            {"a", start - 65 <= t},
            {"m", way[0]},
            {"w", way[1]},
            {"up", kRunners + (signupOf(no) ? 1 : 0)},
            {"ma", kField},
            {"c", no == kRideRace || no == kSignupRace || no == setting("race_manual", 0) ? 1 : 0},
            {"name", ""},
            {"we", k % 3 == 2 ? 1 : 0},
            {"h", (local / 3600) % 24},
            {"mi", (local / 60) % 60},
            {"se", start}};
}

// A negative level returns all 49 races, a level above 6 an empty array.
plat::Json StableWorld::races(int level) const {
    const int64_t t = now();
    std::lock_guard lk(mu_);
    plat::Json out = plat::Json::array();
    for (int lv = 0; lv <= 6; ++lv)
        if (level < 0 || lv == level)
            for (int k = 0; k < kRaces; ++k) out.push_back(raceObject(lv, k, t));
    return out;
}

std::vector<Message> StableWorld::raceLogin() {
    const int64_t t = now();
    std::lock_guard lk(mu_);
    // Set once only, so a later login does not move races that are already scheduled.
    if (anchor_ == 0) anchor_ = t;
    // Stays 0 when the player owns no race horse.
    const int32_t horse =
        !rec_.rhorse.empty() && rec_.rhorse[0].is_object() ? rec_.rhorse[0].value("id", 0) : 0;
    auto remind = [&](int32_t race, int32_t h) {
        return plat::Json{{"type", 0},     {"race_no", race},
                          {"sp_race", 0},  {"st_sec", raceStart(race)},
                          {"horse_id", h}, {"lv", (race - 1000) / 100}};
    };
    plat::Json ride = {{"remind", plat::Json::array({remind(kRideRace, horse)})}};
    plat::Json view = {{"remind", plat::Json::array({remind(kWatchRace, 0)})}};
    return {{.type = 351, .da1 = int32_t(t)},
            {.type = 752, .payload = plat::dumpJson(ride)},
            {.type = 754, .payload = plat::dumpJson(view)}};
}

// An unknown race gives an empty list, so 505 is then answered with no messages.
std::vector<Message> StableWorld::runners(int32_t race) const {
    std::vector<Message> out;
    if (!knownRace(race)) return out;
    std::lock_guard lk(mu_);
    const std::string me = rec_.player.is_object() ? rec_.player.value("name", std::string()) : std::string();
    for (int slot = 0; slot < kRunners; ++slot) {
        // The player's first horse takes slot 0 of kRideRace. Other names come from k and the
        // slot: race 1203, slot 2 is Runner 32.
        const bool mine = race == kRideRace && slot == 0;
        plat::Json r = {
            {"h_name", mine && !rec_.rhorse.empty() ? rec_.rhorse[0].value("horse_name", std::string("Own"))
                                                    : "Runner " + std::to_string(race % 100 * 10 + slot)},
            {"h_r", slot % 4},
            {"h_sex", slot % 3},
            {"h_a", 36 + slot * 6},
            {"h_sc", 60 + slot},
            {"h_zr", 0},
            {"h_zs", 1},
            {"h_s1", slot},
            {"h_w1", 1},
            {"h_w2", 1},
            {"h_w3", 0},
            {"h_race", 5 + slot},
            {"h_rew", 1000 * slot},
            {"c_name", mine ? me : "Owner " + std::to_string(slot)},
            {"j_no", mine ? 0 : slot + 1},
            {"h_pasture", "Meadow"},
            {"c_group", ""},
            {"h_result", "1-2-3"},
            {"h_w", 480 + slot},
            {"h_cr", slot == 3 ? 1 : 0},
            {"c_lv", slot == 4 ? 100 : 10},
            {"sign", kRunners + (signupOf(race) ? 1 : 0)}};
        out.push_back({.type = 506, .data = uint16_t(slot), .da1 = race, .payload = plat::dumpJson(r)});
    }
    // Runs with mu_ still held, as signupOf does above.
    addSignupRunner(race, out);
    return out;
}

Message StableWorld::raceRecord(int32_t race) const {
    if (!knownRace(race)) return {.type = 514, .da1 = 5};
    std::lock_guard lk(mu_);
    plat::Json hosts = plat::Json::array();
    for (int slot = 0; slot < 12; ++slot) {
        // Slots 0 to 5 hold the fixed runners, so a signed-up player comes next, in slot 6; the
        // slots after it get char_id 0.
        const bool entered = slot == kRunners && signupOf(race);
        if (((slot == 0 && race == kRideRace) || entered) && rec_.player.is_object())
            hosts.push_back({{"char_id", rec_.player.value("char_id", 0)},
                             {"name", rec_.player.value("name", std::string())}});
        else
            hosts.push_back({{"char_id", slot < kRunners ? 9000 + slot : 0}, {"name", ""}});
    }
    plat::Json rec = {{"type", 0}, {"r_host", hosts}};
    return {.type = 514, .da1 = 0, .payload = plat::dumpJson(rec)};
}

void StableWorld::attachRaces(GameServer& srv) {
    srv.onMessage(501, [this](const Message& m, int) {
        return Reply::of(
            {{.type = 502, .da1 = m.da1, .payload = plat::dumpJson(plat::Json{{"s_race", races(m.da1)}})}});
    });
    srv.onMessage(507, [this](const Message& m, int) {
        plat::Json newer = plat::Json::array();
        // da1 is the last number the client names: with level 2 and 1203, only 1204 to 1206 are
        // sent.
        for (auto& r : races(m.data))
            if (r.value("no", 0) > m.da1) newer.push_back(r);
        return Reply::of(
            {{.type = 508, .da1 = m.data, .payload = plat::dumpJson(plat::Json{{"s_race", newer}})}});
    });
    srv.onMessage(505, [this](const Message& m, int) { return Reply::of(runners(m.da1)); });
    srv.onMessage(513, [this](const Message& m, int) { return Reply::of({raceRecord(m.da1)}); });
}

}  // namespace zrtools
