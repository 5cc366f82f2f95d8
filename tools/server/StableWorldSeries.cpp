// The world's race series, battles and the battle banner (see StableWorld.h).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/media/Texture.h"
#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// Answers requests about two race series and their battles, and reports how the series races move
// on. A race's state is worked out from its start time and the clock; what is stored, in
// seriesStage_ under mu_, is the last stage noted for it. seriesClock compares the two and returns
// the messages for the stages passed, and the list handlers send those ahead of the full list.
// attachWeb has to run before a battle request if the battle's icon is to carry the banner
// address.
constexpr int kSeriesRaces = 5;
constexpr int kSeriesStep = 1800;  // seconds between two races of a series
constexpr int kCrai = 65;          // the field forms this long before the start
constexpr int kFinish = 420;       // a race is over this long after its start
constexpr int kField = 12;
constexpr int32_t kCrownSp = 3101;
// Indexed by the race's position in the series, so it needs at least kSeriesRaces rows.
constexpr int kWays[][2] = {{2, 1}, {2, 4}, {3, 4}, {4, 2}, {3, 8}};

// Tests the latest threshold first, because a finished race also meets the earlier ones. The
// bounds are inclusive: a start of 1000 gives 0 at 934, 1 at 935, 2 at 1000 and 3 at 1420.
int Stage(int64_t start, int64_t t) {
    if (start + kFinish <= t) return 3;
    if (start <= t) return 2;
    if (start - kCrai <= t) return 1;
    return 0;
}

// "yyyy-mm-dd hh:mm:ss" of an epoch second at UTC+8.
std::string Date_Text(int64_t sec) {
    const int64_t local = sec + 8 * 3600;
    // Division and remainder truncate towards zero, so this split needs a local time that is not
    // before 1970.
    int64_t days = local / 86400;
    const int64_t rest = local % 86400;
    // Civil date from days since 1970-01-01.
    days += 719468;
    // Day 0 is now 0000-03-01, and an era is the 400-year cycle of 146097 days. Epoch second 0
    // gives day 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, which ends as 1970-01-01
    // 08:00:00.
    const int64_t era = days / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // Years are counted from March so that the leap day falls last; January and February therefore
    // belong to the next calendar year.
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", (long long)y, (long long)m,
                  (long long)d, (long long)(rest / 3600), (long long)(rest / 60 % 60),
                  (long long)(rest % 60));
    return buf;
}

// A small picture: 8 x 4 pixels of two colours.
std::string Banner_Png() {
    plat::Texture t(8, 4);
    std::vector<plat::Color> px;
    // The loop bound must stay width times height. The colour depends on the column alone, so the
    // picture splits into a left and a right half.
    for (int i = 0; i < 32; ++i)
        px.push_back(i % 8 < 4 ? plat::Color{1, 0.8f, 0, 1} : plat::Color{0.2f, 0.1f, 0.6f, 1});
    t.SetPixels(px);
    t.Apply(false);
    const auto bytes = t.EncodeToPNG();
    // PNG data contains zero bytes; building the string from a range keeps them, where a C string
    // would stop at the first.
    return std::string(bytes.begin(), bytes.end());
}

std::string Escape_Slashes(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '/') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

plat::Json StableWorld::seriesRaces(bool bHonor) const {
    const int64_t t = now();
    std::lock_guard lk(mu_);
    // Without an anchor the series hangs on the current time, so the stages stay 3, 3, 0, 0, 0 on
    // every call and no race moves on.
    const int64_t anchor = anchor_ != 0 ? anchor_ : t;
    plat::Json out = plat::Json::array();
    for (int k = 0; k < kSeriesRaces; ++k) {
        const int32_t race = (bHonor ? kHonorRace : kCrownRace) + k;
        // The starts lie at -3000, -1200, +600, +2400 and +4200 seconds from the anchor, so at the
        // anchor two races are over and three are still to come.
        const int64_t start = anchor + int64_t(k - 2) * kSeriesStep + 600;
        const int stage = Stage(start, t);
        const int64_t local = start + 8 * 3600;
        // The flags build on each other: "f" implies "s", and "s" implies "a". seriesClock reads
        // "no" and "se" back from these rows, so both keys must stay.
        out.push_back({{"t", bHonor ? 2 : 6},
                       {"no", race},
                       {"sp", bHonor ? 4 * k : kCrownSp},
                       {"s", stage >= 2},
                       {"f", stage >= 3},
                       {"a", stage >= 1},
                       {"m", kWays[k][0]},
                       {"w", kWays[k][1]},
                       {"up", stage >= 1 ? kField : 3 + k},
                       {"ma", kField},
                       {"c", k % 2},
                       {"fe", 2000 + 500 * k},
                       {"we", k == 3 ? 1 : 0},
                       {"h", (local / 3600) % 24},
                       {"mi", (local / 60) % 60},
                       {"se", start}});
    }
    return out;
}

