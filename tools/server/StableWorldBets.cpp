// The world's bet races and the player's stakes (see StableWorld.h).
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// The bet races are numbered 2000 to 2011; the number alone fixes start, course and field.
constexpr int32_t kFirst = 2000;  // race number of bet race 0
constexpr int kRaces = 12;
constexpr int kStep = 600;    // seconds between two bet races
// With starts 600 s apart, races 2000 to 2004 are known at the anchor itself, and 2005 follows 600
// s later.
constexpr int kAhead = 3000;  // a race is announced this long before its start
constexpr int kCrai = 900;    // sign-up closes and the field forms this long before the start
constexpr int kFinish = 420;  // a race is over this long after its start
// The client's lists have 12 entries, so places 10 and 11 are padded with zeros or empty names.
constexpr int kField = 10;    // places of a bet race
constexpr int kSigned = 4;    // players signed up before the field forms
// Chosen by race number modulo 4, sent as "m" and "w": race 2005 takes the second pair, 2 and 4.
constexpr int kWays[][2] = {{2, 1}, {2, 4}, {3, 4}, {4, 2}};
constexpr int32_t kUnknown = 5;
constexpr int32_t kOverLimit = 224;
constexpr int32_t kStarted = 226;
constexpr int32_t kShort = 166;
// Same number as kUnknown, but used for a result asked for too early.
constexpr int32_t kNotOver = 5;

// Tested from the last stage back, each bound included. For a start at 10000 the stage is 0 up to
// 9099, 1 from 9100, 2 from 10000 and 3 from 10420.
int Stage(int64_t start, int64_t t) {
    if (start + kFinish <= t) return 3;
    if (start <= t) return 2;
    if (start - kCrai <= t) return 1;
    return 0;
}

// Pair index of x < y in the order (0,1) .. (0,11), (1,2) .. (10,11).
int Pair(int x, int y) {
    // Counts through the 66 pairs: (0,1) is 0, (0,11) is 10, (1,2) is 11 and (10,11) is 65. A pair
    // out of order or out of range gives -1, so callers must sort and check first, as they use the
    // result as an array index.
    int k = 0;
    for (int a = 0; a < 12; ++a)
        for (int b = a + 1; b < 12; ++b, ++k)
            if (a == x && b == y) return k;
    return -1;
}

// Runs from 1.5 for runner 0 to 6.0 for runner 9.
float Win_Odds(int i) {
    return i < kField ? 1.5f + 0.5f * float(i) : 0.0f;
}
// Testing y is enough because x is the smaller of the two. (0,1) pays 5 and (8,9) pays 21.
float Qin_Odds(int x, int y) {
    return y < kField ? 4.0f + float(x + y) : 0.0f;
}

// Place p of a finished race: a fixed shuffle of the field.
int Place_Slot(int32_t race, int p) {
    // 3 and 10 share no factor, so places 0 to 9 hit every slot exactly once; a field size
    // divisible by 3 would give slots twice. In race 2003 the first three places go to slots 3, 6
    // and 9.
    return (p * 3 + race) % kField;
}

}  // namespace

int64_t StableWorld::betStart(int32_t race) const {
    return anchor_ + int64_t(race - kFirst + 1) * kStep;  // race 2000 starts 600 s after the first login
}

bool StableWorld::betKnown(int32_t race, int64_t t) const {
    // An anchor of 0 means the clock hasn't begun, so no race is known. There is no upper bound in
    // time: a finished race stays known, which betResult needs. It takes no lock, so callers hold
    // mu_.
    return race >= kFirst && race < kFirst + kRaces && anchor_ != 0 && betStart(race) - kAhead <= t;
}

