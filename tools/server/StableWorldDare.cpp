// The world's challenge races, season ranking, top-grade schedule and card
// swipe (see StableWorld.h).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// Answers the client's requests about challenge races, the season ranking, the winner and log
// lists, the top-grade schedule and the card swipe. Challenge races come from the constant tables
// below plus two maps: 653 notes a race's start time and horse, 651 shows that time in the list,
// and 656 gives a result only for a race entered earlier. The ranking, the two lists and the
// schedule come from fixed formulas and the clock, while swipe builds its card from the regular
// races. mu_ guards the maps and the player record.
constexpr int kDares = 6;
// Entry k of this table and the next belongs to race kDareRace + k.
constexpr int kDareTypes[kDares] = {0, 1, 2, 1, 0, 1};
constexpr int kDareWays[kDares][2] = {{4, 2}, {4, 1}, {2, 1}, {4, 3}, {2, 4}, {4, 4}};
constexpr int kRankEntries = 60;
constexpr int kRegularLevels = 7, kRegularRaces = 7;

// Gives 0 to 5 for a challenge race and -1 for any other number; the handlers test for -1 before
// the value serves as a table index.
int dareIndex(int32_t race) {
    const int k = race - StableWorld::kDareRace;
    return k >= 0 && k < kDares ? k : -1;
}

// Formats a Unix time in seconds as UTC+8 clock time. Division truncates toward zero, so t + 28800
// must not be negative. For t = 0, days is 0 and sec is 28800, which gives 1970-01-01 08:00:00.
std::string dateTime(int64_t t) {
    const int64_t local = t + 8 * 3600;
    const int64_t days = local / 86400, sec = local % 86400;
    // Civil date of a day count (days since 1970-01-01).
    const int64_t z = days + 719468, era = z / 146097, doe = z - era * 146097;
    // Years are counted from 1 March, which puts the leap day last. Day 0 has doe 135080, yoe 369,
    // doy 306 and mp 10, so d and m are both 1; January and February belong to the next civil
    // year, hence 369 + 1600 + 1 = 1970.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9,
                  y = yoe + era * 400 + (m <= 2);
    char buf[128];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", (long long)y, (long long)m,
                  (long long)d, (long long)(sec / 3600), (long long)(sec / 60 % 60), (long long)(sec % 60));
    return buf;
}

}  // namespace

// The caller holds mu_, because dareRun_ is read here. start_at stays empty until 653 has entered
// the race.
plat::Json StableWorld::dareObject(int k) const {
    const int32_t no = kDareRace + k;
    auto run = dareRun_.find(no);
    return {{"t", kDareTypes[k]},
            {"no", no},
            {"m", kDareWays[k][0]},
            {"w", kDareWays[k][1]},
            {"c", k % 2},
            {"up", 12},
            {"ma", 12},
            {"name", "Challenge " + std::to_string(k + 1)},
            {"point", k == 1 ? 30 : 0},
            {"reward", 1000 * (k + 1)},
            {"lv", 0},
            {"sp", 0},
            {"start_at", run != dareRun_.end() ? run->second : ""}};
}

// Twelve runners; the player (with the entered horse) in kDareSlot.
plat::Json StableWorld::dareData(int32_t race, int32_t horse, bool bResult) const {
    // The caller has already checked race with dareIndex, as -1 would index outside kDareTypes,
    // and holds mu_ for rec_.
    const int k = dareIndex(race);
    plat::Json hosts = plat::Json::array(), horses = plat::Json::array(), loc = plat::Json::array(),
               time = plat::Json::array();
    for (int slot = 0; slot < 12; ++slot) {
        const bool me = slot == kDareSlot;
        hosts.push_back(
            {{"char_id", me ? rec_.player.value("char_id", 0) : 7000 + slot},
             {"name", me ? rec_.player.value("name", std::string()) : "Rival " + std::to_string(slot + 1)}});
        plat::Json h = {{"id", me ? horse : 8000 + slot},
                        {"horse_name", me ? horseName(horse) : "Dare Runner " + std::to_string(slot + 1)},
                        {"sex", slot % 3},
                        {"skin", 1 + slot % 4}};
        horses.push_back(h);
        // A rotation of 0 to 11, so no value occurs twice.
        loc.push_back((slot + kDareSlot) % 12);
        time.push_back(71000 + 900 * slot);
    }
    plat::Json d = {{"type", kDareTypes[k]}, {"r_host", hosts}, {"r_horse", horses}};
    // The entry reply 654 leaves these two out; the result reply 657 carries them.
    if (bResult) {
        d["res_loc"] = loc;
        d["res_time"] = time;
    }
    return d;
}

// The values fall in even steps from 6000 to 690 (6000 - 90 * 59). No shared state is read, so
// handler 388 takes no lock.
plat::Json StableWorld::rankData() const {
    plat::Json list = plat::Json::array();
    for (int i = 0; i < kRankEntries; ++i)
        list.push_back({{"n", "Leader " + std::to_string(i + 1)}, {"b", 6000 - 90 * i}});
    return {{"re_list", list}};
}

