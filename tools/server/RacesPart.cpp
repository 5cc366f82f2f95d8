// The regular race schedule, its cards, records and the login's reminders (see RacesPart.h).
#include "tools/server/RacesPart.h"

#include <string>
#include <utility>

namespace zrtools {

namespace {

namespace C = Common;

// Works out the races from their numbers and the core's clock, and answers requests with JSON
// built afresh each time. A number splits into a level and an index; raceStart turns the index
// into a time, and raceObject turns both into a list entry. The entries in signups_, shared with
// the signup handler, add a seventh runner to the list entry, the cards and the record. raceObject
// and signupOf expect mu_ to be held, while cards and raceRecord take it themselves, so those two
// must not be called under it.
constexpr int32_t kFirstRace = 1000;  // race kFirstRace + 100 * level + k
constexpr int kLevels = 7;            // levels 0..6
constexpr int kRaces = 7;             // races a level
constexpr int kStep = 300;            // seconds between two races of a level
constexpr int kLead = 45;             // the middle race starts this long after the first login (race_lead)
constexpr int kLength = 420;          // a race counts as finished this long after its start (race_length)
constexpr int kField = 8;             // places of a race
constexpr int kRunners = 6;           // runners signed up
constexpr int kHosts = 12;            // slots of a race record
constexpr int kShownAt = 8 * 3600;    // the clock shown is UTC+8
constexpr int kWays[][2] = {{2, 1}, {2, 4}, {2, 8}, {3, 4}, {3, 8}, {4, 1}, {4, 2}};

// Division truncates towards zero, so 901 to 999 also give level 0; the result means something
// only for a number knownRace accepts.
int levelOf(int32_t race) {
    return (race - kFirstRace) / 100;
}

}  // namespace

// The index check closes the gaps between levels: 1106 gives level 1, k 6 and passes, 1107 gives k
// 7 and fails.
bool RacesPart::knownRace(int32_t race) {
    const int level = levelOf(race), k = (race - kFirstRace) % 100;
    return race >= kFirstRace && level >= 0 && level < kLevels && k >= 0 && k < kRaces;
}

// Only the index counts, so races with the same k start together on every level. With the default
// lead, k 0 starts 855 seconds before the anchor, k 3 starts 45 after it and k 6 starts 945 after
// it.
int64_t RacesPart::raceStart(int32_t race) const {
    return core_.anchor() + core_.setting("race_lead", kLead) +
           int64_t((race - kFirstRace) % 100 - 3) * kStep;
}

int64_t RacesPart::raceLength() const {
    return core_.setting("race_length", kLength);
}

// Returns a copy, so the caller may keep the entry after it lets go of mu_. signup refuses a
// second entry for a race, so the first match is the only one.
std::optional<RacesPart::Signup> RacesPart::signupOf(int32_t race) const {
    for (const auto& s : signups_)
        if (s.race == race) return s;
    return std::nullopt;
}

// The caller passes t so that all objects of one reply are judged at the same second. At exactly
// the start "s" is already true, and at exactly start plus length so is "f".
plat::Json RacesPart::raceObject(int level, int k, int64_t t) const {
    const int no = kFirstRace + 100 * level + k;
    const int64_t start = raceStart(no);
    // Each level shifts the table by one: race 1104 takes index (1 + 4) % 7 = 5, the pair {4, 1}.
    // The divisor must stay equal to the number of rows in kWays.
    const auto& way = kWays[(level + k) % 7];
    // Shifted only to derive the hour and minute shown; "se" keeps the unshifted start.
    const int64_t local = start + kShownAt;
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
            {"c", no == kRideRace || no == kSignupRace || no == core_.setting("race_manual", 0) ? 1 : 0},
            {"name", ""},
            {"we", k % 3 == 2 ? 1 : 0},
            {"h", (local / 3600) % 24},
            {"mi", (local / 60) % 60},
            {"se", start}};
}

// A negative level gives every level, and one above 6 gives an empty array. A negative
// "race_ahead" hides nothing; with 60 and the default lead, a k 4 race starting 345 seconds after
// the anchor is listed from second 285 on. Races already finished stay in the list.
plat::Json RacesPart::races(int level) const {
    const int64_t t = core_.now(), ahead = core_.setting("race_ahead", -1);
    std::lock_guard lk(mu_);
    plat::Json out = plat::Json::array();
    for (int lv = 0; lv < kLevels; ++lv)
        if (level < 0 || lv == level)
            for (int k = 0; k < kRaces; ++k)
                if (ahead < 0 || raceStart(kFirstRace + 100 * lv + k) - ahead <= t)
                    out.push_back(raceObject(lv, k, t));
    return out;
}