plat::Json StableWorld::betObject(int32_t race, int64_t t) const {
    const int64_t start = betStart(race);
    // The race must have passed betKnown, or the index could be negative.
    const auto& way = kWays[(race - kFirst) % 4];
    // The shift is for the hour and minute alone: a start at 16:00 UTC shows as 0:00, while "se"
    // keeps the unshifted start.
    const int64_t local = start + 8 * 3600;  // shown at UTC+8
    const int stage = Stage(start, t);
    // The flags add up as the stages go by, so a finished race has "a", "s" and "f" all set. "up"
    // jumps from 4 to 10 once the field forms.
    return {{"t", 1},
            {"no", race},
            {"s", stage >= 2},
            {"f", stage >= 3},
            {"a", stage >= 1},
            {"m", way[0]},
            {"w", way[1]},
            {"up", stage >= 1 ? kField : kSigned},
            {"ma", kField},
            {"c", 0},
            {"fe", 1000 * (race % 5 + 1)},
            {"we", race % 3 == 1 ? 1 : 0},
            {"h", (local / 3600) % 24},
            {"mi", (local / 60) % 60},
            {"se", start}};
}

plat::Json StableWorld::betRaces(int32_t after) const {
    const int64_t t = now();
    std::lock_guard lk(mu_);
    plat::Json out = plat::Json::array();
    // The bound is exclusive: 0 lists all known races, 2003 those from 2004 on.
    for (int32_t race = kFirst; race < kFirst + kRaces; ++race)
        if (race > after && betKnown(race, t)) out.push_back(betObject(race, t));
    return out;
}

// Compares each known race with the stage last reported for it and returns the messages for the
// steps between. Both pushBetClock and the bet replies draw on it, so a step handed to one isn't
// repeated by the other.
std::vector<Message> StableWorld::betClock() {
    const int64_t t = now();
    std::lock_guard lk(mu_);
    std::vector<Message> out;
    for (int32_t race = kFirst; race < kFirst + kRaces; ++race) {
        if (!betKnown(race, t)) continue;
        const int stage = Stage(betStart(race), t);
        // emplace leaves an existing entry alone, so the iterator shows the stage reported last
        // time, or the present one if the race is new.
        auto [it, fresh] = betStage_.emplace(race, stage);
        if (fresh) continue;  // the list the client asks for carries the race's state
        // Catches up on skipped stages in order: a race last seen at stage 1 and now at 3 yields
        // 517, then 518.
        for (int s = it->second + 1; s <= stage; ++s) {
            if (s == 1) out.push_back({.type = 516, .data = uint16_t(kField), .da1 = race});
            if (s == 2) out.push_back({.type = 517, .da1 = race});
            if (s == 3) out.push_back({.type = 518, .da1 = race});
        }
        // Keeping the higher stage means a clock that steps back can't cause the same message
        // twice.
        it->second = std::max(it->second, stage);
    }
    return out;
}

int StableWorld::pushBetClock() {
    int n = 0;
    // betClock has released its lock before the first push. It has also moved the stages on, so a
    // push that returns false is not tried again.
    for (auto& m : betClock()) n += push(m.type, m.da1, m.payload, m.data) ? 1 : 0;
    return n;
}

// The limit covers all the stakes on one race together. Lowering it leaves existing stakes alone
// and affects the next betPlace.
void StableWorld::setBetLimit(int64_t limit) {
    std::lock_guard lk(mu_);
    betLimit_ = limit;
}

// Books a win stake directly, without taking cash or checking the limit; a runner out of range is
// ignored.
void StableWorld::betStake(int32_t race, int x, int64_t cash) {
    std::lock_guard lk(mu_);
    if (x >= 0 && x < 12) betStakes_[race].win[size_t(x)] += cash;
}

// Looks the race up with find, so asking for a total doesn't create an entry.
int64_t StableWorld::betTotal(int32_t race) const {
    std::lock_guard lk(mu_);
    auto it = betStakes_.find(race);
    if (it == betStakes_.end()) return 0;
    int64_t sum = 0;
    for (auto v : it->second.win) sum += v;
    for (auto v : it->second.qin) sum += v;
    return sum;
}

