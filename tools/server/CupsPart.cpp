/*
 * Runs the cup and derby races on the world's clock and keeps the player's stakes on derby
 * runners. Cup_Race() turns a race number into its type and its start relative to the anchor; the
 * lists, the fields and the stakes all go through it, so they agree on which races exist. Stakes
 * are paid in "wpoint" and kept by race and runner under mu_, which is taken before core_.with. No
 * race state is stored: it follows from comparing the start with the current second.
 */
#include "tools/server/CupsPart.h"

#include <string>
#include <utility>

namespace zrtools {

namespace {

namespace C = Common;

constexpr int32_t kSmall = 4000, kLarge = 4100, kDerby = 4200;
constexpr int kSmalls = 4, kLarges = 3, kStages = 5;
constexpr int kCrai = 900;    // the field forms this long before the start
constexpr int kFinish = 420;  // a race is over this long after its start
// Also the limit for a runner's number: stake() refuses 12 and above before it uses the number as
// an index.
constexpr int kField = 12;
constexpr int kDerbyType = 5;
constexpr int kFinalStage = 99;
constexpr int32_t kDerbyName = 1329;    // the derby's name in the message table
constexpr int64_t kShownAt = 8 * 3600;  // race times are shown at UTC+8
constexpr int32_t kUnknown = 5;
constexpr int32_t kStarted = 226;
constexpr int32_t kNoWPoint = 415;
constexpr int32_t kRaceCap = 460;
constexpr int32_t kRunnerCap = 461;
// Seconds from the anchor: the first heat started an hour before it and is long over, the second
// starts 600 s after it, so its field has formed by then.
constexpr int64_t kDerbyStart[kStages] = {-3600, 600, 2400, 4200, 7200};
constexpr int kStageIndex[kStages] = {1, 2, 3, 4, kFinalStage};

struct Race {
    int type = 0;
    int spIndex = 0;
    int spRace = 0;
    int64_t offset = 0;  // start relative to the anchor
    const char* name = "";
};

// Fills r and returns true for a known race; otherwise r is left untouched.
bool Cup_Race(int32_t race, Race& r) {
    if (race >= kSmall && race < kSmall + kSmalls) {
        // Race 4000 starts at -900 and is over at the anchor; race 4001 starts at 900, so its
        // field forms exactly then; the others follow every 1800 s.
        r = {3, 0, 1, int64_t(race - kSmall - 1) * 1800 + 900, "Small Cup"};
        return true;
    }
    if (race >= kLarge && race < kLarge + kLarges) {
        // The same pattern an hour apart: -1800, 1800 and 5400 for races 4100 to 4102.
        r = {4, race - kLarge + 1, 2, int64_t(race - kLarge - 1) * 3600 + 1800, "Grand Cup"};
        return true;
    }
    // Derby races count from 1, so 4200 itself is no race and 4201 to 4205 are.
    if (race > kDerby && race <= kDerby + kStages) {
        const int s = race - kDerby - 1;
        // spRace goes 5, 6, 7, 8 for the heats, and the final shares the 8 of the last heat.
        r = {kDerbyType, kStageIndex[s], 5 + (s < 4 ? s : 3), kDerbyStart[s],
             s < 4 ? "Derby Heat" : "Derby Final"};
        return true;
    }
    return false;
}

// The compact race object of a cup or derby race at second t.
plat::Json Object(int32_t race, int64_t anchor, int64_t t) {
    Race r;
    // The result is not looked at, so callers must pass a known race; for another one the defaults
    // of Race would be sent.
    Cup_Race(race, r);
    const int64_t start = anchor + r.offset;
    // Used for the shown hour and minute only, while "se" keeps the unshifted start. A start at
    // 17:30 UTC gives hour 25 % 24 = 1 and minute 30.
    const int64_t local = start + kShownAt;
    const bool formed = start - kCrai <= t;
    // As the clock moves on, "a" turns true 900 s before the start, "s" at the start and "f" 420 s
    // after it. Until the field forms "up" is race % 7, for race 4001 that is 4, then 12.
    return {{"t", r.type},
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
}

// The second item's count is a tenth of the first, cut to a whole number: 300 gives 300 and 30.
plat::Json Prize(int first) {
    return plat::Json::array({{{"i", 104}, {"c", first}}, {{"i", 106}, {"c", first / 10}}});
}

plat::Json Winners() {
    return plat::Json::array({{{"id", 1},
                               {"sp_race", kDerbyName},
                               {"created_at", "2026-03-07 20:00:00"},
                               {"horse_name", "Derby Star"},
                               {"name", "Owner 1"},
                               {"skin", 2},
                               {"map_no", 1},
                               {"way_no", 5},
                               {"re_time", 123450}},
                              {{"id", 2},
                               {"sp_race", kDerbyName},
                               {"created_at", "2026-02-07 20:00:00"},
                               {"horse_name", "Blue Moon"},
                               {"name", "Owner 2"},
                               {"skin", 3},
                               {"map_no", 2},
                               {"way_no", 1},
                               {"re_time", 121010}}});
}

}  // namespace

bool CupsPart::runners(int32_t race, std::vector<Message>& out) {
    Race r;
    // For a race that is neither cup nor derby nothing is added to out.
    if (!Cup_Race(race, r)) return false;
    for (int slot = 0; slot < kField; ++slot) {
        // The number in the name comes from the race's last two digits and the slot: race 4102,
        // slot 3 gives 2 * 10 + 3 = 23.
        plat::Json j = {{"h_name", "Cup runner " + std::to_string(race % 100 * 10 + slot)},
                        {"h_r", slot % 4},
                        {"h_sex", slot % 3},
                        {"h_a", 36 + slot * 6},
                        {"c_name", "Owner " + std::to_string(slot)},
                        {"j_no", slot + 1},
                        {"sign", kField}};
        out.push_back(
            {.type = C::ZRS_MATCH_INFO, .data = uint16_t(slot), .da1 = race, .payload = plat::dumpJson(j)});
    }
    return true;
}

// The reply carries the totals, taken or not.
Message CupsPart::stake(int32_t race, uint16_t runner) {
    const int64_t start = core_.anchor(), t = core_.now();
    const int64_t bet = core_.setting("der_bet", 10), raceCap = core_.setting("der_betlimit", 100),
                  runnerCap = core_.setting("der_beteach", 50);
    Race r;
    int32_t code = 0;
    if (!Cup_Race(race, r) || r.type != kDerbyType || runner >= kField)
        code = kUnknown;
    else if (start + r.offset <= t)
        code = kStarted;
    std::lock_guard lk(mu_);
    int32_t total = 0;
    if (!code)
        for (int32_t v : stakes_[race]) total += v;
    // The stakes are read and raised inside this call with mu_ still held, so two requests cannot
    // both pass a cap on the same old total.
    const std::string totals = core_.with([&](Record& rec) {
        const int64_t have = Record::decimal(rec.player, "wpoint");
        if (!code && have < bet) code = kNoWPoint;
        // Compares what is already staked: with the defaults ten stakes of 10 reach 100 and the
        // eleventh is refused. The runner's cap of 50 likewise allows five.
        if (!code && total >= raceCap) code = kRaceCap;
        if (!code && stakes_[race][runner] >= runnerCap) code = kRunnerCap;
        if (!code) {
            stakes_[race][runner] += int32_t(bet);
            rec.player["wpoint"] = have - bet;
        }
        return rec.totalsText();
    });
    return {.type = C::ZRS_DERBY_BET_WIN, .da1 = code, .payload = totals};
}

Message CupsPart::clear(int32_t race) {
    const int64_t start = core_.anchor(), t = core_.now();
    Race r;
    int32_t code = 0;
    if (!Cup_Race(race, r) || r.type != kDerbyType)
        code = kUnknown;
    else if (start + r.offset <= t)
        code = kStarted;
    int64_t back = 0;
    std::lock_guard lk(mu_);
    // Empties each runner's stake while adding it up, so a second clear pays nothing back: stakes
    // of 30 and 20 return 50 once. After a refusal back stays 0.
    if (!code)
        for (auto& v : stakes_[race]) back += std::exchange(v, 0);
    const std::string totals = core_.with([&](Record& rec) {
        // Runs for a refusal too, where adding 0 leaves the amount as it was.
        rec.player["wpoint"] = Record::decimal(rec.player, "wpoint") + back;
        return rec.totalsText();
    });
    return {.type = C::ZRS_DERBY_BET_CLEAR, .da1 = code, .payload = totals};
}

void CupsPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_CUP_LIST, [this](const Message&, int) {
        // Read once for the whole list, so the flags of all races belong to the same second.
        const int64_t a = core_.anchor(), t = core_.now();
        plat::Json list = plat::Json::array();
        for (int32_t k = 0; k < kSmalls; ++k) list.push_back(Object(kSmall + k, a, t));
        for (int32_t k = 0; k < kLarges; ++k) list.push_back(Object(kLarge + k, a, t));
        return Reply::of(
            {{.type = C::ZRS_CUP_LIST, .payload = plat::dumpJson(plat::Json{{"cup_list", list}})}});
    });
    srv.onMessage(C::ZRC_DERBY_LIST, [this](const Message&, int) {
        const int64_t a = core_.anchor(), t = core_.now();
        plat::Json list = plat::Json::array();
        // Starts at 1 because kDerby itself is not a race.
        for (int32_t s = 1; s <= kStages; ++s) list.push_back(Object(kDerby + s, a, t));
        return Reply::of(
            {{.type = C::ZRS_DERBY_LIST, .payload = plat::dumpJson(plat::Json{{"derby_list", list}})}});
    });
    srv.onMessage(C::ZRC_DERBY_BET_DATA, [this](const Message& m, int) {
        // Held until the reply is built, so "total" matches the listed stakes; these stand in
        // runner order.
        std::lock_guard lk(mu_);
        const auto& st = stakes_[m.da1];
        plat::Json win = plat::Json::array();
        int32_t total = 0;
        for (int32_t v : st) {
            win.push_back(v);
            total += v;
        }
        return Reply::of(
            {{.type = C::ZRS_DERBY_BET_DATA,
              .payload = plat::dumpJson(plat::Json{{"race_no", m.da1}, {"win", win}, {"total", total}})}});
    });
    srv.onMessage(C::ZRC_DERBY_BET_WIN,
                  [this](const Message& m, int) { return Reply::of({stake(m.da1, m.data)}); });
    srv.onMessage(C::ZRC_DERBY_BET_CLEAR,
                  [this](const Message& m, int) { return Reply::of({clear(m.da1)}); });
    // The winners are fixed, so the handler needs neither the clock nor the record.
    srv.onMessage(C::ZRC_DERBY_RECORD, [](const Message&, int) {
        return Reply::of({{.type = C::ZRS_DERBY_RECORD,
                           .payload = plat::dumpJson(plat::Json{{"derby_record", Winners()}})}});
    });
    srv.onMessage(C::ZRC_DERBY_REWARD, [](const Message& m, int) {
        // The final pays ten times a heat: its first prize is 3000 and 300 where a heat gives 300
        // and 30, and "pa" is 200 instead of 20.
        const int scale = m.data == kFinalStage ? 10 : 1;
        plat::Json t = {{"p1", Prize(300 * scale)},
                        {"p2", Prize(200 * scale)},
                        {"p3", Prize(100 * scale)},
                        {"pa", plat::Json::array({{{"i", 104}, {"c", 20 * scale}}})}};
        return Reply::of(
            {{.type = C::ZRS_DERBY_REWARD, .data = m.data, .da1 = 0, .payload = plat::dumpJson(t)}});
    });
}

}  // namespace zrtools