void RacesPart::login(std::vector<Message>& out) {
    const int64_t t = core_.now();
    // Id 0 stands for a stable without a race horse; the ride reminder goes out all the same.
    const int32_t horse = core_.with([](const Record& r) {
        return !r.rhorse.empty() && r.rhorse[0].is_object() ? r.rhorse[0].value("id", 0) : 0;
    });
    auto remind = [&](int32_t race, int32_t h) {
        return plat::Json{{"type", 0},     {"race_no", race},    {"sp_race", 0}, {"st_sec", raceStart(race)},
                          {"horse_id", h}, {"lv", levelOf(race)}};
    };
    plat::Json ride = {{"remind", plat::Json::array({remind(kRideRace, horse)})}};
    plat::Json view = {{"remind", plat::Json::array({remind(kWatchRace, 0)})}};
    out.push_back({.type = C::ZRS_SERVER_TIME, .da1 = int32_t(t)});
    out.push_back({.type = C::ZRS_REMIND_RACE_LIST, .payload = plat::dumpJson(ride)});
    out.push_back({.type = C::ZRS_REMIND_VIEW_LIST, .payload = plat::dumpJson(view)});
}

// Builds one message per runner, with the slot in data, and a further one in slot 6 when the race
// has an entry. An unknown race gives an empty list.
std::vector<Message> RacesPart::cards(int32_t race) const {
    std::vector<Message> out;
    if (!knownRace(race)) return out;
    std::lock_guard lk(mu_);
    const auto s = signupOf(race);
    struct Names {
        std::string me, first, entered;
        bool bFirst = false;
    };
    // Copies the names out, so nothing below refers to the record once the callback has returned.
    // The callback runs with mu_ held and must not call anything that takes it.
    const Names n = core_.with([&](const Record& r) {
        Names x;
        x.me = r.player.is_object() ? r.player.value("name", std::string()) : std::string();
        x.bFirst = !r.rhorse.empty();
        if (x.bFirst) x.first = r.rhorse[0].value("horse_name", std::string("Own"));
        if (s) x.entered = r.horseName(s->horse);
        return x;
    });
    // Every card carries the full count, so an entry changes "sign" on the six regular cards as
    // well.
    const int sign = kRunners + (s ? 1 : 0);
    for (int slot = 0; slot < kRunners; ++slot) {
        // Slot 0 of kRideRace is the player's own. Without a race horse it keeps the owner's name
        // but falls back to the numbered runner, here "Runner 30" from 3 * 10 + 0.
        const bool mine = race == kRideRace && slot == 0;
        plat::Json r = {
            {"h_name", mine && n.bFirst ? n.first : "Runner " + std::to_string(race % 100 * 10 + slot)},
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
            {"c_name", mine ? n.me : "Owner " + std::to_string(slot)},
            {"j_no", mine ? 0 : slot + 1},
            {"h_pasture", "Meadow"},
            {"c_group", ""},
            {"h_result", "1-2-3"},
            {"h_w", 480 + slot},
            {"h_cr", slot == 3 ? 1 : 0},
            {"c_lv", slot == 4 ? 100 : 10},
            {"sign", sign}};
        out.push_back(
            {.type = C::ZRS_MATCH_INFO, .data = uint16_t(slot), .da1 = race, .payload = plat::dumpJson(r)});
    }
    if (s) {
        plat::Json r = {{"h_name", n.entered}, {"h_r", 0},   {"h_sex", 0}, {"h_a", 36},   {"c_name", n.me},
                        {"j_no", s->jockey},   {"h_w", 480}, {"c_lv", 10}, {"sign", sign}};
        out.push_back({.type = C::ZRS_MATCH_INFO,
                       .data = uint16_t(kRunners),
                       .da1 = race,
                       .payload = plat::dumpJson(r)});
    }
    return out;
}

// False leaves out untouched; otherwise the cards are appended after whatever it already holds.
bool RacesPart::runners(int32_t race, std::vector<Message>& out) {
    if (!knownRace(race)) return false;
    for (auto& m : cards(race)) out.push_back(std::move(m));
    return true;
}