std::vector<Message> StableWorld::betInfo(int32_t race) {
    const int64_t t = now();
    std::lock_guard lk(mu_);
    if (!betKnown(race, t)) return {{.type = 874, .da1 = kUnknown}};
    plat::Json names = plat::Json::array(), win = plat::Json::array(), qin = plat::Json::array();
    for (int i = 0; i < 12; ++i) {
        // The number comes from race and slot: race 2003, slot 4 is "Bet runner 34". betResult and
        // betRunners build the same name, so the three must change together.
        names.push_back(i < kField ? "Bet runner " + std::to_string(race % 100 * 10 + i) : "");
        win.push_back(Win_Odds(i));
    }
    // Must run in the order Pair counts in, because the odds at position k and the stakes at
    // position k belong to the same pair.
    for (int x = 0; x < 12; ++x)
        for (int y = x + 1; y < 12; ++y) qin.push_back(Qin_Odds(x, y));
    const Stakes& s = betStakes_[race];
    plat::Json sw = plat::Json::array(), sq = plat::Json::array();
    for (auto v : s.win) sw.push_back(v);
    for (auto v : s.qin) sq.push_back(v);
    plat::Json info = {{"race_no", race}, {"name", names}, {"win", win}, {"qin", qin}};
    plat::Json data = {{"race_no", race}, {"li_cash", betLimit_}, {"win", sw}, {"qin", sq}};
    // In 874 da1 holds the bet limit; for an unknown race the same field holds the code and no 875
    // follows.
    return {{.type = 874, .da1 = int32_t(betLimit_), .payload = plat::dumpJson(info)},
            {.type = 875, .payload = plat::dumpJson(data)}};
}

// Turns the request into a list of runners or pairs, checks it against start, limit and cash, and
// books it last. 876 bets on one runner, 878 on one pair, and the remaining type on all pairs
// selected by an index. That index is written out for this last type alone; otherwise the caller's
// value goes back unchanged.
Message StableWorld::betPlace(uint16_t type, int32_t race, const std::string& text, uint16_t& index) {
    const uint16_t reply = uint16_t(type + 1);
    auto j = plat::parseJson(text);
    const int64_t t = now();
    std::lock_guard lk(mu_);
    if (!j || !j->is_object() || !betKnown(race, t)) return {.type = reply, .da1 = kUnknown};
    const int64_t cash = j->value("cash", int64_t(0));
    if (cash <= 0) return {.type = reply, .da1 = kUnknown};
    Stakes& s = betStakes_[race];
    std::vector<int> wins, pairs;
    if (type == 876) {
        const int x = j->value("x", -1);
        if (x < 0 || x >= kField) return {.type = reply, .da1 = kUnknown};
        wins.push_back(x);
    } else if (type == 878) {
        const int x = j->value("x", -1), y = j->value("y", -1);
        // What passes satisfies 0 <= x < y <= 9, so Pair can't return -1.
        if (x < 0 || y <= x || y >= kField) return {.type = reply, .da1 = kUnknown};
        pairs.push_back(Pair(x, y));
    } else {
        const int ix = j->value("index", -1);
        index = uint16_t(ix);
        // 0 to 9 name a runner and 12 means all pairs; 10 and 11 are padding and refused.
        if (ix < 0 || (ix >= kField && ix != 12)) return {.type = reply, .data = index, .da1 = kUnknown};
        // Index 3 collects the 9 pairs that contain runner 3, index 12 all 45 pairs of the field.
        for (int x = 0; x < kField; ++x)
            for (int y = x + 1; y < kField; ++y)
                if (ix == 12 || x == ix || y == ix) pairs.push_back(Pair(x, y));
    }
    if (betStart(race) < t) return {.type = reply, .data = index, .da1 = kStarted};
    int64_t total = 0;
    for (auto v : s.win) total += v;
    for (auto v : s.qin) total += v;
    // The cash is per runner or pair: 100 on index 3 costs 900, on index 12 it costs 4500.
    const int64_t add = cash * int64_t(wins.size() + pairs.size());
    // Win and pair stakes count together, and reaching the limit exactly is allowed.
    if (total + add > betLimit_) return {.type = reply, .data = index, .da1 = kOverLimit};
    // The last check, since it takes the money: a bet refused above costs nothing, and once it
    // succeeds the booking can't be turned down.
    if (!spend(add, 0)) return {.type = reply, .data = index, .da1 = kShort};
    for (int x : wins) s.win[size_t(x)] += cash;
    for (int k : pairs) s.qin[size_t(k)] += cash;
    return {.type = reply, .data = index, .da1 = 0, .payload = balanceText()};
}

