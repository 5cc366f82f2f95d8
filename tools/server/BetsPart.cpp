/*
 * Offers twelve bet races whose course is worked out from the clock: start time, field, odds and
 * finishing order follow from the race number and the anchor. The stakes, the limit and the stages
 * in stage_ are kept between calls and used under mu_. A stake is checked in place, paid from the
 * record and booked in stakes_; clear refunds it and record reads it for the result. The handlers
 * build their reply first and pass it through clocked, which puts the stage messages in front.
 */
#include "tools/server/BetsPart.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zrtools {

namespace {

namespace C = Common;

constexpr int kRaces = 12;
constexpr int kStep = 600;     // seconds between two bet races
constexpr int kAhead = 3000;   // a race is announced this long before its start
constexpr int kCrai = 900;     // sign-up closes and the field forms this long before the start (bet_form)
constexpr int kFinish = 420;   // a race is over this long after its start (bet_run)
constexpr int kField = 10;     // places of a bet race
constexpr int kSigned = 4;     // players signed up before the field forms
constexpr int kAllPairs = 12;  // the index of a stake on every pair
constexpr int kWays[][2] = {{2, 1}, {2, 4}, {3, 4}, {4, 2}};
constexpr int64_t kShownAt = 8 * 3600;  // race times are shown at UTC+8
constexpr int32_t kUnknown = 5;
constexpr int32_t kOverLimit = 224;
constexpr int32_t kStarted = 226;
constexpr int32_t kShort = 166;
constexpr int32_t kNotOver = 5;

// Race 2000 starts 600 s after the first login.
int64_t Start(int32_t race, int64_t anchor) {
    return anchor + int64_t(race - BetsPart::kBetRace + 1) * kStep;
}

bool Known(int32_t race, int64_t anchor, int64_t t) {
    // An anchor of 0 means that no race is known yet. At the anchor itself the first five races
    // are already announced, with starts 600 to 3000 s ahead, and a finished race stays known.
    return race >= BetsPart::kBetRace && race < BetsPart::kBetRace + kRaces && anchor != 0 &&
           Start(race, anchor) - kAhead <= t;
}

// 0 announced, 1 the field formed, 2 started, 3 finished.
int Stage(int64_t start, int64_t t, int64_t form, int64_t run) {
    // The latest stage is tested first, since a finished race also meets the earlier conditions.
    // For a start at 10000 with the default lengths the stage is 0 at 9099, 1 at 9100, 2 at 10000
    // and 3 at 10420.
    if (start + run <= t) return 3;
    if (start <= t) return 2;
    if (start - form <= t) return 1;
    return 0;
}

// Pair index of x < y in the order (0,1) .. (0,11), (1,2) .. (10,11).
int Pair(int x, int y) {
    // The numbering spans twelve places although the field has ten, so (0,11) is 10, (1,2) is 11
    // and (10,11) is 65. A pair in the wrong order gives -1, and callers use the result as an
    // index, so they must put the smaller slot first.
    int k = 0;
    for (int a = 0; a < 12; ++a)
        for (int b = a + 1; b < 12; ++b, ++k)
            if (a == x && b == y) return k;
    return -1;
}

float Win_Odds(int i) {
    return i < kField ? 1.5f + 0.5f * float(i) : 0.0f;
}
float Qin_Odds(int x, int y) {
    return y < kField ? 4.0f + float(x + y) : 0.0f;
}

// Place p of a finished race: a fixed shuffle of the field.
int Place_Slot(int32_t race, int p) {
    // As 3 and 10 share no factor, the ten places get ten different slots: race 2001 gives 1, 4,
    // 7, 0 and so on. A field size divisible by 3 would repeat slots.
    return (p * 3 + race) % kField;
}

std::string Runner(int32_t race, int slot) {
    return "Bet runner " + std::to_string(race % 100 * 10 + slot);
}

plat::Json Object(int32_t race, int64_t start, int stage) {
    const auto& way = kWays[(race - BetsPart::kBetRace) % 4];
    // Only the hour and minute use this shifted time; "se" keeps the unshifted start. A start at
    // 20:30 UTC shows as 4:30.
    const int64_t local = start + kShownAt;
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

}  // namespace

int64_t BetsPart::Stakes::total() const {
    int64_t sum = 0;
    for (auto v : win) sum += v;
    for (auto v : qin) sum += v;
    return sum;
}

plat::Json BetsPart::betRaces(int32_t after) const {
    const int64_t a = anchor(), t = core_.now();
    plat::Json out = plat::Json::array();
    for (int32_t race = kBetRace; race < kBetRace + kRaces; ++race)
        if (race > after && Known(race, a, t))
            out.push_back(Object(race, Start(race, a), stage(Start(race, a), t)));
    return out;
}

int BetsPart::stage(int64_t start, int64_t t) const {
    return Stage(start, t, core_.setting("bet_form", kCrai), core_.setting("bet_run", kFinish));
}

int64_t BetsPart::anchor() const {
    const int64_t a = core_.anchor();
    // 0 has to stay 0, since Known takes it for no anchor. A "bet_past" of 600 moves every start
    // 600 s earlier.
    return a == 0 ? 0 : a - core_.setting("bet_past", 0);
}

std::vector<Message> BetsPart::clock() {
    const int64_t a = anchor(), t = core_.now();
    std::lock_guard lk(mu_);
    std::vector<Message> out;
    for (int32_t race = kBetRace; race < kBetRace + kRaces; ++race) {
        if (!Known(race, a, t)) continue;
        WorldCore::stagePushes(stage_, race, stage(Start(race, a), t), kField, out);
    }
    return out;
}

std::vector<Message> BetsPart::clocked(std::vector<Message> reply) {
    // clock locks mu_ itself. The reply comes in finished, so the locks that info, place, clear or
    // record took to build it are already released here.
    auto out = clock();
    for (auto& m : reply) out.push_back(std::move(m));
    return out;
}

int BetsPart::pushBetClock() {
    int n = 0;
    for (auto& m : clock()) n += core_.push(m.type, m.da1, m.payload, m.data) ? 1 : 0;
    return n;
}

void BetsPart::setBetLimit(int64_t limit) {
    std::lock_guard lk(mu_);
    limit_ = limit;
}

void BetsPart::betStake(int32_t race, int x, int64_t cash) {
    std::lock_guard lk(mu_);
    // Books straight into the stakes, without checking the limit, the cost or the race; a slot
    // outside 0 to 11 is ignored.
    if (x >= 0 && x < 12) stakes_[race].win[size_t(x)] += cash;
}

int64_t BetsPart::betTotal(int32_t race) const {
    std::lock_guard lk(mu_);
    auto it = stakes_.find(race);
    return it == stakes_.end() ? 0 : it->second.total();
}

std::vector<Message> BetsPart::info(int32_t race) {
    const int64_t a = anchor(), t = core_.now();
    if (!Known(race, a, t)) return {{.type = C::ZRS_BET_INFO, .da1 = kUnknown}};
    plat::Json names = plat::Json::array(), win = plat::Json::array(), qin = plat::Json::array();
    for (int i = 0; i < 12; ++i) {
        names.push_back(i < kField ? Runner(race, i) : "");
        win.push_back(Win_Odds(i));
    }
    // The nesting must match Pair, because odds and stakes are matched by position: 66 values from
    // (0,1) to (10,11).
    for (int x = 0; x < 12; ++x)
        for (int y = x + 1; y < 12; ++y) qin.push_back(Qin_Odds(x, y));
    std::lock_guard lk(mu_);
    const Stakes& s = stakes_[race];
    plat::Json sw = plat::Json::array(), sq = plat::Json::array();
    for (auto v : s.win) sw.push_back(v);
    for (auto v : s.qin) sq.push_back(v);
    plat::Json head = {{"race_no", race}, {"name", names}, {"win", win}, {"qin", qin}};
    plat::Json data = {{"race_no", race}, {"li_cash", limit_}, {"win", sw}, {"qin", sq}};
    return {{.type = C::ZRS_BET_INFO, .da1 = int32_t(limit_), .payload = plat::dumpJson(head)},
            {.type = C::ZRS_BET_DATA, .payload = plat::dumpJson(data)}};
}

// A stake's reply carries the totals, taken or not.
Message BetsPart::place(uint16_t type, int32_t race, const std::string& text) {
    const uint16_t reply = uint16_t(type == C::ZRC_BET_WIN   ? C::ZRS_BET_WIN
                                    : type == C::ZRC_BET_QIN ? C::ZRS_BET_QIN
                                                             : C::ZRS_BET_QIN_ALL);
    auto j = plat::parseJson(text);
    const int64_t a = anchor(), t = core_.now();
    uint16_t index = 0;
    int32_t code = 0;
    std::vector<int> wins, pairs;
    const int64_t cash = j && j->is_object() ? j->value("cash", int64_t(0)) : 0;
    if (!j || !j->is_object() || !Known(race, a, t) || cash <= 0) {
        code = kUnknown;
    } else if (type == C::ZRC_BET_WIN) {
        const int x = j->value("x", -1);
        if (x < 0 || x >= kField)
            code = kUnknown;
        else
            wins.push_back(x);
    } else if (type == C::ZRC_BET_QIN) {
        const int x = j->value("x", -1), y = j->value("y", -1);
        if (x < 0 || y <= x || y >= kField)
            code = kUnknown;
        else
            pairs.push_back(Pair(x, y));
    } else {
        const int ix = j->value("index", -1);
        index = uint16_t(ix);
        // Index 3 picks the 9 pairs that contain slot 3, and 12 picks all 45 pairs of the field;
        // 10 and 11 are refused.
        if (ix < 0 || (ix >= kField && ix != kAllPairs)) code = kUnknown;
        for (int x = 0; x < kField && !code; ++x)
            for (int y = x + 1; y < kField; ++y)
                if (ix == kAllPairs || x == ix || y == ix) pairs.push_back(Pair(x, y));
    }
    if (!code && Start(race, a) < t) code = kStarted;
    // The cash is per selection: 100 on index 3 costs 900, on all pairs 4500.
    const int64_t add = cash * int64_t(wins.size() + pairs.size());
    // The lock stays held across the limit check, the spending and the booking, so two stakes
    // arriving at once cannot both use up the same remaining limit.
    std::lock_guard lk(mu_);
    Stakes& s = stakes_[race];
    // The limit covers all stakes on one race and may be reached exactly: with 4600 booked and a
    // limit of 5000, 400 more passes and 401 does not.
    if (!code && s.total() + add > limit_) code = kOverLimit;
    const std::string totals = core_.with([&](Record& r) {
        if (!code && !r.spend(add, 0)) code = kShort;
        return r.totalsText();
    });
    if (!code) {
        for (int x : wins) s.win[size_t(x)] += cash;
        for (int k : pairs) s.qin[size_t(k)] += cash;
    }
    return {.type = reply, .data = index, .da1 = code, .payload = totals};
}

Message BetsPart::clear(int32_t race) {
    const int64_t a = anchor(), t = core_.now();
    int32_t code = !Known(race, a, t) ? kUnknown : Start(race, a) < t ? kStarted : 0;
    int64_t back = 0;
    std::lock_guard lk(mu_);
    if (!code) {
        Stakes& s = stakes_[race];
        // exchange empties each stake as it is summed, so a second clear finds nothing to return.
        // After a refusal back is 0 and the totals go out unchanged.
        for (auto& v : s.win) back += std::exchange(v, 0);
        for (auto& v : s.qin) back += std::exchange(v, 0);
    }
    const std::string totals = core_.with([&](Record& r) {
        r.credit(back, 0);
        return r.totalsText();
    });
    return {.type = C::ZRS_BET_CLEAR, .da1 = code, .payload = totals};
}

Message BetsPart::record(uint16_t reply, int32_t race) {
    const int64_t a = anchor(), t = core_.now();
    if (!Known(race, a, t) || stage(Start(race, a), t) < 3) return {.type = reply, .da1 = kNotOver};
    plat::Json loc = plat::Json::array(), times = plat::Json::array(), hosts = plat::Json::array(),
               horses = plat::Json::array();
    // These two lists run by finishing place, the next two by slot; res_loc links them. Times rise
    // by 412 a place, from 83456 to 87164.
    for (int p = 0; p < 12; ++p) {
        loc.push_back(p < kField ? Place_Slot(race, p) : 0);
        times.push_back(p < kField ? 83456 + 412 * p : 0);
    }
    for (int slot = 0; slot < 12; ++slot) {
        hosts.push_back({{"char_id", slot < kField ? 9100 + slot : 0},
                         {"name", slot < kField ? "AI " + std::to_string(slot) : ""}});
        plat::Json row = slot < kField ? Record::runnerLooks(slot) : plat::Json::object();
        row["horse_name"] = slot < kField ? Runner(race, slot) : "";
        row["run_type"] = slot % 4;
        horses.push_back(std::move(row));
    }
    const int first = Place_Slot(race, 0), second = Place_Slot(race, 1);
    const int x = std::min(first, second), y = std::max(first, second);
    const float wPer = Win_Odds(first), qPer = Qin_Odds(x, y);
    std::lock_guard lk(mu_);
    const Stakes& s = stakes_[race];
    const int64_t win = s.win[size_t(first)];
    const int64_t qin = s.qin[size_t(Pair(x, y))];
    // Race 2001 ends with slots 1 and 4 in front, at odds 2 and 9: a stake of 100 on the winner
    // and 50 on the pair gives 200 + 450 = 650. The sum is a figure for the message; no balance
    // changes here.
    const int64_t back = std::llround(double(win) * wPer + double(qin) * qPer);
    plat::Json rec = {{"type", 1},         {"res_loc", loc},     {"res_time", times}, {"r_host", hosts},
                      {"r_horse", horses}, {"w_per", wPer},      {"win", win},        {"q_per", qPer},
                      {"qin", qin},        {"b_sum", s.total()}, {"r_sum", back}};
    return {.type = reply, .da1 = 0, .payload = plat::dumpJson(rec)};
}

std::vector<Message> BetsPart::field(int32_t race) {
    const int64_t a = anchor(), t = core_.now();
    std::vector<Message> out;
    if (!Known(race, a, t)) return out;
    // Until the field forms four runners are listed, then ten; the first four keep their owner
    // names and the rest are named AI.
    const bool formed = stage(Start(race, a), t) >= 1;
    const int n = formed ? kField : kSigned;
    for (int slot = 0; slot < n; ++slot) {
        plat::Json r = {{"h_name", Runner(race, slot)},
                        {"h_r", slot % 4},
                        {"h_sex", slot % 3},
                        {"h_a", 36 + slot * 6},
                        {"c_name", formed && slot >= kSigned ? "AI " + std::to_string(slot)
                                                             : "Owner " + std::to_string(slot)},
                        {"j_no", slot + 1},
                        {"sign", n}};
        out.push_back(
            {.type = C::ZRS_MATCH_INFO, .data = uint16_t(slot), .da1 = race, .payload = plat::dumpJson(r)});
    }
    return out;
}

bool BetsPart::runners(int32_t race, std::vector<Message>& out) {
    auto rows = field(race);
    // field comes back empty just for an unknown race, so false here leaves out untouched.
    if (rows.empty()) return false;
    for (auto& m : clocked(std::move(rows))) out.push_back(std::move(m));
    return true;
}

// A bet race has a bet record (kind 1) only.
bool BetsPart::result(uint16_t reply, int type, int32_t race, std::vector<Message>& out) {
    // A known race that is not over returns true as well, with kNotOver in its reply.
    if (type != 1 || !Known(race, anchor(), core_.now())) return false;
    for (auto& m : clocked({record(reply, race)})) out.push_back(std::move(m));
    return true;
}

void BetsPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_BET_LIST, [this](const Message&, int) {
        // Asking for numbers above 0 gives the whole list; the check below passes its da1 instead
        // and gets only the races after it.
        return Reply::of(clocked(
            {{.type = C::ZRS_BET_LIST, .payload = plat::dumpJson(plat::Json{{"bet_list", betRaces(0)}})}}));
    });
    srv.onMessage(C::ZRC_BET_CHECK, [this](const Message& m, int) {
        return Reply::of(clocked({{.type = C::ZRS_BET_CHECK,
                                   .payload = plat::dumpJson(plat::Json{{"bet_list", betRaces(m.da1)}})}}));
    });
    srv.onMessage(C::ZRC_BET_INFO, [this](const Message& m, int) { return Reply::of(clocked(info(m.da1))); });
    for (int type : {C::ZRC_BET_WIN, C::ZRC_BET_QIN, C::ZRC_BET_QIN_ALL})
        srv.onMessage(uint16_t(type), [this](const Message& m, int) {
            return Reply::of(clocked({place(m.type, m.da1, m.payload)}));
        });
    srv.onMessage(C::ZRC_BET_CLEAR,
                  [this](const Message& m, int) { return Reply::of(clocked({clear(m.da1)})); });
}

}  // namespace zrtools