Message RacesPart::raceRecord(int32_t race) const {
    if (!knownRace(race)) return {.type = C::ZRS_MATCH_GET_DATA, .da1 = kNoRace};
    std::optional<Signup> entered;
    {
        // Copies the entry in a short scope, so mu_ is free again before the core's record is
        // read.
        std::lock_guard lk(mu_);
        entered = signupOf(race);
    }
    // Every gate's horse has its coat, mane and tail: the race paints a model per gate.
    auto [hosts, horses] = core_.with([&](const Record& r) {
        plat::Json list = plat::Json::array(), rows = plat::Json::array();
        for (int slot = 0; slot < kHosts; ++slot) {
            // Slot 6 lies just past the regular runners 0 to 5, so an entry never displaces one of
            // them.
            const bool ride = slot == 0 && race == kRideRace, sign = slot == kRunners && entered;
            // Without a player object the slot falls through to the filler host: id 9000 for slot
            // 0, and id 0 for slot 6 and up.
            if ((ride || sign) && r.player.is_object())
                list.push_back({{"char_id", r.player.value("char_id", 0)},
                                {"name", r.player.value("name", std::string())}});
            else
                list.push_back({{"char_id", slot < kRunners ? 9000 + slot : 0}, {"name", ""}});
            // The ridden race's horse is the stable's first, as on its card.
            if (ride && !r.rhorse.empty())
                rows.push_back(r.runnerHorse(int32_t(Record::integer(r.rhorse[0], "id"))));
            else if (sign)
                rows.push_back(r.runnerHorse(entered->horse));
            else
                rows.push_back(Record::runnerLooks(slot));
        }
        // Each pass adds exactly one host and one horse, so the same index in both arrays means
        // the same slot.
        return std::pair{std::move(list), std::move(rows)};
    });
    plat::Json rec = {{"type", 0}, {"r_host", hosts}, {"r_horse", horses}};
    return {.type = C::ZRS_MATCH_GET_DATA, .da1 = 0, .payload = plat::dumpJson(rec)};
}

Message RacesPart::swipe(const Message& m) const {
    plat::Json ask = plat::parseJson(m.payload).value_or(plat::Json::object());
    int32_t race = m.da1;
    // Race 0 asks for a neighbour of "min": 1003 to the right gives 1004, while 1006 to the right
    // would be 1007, which is unknown, so 1006 is shown again. An unreadable text counts as an
    // empty object; "min" is then 0 and the reply goes out without a payload.
    if (race == 0 && ask.is_object()) {
        const int32_t min = ask.value("min", 0);
        const int32_t next = min + (ask.value("right", false) ? 1 : -1);
        race = knownRace(next) ? next : min;
    }
    if (!knownRace(race)) return {.type = C::ZRS_MATCH_INFO_EX, .da1 = race};
    const int64_t t = core_.now();
    plat::Json r;
    {
        // The scope ends before cards is called below, because cards locks the same non-recursive
        // mutex.
        std::lock_guard lk(mu_);
        r = raceObject(levelOf(race), (race - kFirstRace) % 100, t);
    }
    plat::Json rows = plat::Json::array();
    for (const Message& row : cards(race)) {
        plat::Json o = plat::parseJson(row.payload).value_or(plat::Json::object());
        o["loc"] = row.data;
        rows.push_back(std::move(o));
    }
    r["r_row"] = rows;
    return {.type = C::ZRS_MATCH_INFO_EX, .da1 = race, .payload = plat::dumpJson(r)};
}

// The handlers keep this pointer, so the part must exist for as long as the server can call them.
void RacesPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_RACE_LIST, [this](const Message& m, int) {
        return Reply::of({{.type = C::ZRS_RACE_LIST,
                           .da1 = m.da1,
                           .payload = plat::dumpJson(plat::Json{{"s_race", races(m.da1)}})}});
    });
    srv.onMessage(C::ZRC_MATCH_CHECK, [this](const Message& m, int) {
        plat::Json newer = plat::Json::array();
        // Within a level higher numbers start later, so a race that "race_ahead" held back still
        // passes this test once it appears. A client holding 1103 gets 1104 to 1106 when they are
        // listed; with nothing newer the reply carries an empty array.
        for (auto& r : races(m.data))
            if (r.value("no", 0) > m.da1) newer.push_back(r);
        return Reply::of({{.type = C::ZRS_MATCH_CHECK,
                           .da1 = m.data,
                           .payload = plat::dumpJson(plat::Json{{"s_race", newer}})}});
    });
    srv.onMessage(C::ZRC_MATCH_GET_DATA,
                  [this](const Message& m, int) { return Reply::of({raceRecord(m.da1)}); });
    srv.onMessage(C::ZRC_MATCH_INFO_EX, [this](const Message& m, int) { return Reply::of({swipe(m)}); });
    attachEntries(srv);
}

}  // namespace zrtools