Message StableWorld::betClear(int32_t race) {
    const int64_t t = now();
    std::lock_guard lk(mu_);
    if (!betKnown(race, t)) return {.type = 883, .da1 = kUnknown};
    if (betStart(race) < t) return {.type = 883, .da1 = kStarted};
    Stakes& s = betStakes_[race];
    int64_t back = 0;
    // Sums and empties in one step, so a second clear finds zeros and pays nothing back.
    for (auto& v : s.win) back += std::exchange(v, 0);
    for (auto& v : s.qin) back += std::exchange(v, 0);
    const auto paid = rec_.player.find("cash");
    // The record may hold cash as text or as an integer; anything else counts as 0. It is written
    // back as text: "50000" with 900 returned becomes "50900".
    int64_t cash = 0;
    if (paid != rec_.player.end() && paid->is_string()) cash = std::stoll(paid->get<std::string>());
    if (paid != rec_.player.end() && paid->is_number_integer()) cash = paid->get<int64_t>();
    rec_.player["cash"] = std::to_string(cash + back);
    return {.type = 883, .da1 = 0, .payload = balanceText()};
}

Message StableWorld::betResult(int32_t race) {
    const int64_t t = now();
    std::lock_guard lk(mu_);
    // A race that isn't known and one that hasn't reached stage 3 get the same answer.
    if (!betKnown(race, t) || Stage(betStart(race), t) < 3) return {.type = 887, .da1 = kNotOver};
    plat::Json loc = plat::Json::array(), times = plat::Json::array(), hosts = plat::Json::array(),
               horses = plat::Json::array();
    for (int p = 0; p < 12; ++p) {
        // These two lists go by place, and the location is the slot that finished there; hosts and
        // horses below go by slot. The winner's time is 83456 and each later place adds 412.
        loc.push_back(p < kField ? Place_Slot(race, p) : 0);
        times.push_back(p < kField ? 83456 + 412 * p : 0);
    }
    for (int slot = 0; slot < 12; ++slot) {
        hosts.push_back({{"char_id", slot < kField ? 9100 + slot : 0},
                         {"name", slot < kField ? "AI " + std::to_string(slot) : ""}});
        horses.push_back(
            {{"horse_name", slot < kField ? "Bet runner " + std::to_string(race % 100 * 10 + slot) : ""},
             {"run_type", slot % 4}});
    }
    const int first = Place_Slot(race, 0), second = Place_Slot(race, 1);
    const Stakes& s = betStakes_[race];
    const int64_t win = s.win[size_t(first)];
    // The pair counts in either finishing order, so it is sorted before Pair and Qin_Odds see it.
    // In race 2003 slots 3 and 6 come first, which is index 32.
    const int64_t qin = s.qin[size_t(Pair(std::min(first, second), std::max(first, second)))];
    const float wPer = Win_Odds(first), qPer = Qin_Odds(std::min(first, second), std::max(first, second));
    int64_t staked = 0;
    for (auto v : s.win) staked += v;
    for (auto v : s.qin) staked += v;
    // With 100 on runner 3 and 100 on the pair 3 and 6 in race 2003, the odds 3 and 13 give 300 +
    // 1300 = 1600. The stakes are read and not changed, so asking again gives the same record.
    const int64_t back = std::llround(double(win) * wPer + double(qin) * qPer);
    plat::Json rec = {{"type", 1},         {"res_loc", loc},  {"res_time", times}, {"r_host", hosts},
                      {"r_horse", horses}, {"w_per", wPer},   {"win", win},        {"q_per", qPer},
                      {"qin", qin},        {"b_sum", staked}, {"r_sum", back}};
    return {.type = 887, .da1 = 0, .payload = plat::dumpJson(rec)};
}