Message StableWorld::swipe(const Message& m) const {
    plat::Json ask = plat::parseJson(m.payload).value_or(plat::Json::object());
    int32_t race = m.da1;
    // With da1 0 the race is the neighbour of min, upward for right and downward otherwise. If
    // that neighbour is no known race, min itself is kept: 1003 with right gives 1004, but 1006
    // stays 1006 because 1007 does not exist. A swipe therefore never leaves its level.
    if (race == 0 && ask.is_object()) {
        const int32_t min = ask.value("min", 0);
        const bool right = ask.value("right", false);
        race = knownRace(min + (right ? 1 : -1)) ? min + (right ? 1 : -1) : min;
    }
    if (!knownRace(race)) return {.type = 504, .da1 = race};
    plat::Json r;
    {
        // The scope ends before runners is called, since runners locks mu_ itself and one thread
        // must not lock it twice.
        std::lock_guard lk(mu_);
        const int level = (race - 1000) / 100, k = (race - 1000) % 100;
        r = raceObject(level, k, now());
    }
    plat::Json rows = plat::Json::array();
    for (const Message& row : runners(race)) {
        plat::Json o = plat::parseJson(row.payload).value_or(plat::Json::object());
        // loc comes from the message's data, where runners keeps the slot.
        o["loc"] = row.data;
        rows.push_back(std::move(o));
    }
    r["r_row"] = rows;
    return {.type = 504, .da1 = race, .payload = plat::dumpJson(r)};
}

void StableWorld::attachDare(GameServer& srv) {
    srv.onMessage(651, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        plat::Json list = plat::Json::array();
        for (int k = 0; k < kDares; ++k) list.push_back(dareObject(k));
        return Reply::of({{.type = 652, .payload = plat::dumpJson(plat::Json{{"c_race", list}})}});
    });
    srv.onMessage(653, [this](const Message& m, int) {
        const int64_t t = now();
        const auto ask = plat::parseJson(m.payload);
        std::lock_guard lk(mu_);
        // Checked before anything is stored, so a refused entry leaves an earlier one as it was.
        if (dareIndex(m.da1) < 0 || !ask || !ask->is_object() || !ask->contains("h_id"))
            return Reply::of({{.type = 654, .da1 = 5}});
        const int32_t horse = ask->value("h_id", 0);
        // Entering the same race again replaces both its time and its horse.
        dareRun_[m.da1] = dateTime(t);
        dareHorse_[m.da1] = horse;
        return Reply::of({{.type = 654,
                           .data = uint16_t(kDareSlot),
                           .da1 = 0,
                           .payload = plat::dumpJson(dareData(m.da1, horse, false))}});
    });
    srv.onMessage(656, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (dareIndex(m.da1) < 0) return Reply::of({{.type = 657, .da1 = 5}});
        auto h = dareHorse_.find(m.da1);
        // Code 4 means the race exists but was not entered, code 5 that there is no such race. The
        // entry is kept, so the result can be asked for again.
        if (h == dareHorse_.end()) return Reply::of({{.type = 657, .da1 = 4}});
        return Reply::of(
            {{.type = 657, .da1 = 0, .payload = plat::dumpJson(dareData(m.da1, h->second, true))}});
    });
    srv.onMessage(388, [this](const Message&, int) {
        return Reply::of({{.type = 389, .payload = plat::dumpJson(rankData())}});
    });
    srv.onMessage(386, [this](const Message&, int) {
        const int64_t t = now();
        plat::Json list = plat::Json::array();
        for (int i = 0; i < 3; ++i)
            list.push_back({{"id", 40 + i},
                            {"s", t - 86400 * (i + 1)},
                            {"n", "Winner " + std::to_string(i + 1)},
                            {"b", 300 - 20 * i}});
        return Reply::of({{.type = 387, .payload = plat::dumpJson(plat::Json{{"re_win", list}})}});
    });
    srv.onMessage(384, [this](const Message&, int) {
        const int64_t t = now();
        plat::Json list = plat::Json::array();
        for (int i = 0; i < 3; ++i)
            list.push_back({{"id", 50 + i},
                            {"s", t - 86400 * (i + 1)},
                            {"r", i * 2 + 1},
                            {"w1", 1},
                            {"w2", i},
                            {"w3", 0},
                            {"nr", 4 + i},
                            {"b", 120 - 30 * i}});
        return Reply::of({{.type = 385, .payload = plat::dumpJson(plat::Json{{"re_log", list}})}});
    });
    srv.onMessage(530, [this](const Message&, int) {
        // Read before the local now below hides the member function. dateTime pads its fields,
        // which puts year, month and day at offsets 0, 5 and 8.
        const std::string today = dateTime(now());
        const int y = std::stoi(today.substr(0, 4)), mo = std::stoi(today.substr(5, 2)),
                  d = std::stoi(today.substr(8, 2));
        auto race = [&](int sp, int day, int hour) {
            return plat::Json{{"sp_race", sp},  {"year", y},   {"month", mo},       {"day", day},
                              {"hour", hour},   {"minute", 5}, {"map_no", 2},       {"way_no", 4},
                              {"sign_max", 12}, {"fee", 5000}, {"control", sp % 2}, {"weather", sp % 3 == 0}};
        };
        plat::Json now = plat::Json::array(), prev = plat::Json::array(), next = plat::Json::array();
        for (int i = 0; i < 3; ++i) now.push_back(race(400 + 4 * i, d, 12 + 2 * i));
        for (int i = 0; i < 2; ++i) prev.push_back(race(499 - 4 * i, d, 9 - i));
        // i % 4 keeps the hour within 20 to 23, so the last two races go back to 20 and 21.
        for (int i = 0; i < 6; ++i) next.push_back(race(500 + 4 * i, d, 20 + i % 4));
        return Reply::of({{.type = 531, .payload = plat::dumpJson(plat::Json{{"zr_now", now}})},
                          {.type = 532, .payload = plat::dumpJson(plat::Json{{"zr_prev", prev}})},
                          {.type = 533, .payload = plat::dumpJson(plat::Json{{"zr_next", next}})}});
    });
    srv.onMessage(503, [this](const Message& m, int) { return Reply::of({swipe(m)}); });
}

}  // namespace zrtools
