// The world's challenge races, season ranking and top-grade schedule (see DarePart.h).
#include "tools/server/DarePart.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace zrtools {

namespace {

namespace C = Common;

// Row k holds the "m" and "w" that dareObject sends for challenge k, so k = 4 goes out as 2 and 4.
// A larger kChallengeRaces would still compile and leave the added rows at zero.
constexpr int kDareWays[kChallengeRaces][2] = {{4, 2}, {4, 1}, {2, 1}, {4, 3}, {2, 4}, {4, 4}};
constexpr int kRankEntries = 60;

// "b" falls by 90 a place: 6000 for the first entry, 6000 - 90 * 59 = 690 for the sixtieth. It
// would turn negative from the 68th entry, which matters if kRankEntries grows.
plat::Json rankData() {
    plat::Json list = plat::Json::array();
    for (int i = 0; i < kRankEntries; ++i)
        list.push_back({{"n", "Leader " + std::to_string(i + 1)}, {"b", 6000 - 90 * i}});
    return {{"re_list", list}};
}

}  // namespace

// Reads run_, so the caller holds mu_, and k must stay below kChallengeRaces because it indexes
// kDareWays unchecked. "start_at" stays an empty string until start() has stored a date. For k = 1
// the object carries "c" 1, "point" 30 and "reward" 2000.
plat::Json DarePart::dareObject(int k) const {
    const int32_t no = kDareRace + k;
    auto run = run_.find(no);
    return {{"t", challengeType(k)},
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
            {"start_at", run != run_.end() ? run->second : ""}};
}

std::vector<Message> DarePart::start(const Message& m) {
    const int64_t t = core_.now();
    const auto ask = plat::parseJson(m.payload);
    // Refusals leave before mu_ is taken, so they keep an earlier entry of the race intact. The
    // null test on ask has to come before the calls through it.
    if (challengeIndex(m.da1) < 0 || !ask || !ask->is_object() || !ask->contains("h_id"))
        return {{.type = C::ZRS_CL_RACE_START, .da1 = kUnknown}};
    const int32_t horse = ask->value("h_id", 0);
    // Held to the end of the method, across core_.with. A callback run inside core_.with must
    // therefore not lock mu_ again, since std::mutex is not recursive.
    std::lock_guard lk(mu_);
    // Both maps are written under one lock, so the list and the results agree on whether a race
    // was entered. Entering again overwrites both, and later results follow the newest horse.
    run_[m.da1] = WorldCore::localDate(t);
    horse_[m.da1] = horse;
    // Data and abilities are built in one core_.with call, from the same record. The false asks
    // for the data without results; dareResult passes true for the same race and horse.
    const auto [d, ab] = core_.with([&](const Record& r) {
        return std::pair{challengeData(r, m.da1, horse, false), challengeAbilities(r, horse)};
    });
    // 654 goes first with 0 in da1 and the slot in data; 658 follows with the race number in da1.
    return {
        {.type = C::ZRS_CL_RACE_START, .data = uint16_t(kDareSlot), .da1 = 0, .payload = plat::dumpJson(d)},
        {.type = C::ZRS_CL_RACE_DATA, .da1 = m.da1, .payload = plat::dumpJson(ab)}};
}

int32_t DarePart::ranHorse(int32_t race) const {
    // An entered horse wins over the fallback below, so kMailedChallenge changes to the player's
    // own choice once start() has run for it.
    if (auto h = horse_.find(race); h != horse_.end()) return h->second;
    if (race != kMailedChallenge) return -1;
    return core_.with([](const Record& r) {
        // The empty check guards rhorse[0]. An empty stable gives -1, which dareResult turns into
        // kNotEntered.
        return r.rhorse.empty() ? -1 : int32_t(Record::integer(r.rhorse[0], "id", -1));
    });
}

// Shared by 657 and the mail's 663, which differ only in the reply type passed in. It locks mu_
// itself, so it must not be called with the lock held. The unknown race is sorted out first, since
// ranHorse would report it as merely not entered.
Message DarePart::dareResult(uint16_t reply, int32_t race) {
    if (challengeIndex(race) < 0) return {.type = reply, .da1 = kUnknown};
    std::lock_guard lk(mu_);
    const int32_t horse = ranHorse(race);
    if (horse < 0) return {.type = reply, .da1 = kNotEntered};
    const plat::Json d = core_.with([&](const Record& r) { return challengeData(r, race, horse, true); });
    return {.type = reply, .da1 = 0, .payload = plat::dumpJson(d)};
}

// False means nothing was added to out. A known challenge returns true even when the added message
// is only a kNotEntered code.
bool DarePart::result(uint16_t reply, int, int32_t race, std::vector<Message>& out) {
    if (reply != C::ZRS_CL_RACE_RESULT_MAIL || challengeIndex(race) < 0) return false;
    out.push_back(dareResult(reply, race));
    return true;
}