std::vector<Message> StableWorld::betRunners(int32_t race) const {
    const int64_t t = now();
    std::lock_guard lk(mu_);
    std::vector<Message> out;
    // The empty list tells the handler of 505 that this isn't a known bet race.
    if (!betKnown(race, t)) return out;
    const bool formed = Stage(betStart(race), t) >= 1;
    // Slots 0 to 3 belong to owners from the beginning; slots 4 to 9 appear with AI names once the
    // field forms.
    const int n = formed ? kField : kSigned;
    for (int slot = 0; slot < n; ++slot) {
        plat::Json r = {{"h_name", "Bet runner " + std::to_string(race % 100 * 10 + slot)},
                        {"h_r", slot % 4},
                        {"h_sex", slot % 3},
                        {"h_a", 36 + slot * 6},
                        {"c_name", formed && slot >= kSigned ? "AI " + std::to_string(slot)
                                                             : "Owner " + std::to_string(slot)},
                        {"j_no", slot + 1},
                        {"sign", n}};
        out.push_back({.type = 506, .data = uint16_t(slot), .da1 = race, .payload = plat::dumpJson(r)});
    }
    return out;
}

void StableWorld::attachBets(GameServer& srv) {
    // Every bet request also carries the race pushes the clock passed since the last one.
    auto with = [this](std::vector<Message> reply) {
        // The reply was built before this call, and the pushes go in front of it, so the client
        // hears of a race's new stage first.
        auto pushes = betClock();
        pushes.insert(pushes.end(), reply.begin(), reply.end());
        return Reply::of(std::move(pushes));
    };
    // The handlers copy "with", since the local lambda is gone once attachBets returns.
    srv.onMessage(871, [this, with](const Message&, int) {
        return with({{.type = 872, .payload = plat::dumpJson(plat::Json{{"bet_list", betRaces(0)}})}});
    });
    srv.onMessage(884, [this, with](const Message& m, int) {
        return with({{.type = 885, .payload = plat::dumpJson(plat::Json{{"bet_list", betRaces(m.da1)}})}});
    });
    srv.onMessage(873, [this, with](const Message& m, int) { return with(betInfo(m.da1)); });
    for (uint16_t type : {uint16_t(876), uint16_t(878), uint16_t(880)})
        srv.onMessage(type, [this, with](const Message& m, int) {
            // Needed for the out parameter alone; betPlace already puts the index into the reply's
            // data.
            uint16_t index = 0;
            return with({betPlace(m.type, m.da1, m.payload, index)});
        });
    srv.onMessage(882, [this, with](const Message& m, int) { return with({betClear(m.da1)}); });
    srv.onMessage(886, [this, with](const Message& m, int) {
        const int64_t t = now();
        // The lock ends with the block because betResult and betClock take mu_ themselves.
        bool bet;
        {
            std::lock_guard lk(mu_);
            bet = betKnown(m.da1, t);
        }
        return bet ? with({betResult(m.da1)}) : Reply::of(result(887, 1, m.da1));
    });
    // The card's runners: a bet race's field here, every other race as the regular races have it.
    srv.onMessage(505, [this, with](const Message& m, int) {
        auto bet = betRunners(m.da1);
        // Cups are asked first, then bet races, then the regular ones. The number ranges of cups
        // and bet races don't overlap, so at most one of the two lists is filled.
        if (auto cup = cupRunners(m.da1); !cup.empty()) return Reply::of(std::move(cup));
        return bet.empty() ? Reply::of(runners(m.da1)) : with(std::move(bet));
    });
}

}  // namespace zrtools