std::vector<Message> StableWorld::seriesClock(bool bHonor) {
    // seriesRaces takes mu_ itself, so it runs before the lock below.
    const plat::Json races = seriesRaces(bHonor);
    const int64_t t = now();
    std::lock_guard lk(mu_);
    std::vector<Message> out;
    for (const auto& r : races) {
        const int32_t race = r.value("no", 0);
        const int stage = Stage(r.value("se", int64_t(0)), t);
        // Both series share this map, so their race numbers must not overlap.
        auto [it, fresh] = seriesStage_.emplace(race, stage);
        if (fresh) continue;  // the list itself carries the race's state
        // Stages skipped between two calls are all reported in order: a stored 0 and a current 3
        // give 516, 517 and 518.
        for (int s = it->second + 1; s <= stage; ++s) {
            if (s == 1) out.push_back({.type = 516, .data = uint16_t(kField), .da1 = race});
            if (s == 2) out.push_back({.type = 517, .da1 = race});
            if (s == 3) out.push_back({.type = 518, .da1 = race});
        }
        // The stored stage never falls, so a clock set back does not repeat messages already
        // returned.
        it->second = std::max(it->second, stage);
    }
    return out;
}

int StableWorld::seriesRequests(uint16_t type) const {
    std::lock_guard lk(mu_);
    auto it = seriesCount_.find(type);
    // Looks up with find because operator[] would insert an entry and is not allowed in a const
    // method.
    return it == seriesCount_.end() ? 0 : it->second;
}

void StableWorld::attachWeb(HttpStub& web) {
    web.route(kBannerPath, {.body = Banner_Png(), .contentType = "image/png"});
    std::lock_guard lk(mu_);
    bannerUrl_ = web.url(kBannerPath);
    attachStandingsWeb(web);
}

void StableWorld::attachSeries(GameServer& srv) {
    auto count = [this](uint16_t type) {
        std::lock_guard lk(mu_);
        ++seriesCount_[type];
    };
    // The handlers capture this, so the world must outlive their use by the server. count releases
    // mu_ before seriesClock takes it.
    for (bool honor : {false, true})
        srv.onMessage(honor ? 837 : 861, [this, honor, count](const Message& m, int) {
            count(m.type);
            auto out = seriesClock(honor);
            const char* key = honor ? "honor_list" : "crown_list";
            // The list is built after the clock has run, so it is at least as recent as the pushes
            // before it.
            out.push_back({.type = uint16_t(honor ? 838 : 862),
                           .payload = plat::dumpJson(plat::Json{{key, seriesRaces(honor)}})});
            return Reply::of(std::move(out));
        });
    srv.onMessage(121, [this, count](const Message& m, int) {
        count(m.type);
        const int64_t t = now();
        std::string icon;
        {
            std::lock_guard lk(mu_);
            icon = Escape_Slashes(bannerUrl_);
        }
        // The window moves with the clock, from one day back to six days ahead, so the battle is
        // under way at each request.
        const int64_t start = t - 86400, end = t + 6 * 86400;
        const plat::Json reward = {{"reward",
                                    {{{"n1", 1}, {"n2", 1}, {"item", {{{"item_no", 1001}, {"cnt", 1}}}}},
                                     {{"n1", 2}, {"n2", 10}, {"item", {{{"item_no", 2001}, {"cnt", 3}}}}}}}};
        const plat::Json target = {{"target",
                                    {{{"n1", 2000}, {"item", {{{"item_no", 2001}, {"cnt", 1}}}}},
                                     {{"n1", 1000}, {"item", {{{"item_no", 1001}, {"cnt", 1}}}}}}}};
        // "reward" and "target" are JSON dumped to text inside this object, so a reader has to
        // parse them a second time. The "\\n" in "desc" is a backslash and an n, not a line break.
        plat::Json b = {{"type", 1},
                        {"name", "Spring Battle"},
                        {"title", ""},
                        {"start_at", Date_Text(start)},
                        {"end_at", Date_Text(end)},
                        {"icon", icon},
                        {"desc", "Race between {0}:00 and {1}:59 every day.\\nEvery place earns points."},
                        {"start_sec", start},
                        {"end_sec", end},
                        {"start_hour", 0},
                        {"end_hour", 23},
                        {"reward", plat::dumpJson(reward)},
                        {"rew_no", 1},
                        {"target", plat::dumpJson(target)}};
        return Reply::of({{.type = 122, .payload = plat::dumpJson(plat::Json{{"battle_list", {b}}})}});
    });
    srv.onMessage(131, [this, count](const Message& m, int) {
        count(m.type);
        return Reply::of(
            {{.type = 132, .payload = plat::dumpJson(plat::Json{{"gb_list", {groupBattle()}}})}});
    });
    srv.onMessage(865, [this, count](const Message& m, int) {
        count(m.type);
        const plat::Json h = {{"horse_name", "Crown Leader"},
                              {"skin", 2},
                              {"hair", 1},
                              {"tail", 1},
                              {"head", 0},
                              {"leg", 0},
                              {"mask", 0},
                              {"sock", 0},
                              {"nose", 0},
                              {"hoof", 0},
                              {"seat", 0}};
        return Reply::of({{.type = 866, .payload = plat::dumpJson(h)}});
    });
    srv.onMessage(123, [this, count](const Message& m, int) {
        count(m.type);
        const plat::Json s = {{"pt", 1250}, {"rank", 7}, {"race", 12}, {"win1", 3}, {"win2", 2}, {"win3", 1}};
        return Reply::of({{.type = 124, .da1 = m.da1, .payload = plat::dumpJson(s)}});
    });
}

}  // namespace zrtools