// The handlers capture this, so the part has to outlive their use by srv.
void DarePart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_CL_RACE_LIST, [this](const Message&, int) {
        // Locked here because dareObject reads run_ without locking; the two handlers below leave
        // locking to start() and dareResult().
        std::lock_guard lk(mu_);
        plat::Json list = plat::Json::array();
        for (int k = 0; k < kChallengeRaces; ++k) list.push_back(dareObject(k));
        return Reply::of(
            {{.type = C::ZRS_CL_RACE_LIST, .payload = plat::dumpJson(plat::Json{{"c_race", list}})}});
    });
    srv.onMessage(C::ZRC_CL_RACE_START, [this](const Message& m, int) { return Reply::of(start(m)); });
    srv.onMessage(C::ZRC_CL_RACE_RESULT, [this](const Message& m, int) {
        return Reply::of({dareResult(C::ZRS_CL_RACE_RESULT, m.da1)});
    });
    attachRanking(srv);
}

// These handlers use only constants and the clock, not run_ or horse_, so none of them takes mu_.
void DarePart::attachRanking(GameServer& srv) {
    srv.onMessage(C::ZRC_REGULAR_RANK_DATA, [](const Message&, int) {
        return Reply::of({{.type = C::ZRS_REGULAR_RANK_DATA, .payload = plat::dumpJson(rankData())}});
    });
    srv.onMessage(C::ZRC_REGULAR_RANK_WIN, [this](const Message&, int) {
        const int64_t t = core_.now();
        plat::Json list = plat::Json::array();
        // The entries are dated one, two and three days of 86400 s before now, with "b" 300, 280
        // and 260.
        for (int i = 0; i < 3; ++i)
            list.push_back({{"id", 40 + i},
                            {"s", t - 86400 * (i + 1)},
                            {"n", "Winner " + std::to_string(i + 1)},
                            {"b", 300 - 20 * i}});
        return Reply::of(
            {{.type = C::ZRS_REGULAR_RANK_WIN, .payload = plat::dumpJson(plat::Json{{"re_win", list}})}});
    });
    srv.onMessage(C::ZRC_REGULAR_RANK_LOG, [this](const Message&, int) {
        const int64_t t = core_.now();
        plat::Json list = plat::Json::array();
        // Gives "r" 1, 3, 5 and "b" 120, 90, 60, newest entry first.
        for (int i = 0; i < 3; ++i)
            list.push_back({{"id", 50 + i},
                            {"s", t - 86400 * (i + 1)},
                            {"r", i * 2 + 1},
                            {"w1", 1},
                            {"w2", i},
                            {"w3", 0},
                            {"nr", 4 + i},
                            {"b", 120 - 30 * i}});
        return Reply::of(
            {{.type = C::ZRS_REGULAR_RANK_LOG, .payload = plat::dumpJson(plat::Json{{"re_log", list}})}});
    });
    srv.onMessage(C::ZRC_MATCH_ZR_LIST, [this](const Message&, int) {
        const std::string today = WorldCore::localDate(core_.now());
        // Relies on localDate starting with a zero-padded year-month-day: year at 0, month at 5,
        // day at 8. std::stoi throws if no number stands there.
        const int y = std::stoi(today.substr(0, 4)), mo = std::stoi(today.substr(5, 2)),
                  d = std::stoi(today.substr(8, 2));
        auto race = [&](int sp, int day, int hour) {
            return plat::Json{{"sp_race", sp},  {"year", y},   {"month", mo},       {"day", day},
                              {"hour", hour},   {"minute", 5}, {"map_no", 2},       {"way_no", 4},
                              {"sign_max", 12}, {"fee", 5000}, {"control", sp % 2}, {"weather", sp % 3 == 0}};
        };
        plat::Json now = plat::Json::array(), prev = plat::Json::array(), next = plat::Json::array();
        // Only the date follows the clock; the hours are fixed. These races are at 12:05, 14:05
        // and 16:05, the past ones at 9:05 and 8:05.
        for (int i = 0; i < 3; ++i) now.push_back(race(400 + 4 * i, d, 12 + 2 * i));
        for (int i = 0; i < 2; ++i) prev.push_back(race(499 - 4 * i, d, 9 - i));
        // i % 4 keeps the hour below 24: the six races run at 20, 21, 22, 23, 20 and 21.
        for (int i = 0; i < 6; ++i) next.push_back(race(500 + 4 * i, d, 20 + i % 4));
        return Reply::of(
            {{.type = C::ZRS_MATCH_ZR_LIST_NOW, .payload = plat::dumpJson(plat::Json{{"zr_now", now}})},
             {.type = C::ZRS_MATCH_ZR_LIST_PREV, .payload = plat::dumpJson(plat::Json{{"zr_prev", prev}})},
             {.type = C::ZRS_MATCH_ZR_LIST_NEXT, .payload = plat::dumpJson(plat::Json{{"zr_next", next}})}});
    });
}

}  // namespace zrtools
