/*
 * Serves two series of five races, crown and honor, plus a battle event with its banner picture
 * and fixed figures. Race times are derived from the core's anchor and the clock on each request,
 * and Stage turns them into progress. A list request first runs seriesClock, which collects stage
 * messages through the shared seriesStage_ under mu_, then appends the list from seriesRaces. The
 * banner travels separately: web publishes it and hands its address to the core, from which the
 * battle list reads it.
 */
#include "tools/server/SeriesPart.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/media/Texture.h"

namespace zrtools {

namespace {

namespace C = Common;

// Also the number of rows needed in kWays and the width of the race number ranges that runners
// accepts.
constexpr int kSeriesRaces = 5;
constexpr int kSeriesStep = 1800;  // seconds between two races of a series
constexpr int kCrai = 65;          // the field forms this long before the start
constexpr int kFinish = 420;       // a race is over this long after its start
constexpr int kField = 12;
constexpr int32_t kCrownSp = 3101;
// One row for each race of a series, sent as "m" and "w"; both series use the same rows.
constexpr int kWays[][2] = {{2, 1}, {2, 4}, {3, 4}, {4, 2}, {3, 8}};

// Tested from the latest stage back, so the first match wins. For a start at 10000: 0 before 9935,
// 1 from 9935, 2 from 10000 and 3 from 10420.
int Stage(int64_t start, int64_t t) {
    if (start + kFinish <= t) return 3;
    if (start <= t) return 2;
    if (start - kCrai <= t) return 1;
    return 0;
}

// A small picture: 8 x 4 pixels of two colours.
std::string Banner_Png() {
    plat::Texture t(8, 4);
    std::vector<plat::Color> px;
    // 32 is 8 x 4, and i % 8 is the column, so the left half gets the first colour and the right
    // half the second.
    for (int i = 0; i < 32; ++i)
        px.push_back(i % 8 < 4 ? plat::Color{1, 0.8f, 0, 1} : plat::Color{0.2f, 0.1f, 0.6f, 1});
    t.SetPixels(px);
    t.Apply(false);
    const auto bytes = t.EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

// The period is built around t, one day back and six ahead, so the event is under way whenever it
// is asked for, and its dates move along with the clock.
plat::Json Battle(int64_t t, const std::string& icon, int64_t type) {
    const int64_t start = t - 86400, end = t + 6 * 86400;
    // This and target are sent as JSON text inside the battle's JSON, hence the separate dumpJson
    // calls; the client has to parse those strings again.
    const plat::Json reward = {{"reward",
                                {{{"n1", 1}, {"n2", 1}, {"item", {{{"item_no", 1001}, {"cnt", 1}}}}},
                                 {{"n1", 2}, {"n2", 10}, {"item", {{{"item_no", 2001}, {"cnt", 3}}}}}}}};
    const plat::Json target = {{"target",
                                {{{"n1", 2000}, {"item", {{{"item_no", 2001}, {"cnt", 1}}}}},
                                 {{"n1", 1000}, {"item", {{{"item_no", 1001}, {"cnt", 1}}}}}}}};
    return {{"type", type},
            {"name", "Spring Battle"},
            {"title", ""},
            {"start_at", WorldCore::localDate(start)},
            {"end_at", WorldCore::localDate(end)},
            {"icon", WorldCore::escapeSlashes(icon)},
            {"desc", "Race between {0}:00 and {1}:59 every day.\\nEvery place earns points."},
            {"start_sec", start},
            {"end_sec", end},
            {"start_hour", 0},
            {"end_hour", 23},
            {"reward", plat::dumpJson(reward)},
            {"rew_no", 1},
            {"target", plat::dumpJson(target)}};
}

plat::Json Leader() {
    return {{"horse_name", "Crown Leader"},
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
}

}  // namespace

plat::Json SeriesPart::seriesRaces(bool bHonor) const {
    const int64_t t = core_.now();
    const int64_t a = core_.anchor();
    // With an anchor of 0 the times are laid around the present moment on each call, so the races
    // keep their stages instead of advancing.
    const int64_t anchor = a != 0 ? a : t;
    plat::Json out = plat::Json::array();
    for (int k = 0; k < kSeriesRaces; ++k) {
        const int32_t race = (bHonor ? kHonorRace : kCrownRace) + k;
        // The starts lie 3000 and 1200 seconds before the anchor, then 600, 2400 and 4200 after
        // it. At the anchor itself two races are therefore over and three have yet to form their
        // field.
        const int64_t start = anchor + int64_t(k - 2) * kSeriesStep + 600;
        const int stage = Stage(start, t);
        // Eight hours are added for the displayed hour and minute only; "se" stays unshifted. A
        // start at 20:30 UTC is shown with "h" 4 and "mi" 30.
        const int64_t local = start + 8 * 3600;
        // The flags build up: stage 1 sets "a", stage 2 adds "s" and stage 3 adds "f". Before the
        // field forms, "up" is a partial entry count of 3 to 7; from stage 1 on it equals the full
        // field.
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

// Takes the stage from "se" and a fresh clock reading, since the list carries flags but no stage
// number. Both series share seriesStage_, and mu_ is held throughout because handlers on different
// threads may get here together.
std::vector<Message> SeriesPart::seriesClock(bool bHonor) {
    const plat::Json races = seriesRaces(bHonor);
    const int64_t t = core_.now();
    std::lock_guard lk(mu_);
    std::vector<Message> out;
    for (const auto& r : races) {
        const int32_t race = r.value("no", 0);
        WorldCore::stagePushes(seriesStage_, race, Stage(r.value("se", int64_t(0)), t), kField, out);
    }
    return out;
}

// Returns false and leaves out untouched when the race belongs to neither series, so a caller can
// tell an unknown race from one of these.
bool SeriesPart::runners(int32_t race, std::vector<Message>& out) {
    const bool bHonor = race >= kHonorRace && race < kHonorRace + kSeriesRaces;
    if (!bHonor && !(race >= kCrownRace && race < kCrownRace + kSeriesRaces)) return false;
    const std::string name = bHonor ? "Honor runner " : "Crown runner ";
    for (int slot = 0; slot < kField; ++slot) {
        // race % 100 * 100 is evaluated from left to right: a race number ending in 02 gives slot
        // 3 the number 204. With 12 slots the names of neighbouring races cannot collide.
        plat::Json j = {{"h_name", name + std::to_string(race % 100 * 100 + slot + 1)},
                        {"h_r", slot % 4},
                        {"h_sex", slot % 3},
                        {"h_a", 36 + slot * 6},
                        {"h_sc", 70 + slot},
                        {"c_name", "Owner " + std::to_string(slot)},
                        {"j_no", slot + 1},
                        {"h_w", 480 + slot},
                        {"c_lv", 10 + slot},
                        {"sign", kField}};
        // The slot in data counts from 0, whereas "j_no" in the payload counts from 1.
        out.push_back(
            {.type = C::ZRS_MATCH_INFO, .data = uint16_t(slot), .da1 = race, .payload = plat::dumpJson(j)});
    }
    return true;
}

void SeriesPart::web(HttpStub& web) {
    web.route(kBannerPath, {.body = Banner_Png(), .contentType = "image/png"});
    // Battle takes its icon from the core, so this has to run before a battle list can carry the
    // picture's address.
    core_.setBanner(web.url(kBannerPath));
}

void SeriesPart::attach(GameServer& srv) {
    for (bool honor : {false, true})
        srv.onMessage(uint16_t(honor ? C::ZRC_HONOR_LIST : C::ZRC_CROWN_LIST),
                      [this, honor](const Message&, int) {
                          // The stage messages go ahead of the list in the same reply. The list is
                          // computed again afterwards, from its own clock reading.
                          auto out = seriesClock(honor);
                          const char* key = honor ? "honor_list" : "crown_list";
                          out.push_back({.type = uint16_t(honor ? C::ZRS_HONOR_LIST : C::ZRS_CROWN_LIST),
                                         .payload = plat::dumpJson(plat::Json{{key, seriesRaces(honor)}})});
                          return Reply::of(std::move(out));
                      });
    srv.onMessage(C::ZRC_BATTLE_LIST, [this](const Message&, int) {
        // Built anew for each request so that the period follows the clock; the type is 1 unless
        // the "battle_type" setting says otherwise.
        const plat::Json battle = Battle(core_.now(), core_.banner(), core_.setting("battle_type", 1));
        const plat::Json list = {{"battle_list", {battle}}};
        return Reply::of({{.type = C::ZRS_BATTLE_LIST, .payload = plat::dumpJson(list)}});
    });
    srv.onMessage(C::ZRC_CROWN_FIRST, [](const Message&, int) {
        return Reply::of({{.type = C::ZRS_CROWN_FIRST, .payload = plat::dumpJson(Leader())}});
    });
    // The figures are the same for any request; da1 is returned so that the client can match the
    // answer to its question.
    srv.onMessage(C::ZRC_BATTLE_CHAR, [](const Message& m, int) {
        const plat::Json s = {{"pt", 1250}, {"rank", 7}, {"race", 12}, {"win1", 3}, {"win2", 2}, {"win3", 1}};
        return Reply::of({{.type = C::ZRS_BATTLE_CHAR, .da1 = m.da1, .payload = plat::dumpJson(s)}});
    });
}

}  // namespace zrtools
