// The world's group battle (see StableWorld.h): the battle entry of 131, the
// standing, the sign-up list and its switches, and the three lists.
#include <chrono>
#include <cstdio>
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

constexpr int64_t kLength = 2 * 86400;
constexpr int32_t kMaxMem = 5;
constexpr int32_t kNotMember = 4;  // a switch for someone not in the list

// "yyyy-mm-dd hh:mm:ss" of an epoch second at UTC+8.
std::string Stamp(int64_t sec) {
    using namespace std::chrono;
    const sys_seconds t{seconds{sec + 8 * 3600}};
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss hms{t - day};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02lld:%02lld:%02lld", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), (long long)hms.hours().count(),
                  (long long)hms.minutes().count(), (long long)hms.seconds().count());
    return buf;
}

std::string Escape_Slashes(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '/') out += '\\';
        out += c;
    }
    return out;
}

// The prize table as the battle carries it: every quote escaped, a "\n" between ranges.
std::string Reward_Text() {
    const std::string a = plat::dumpJson(plat::Json{
        {"n1", 1}, {"n2", 1}, {"item", {{{"item_no", 1001}, {"cnt", 1}}, {{"item_no", 9002}, {"cnt", 3}}}}});
    const std::string b =
        plat::dumpJson(plat::Json{{"n1", 2}, {"n2", 10}, {"item", {{{"item_no", 2001}, {"cnt", 2}}}}});
    std::string text = "{\"reward\":[" + a + ",\\n" + b + "]}";
    std::string out;
    for (char c : text) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

std::string StableWorld::groupBattleWorld() {
    auto w = plat::parseJson(defaultWorld());
    (*w)["char"]["g_pos"] = 1;
    (*w)["char"]["group_name"] = "Blue Riders";
    return w->dump(2) + "\n";
}

void StableWorld::setGroupBattleStart(int64_t iStart) {
    std::lock_guard lk(mu_);
    gbStart_ = iStart;
}

plat::Json StableWorld::groupBattle() const {
    const int64_t t = now();
    std::lock_guard lk(mu_);
    const int64_t start = t + gbStart_, end = start + kLength;
    return {{"type", 3},
            {"name", "Group Battle"},
            {"title", ""},
            {"start_at", Stamp(start)},
            {"end_at", Stamp(end)},
            {"icon", Escape_Slashes(bannerUrl_)},
            {"desc", "Groups race from {0}:00 to {1}:59.\\nEvery win counts for the group."},
            {"start_sec", start},
            {"end_sec", end},
            {"start_hour", 20},
            {"end_hour", 22},
            {"max_mem", kMaxMem},
            {"spec_no", 1},
            {"reward", Reward_Text()}};
}

plat::Json& StableWorld::gbMembers() {
    if (!gbMembers_.empty()) return gbMembers_;
    const int64_t t = now();
    const int32_t me = static_cast<int32_t>(rec_.player.value("char_id", int64_t(0)));
    auto add = [&](int32_t id, const char* name, int32_t pos, int32_t sign, int64_t ago) {
        gbMembers_.push_back({{"char_id", id},
                              {"name", name},
                              {"level", 20 + pos},
                              {"sum_bo", 100 * pos},
                              {"g_pos", pos},
                              {"ba3_sign", sign},
                              {"fb", ""},
                              {"pa_shirt", pos},
                              {"updated", t - ago}});
    };
    add(7103, "Cleo", 3, 0, 90000);  // first: the one still to sign up
    add(me, rec_.player.value("name", std::string("Rider")).c_str(), 1, 1, 30);
    add(7101, "Ada", 2, 1, 600);
    add(7102, "Bram", 3, 1, 7200);
    return gbMembers_;
}

bool StableWorld::pushGroupSelect(int32_t charId) {
    uint16_t was = 0;
    {
        std::lock_guard lk(mu_);
        bool found = false;
        for (auto& m : gbMembers())
            if (m.value("char_id", 0) == charId) {
                was = uint16_t(m.value("ba3_sign", 0));
                m["ba3_sign"] = was ? 0 : 1;
                found = true;
            }
        if (!found) return false;
    }
    return push(143, charId, "", was);
}

void StableWorld::attachGroupBattle(GameServer& srv) {
    srv.onMessage(133, [](const Message&, int) {
        const plat::Json s = {{"rank", 4},    {"ba", 820},    {"ba_race", 31},
                              {"ba_win1", 5}, {"ba_win2", 4}, {"ba_win3", 2}};
        return Reply::of({{.type = 134, .payload = plat::dumpJson(s)}});
    });
    srv.onMessage(139, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        return Reply::of({{.type = 140, .payload = plat::dumpJson(plat::Json{{"gb_mlist", gbMembers()}})}});
    });
    srv.onMessage(141, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        for (auto& e : gbMembers())
            if (e.value("char_id", 0) == m.da1) {
                e["ba3_sign"] = m.data == 0 ? 1 : 0;
                return Reply::of({{.type = 142, .data = m.data, .da1 = 0}});
            }
        return Reply::of({{.type = 142, .data = m.data, .da1 = kNotMember}});
    });
    srv.onMessage(135, [](const Message&, int) {
        plat::Json rows = plat::Json::array();
        const char* names[] = {"Red Comets", "Blue Riders", "Night Owls", "Iron Hooves"};
        for (int i = 0; i < 4; ++i)
            rows.push_back({{"g_id", 301 + i},
                            {"group_name", names[i]},
                            {"icon", 3 + i},
                            {"ba", 900 - 50 * i},
                            {"ba_win1", 6 - i},
                            {"ba_win2", 4},
                            {"ba_win3", 2 + i},
                            {"ba_race", 30 + i}});
        return Reply::of({{.type = 136, .payload = plat::dumpJson(plat::Json{{"gb_rank", rows}})}});
    });
    srv.onMessage(137, [](const Message&, int) {
        const plat::Json rows = {{{"char_id", 7201},
                                  {"name", "Spring Cup"},
                                  {"icon", 7},
                                  {"created_at", "2026-04-05 21:30:00"},
                                  {"group_name", "Red Comets"},
                                  {"ba", 1200},
                                  {"win1", 9},
                                  {"win2", 5},
                                  {"win3", 3},
                                  {"race", 40}},
                                 {{"char_id", 7202},
                                  {"name", "Winter Cup"},
                                  {"icon", 12},
                                  {"created_at", "2025-12-20 20:05:00"},
                                  {"group_name", "Night Owls"},
                                  {"ba", 980},
                                  {"win1", 7},
                                  {"win2", 6},
                                  {"win3", 1},
                                  {"race", 36}}};
        return Reply::of({{.type = 138, .payload = plat::dumpJson(plat::Json{{"gb_record", rows}})}});
    });
    srv.onMessage(144, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        plat::Json rows = plat::Json::array();
        int32_t score = 300;
        for (const auto& e : gbMembers()) {
            rows.push_back({{"name", e.value("name", "")},
                            {"level", e.value("level", 0)},
                            {"ba3", score},
                            {"fb", ""},
                            {"pa_shirt", e.value("pa_shirt", 0)}});
            score -= 70;
        }
        return Reply::of({{.type = 145, .payload = plat::dumpJson(plat::Json{{"gb_result", rows}})}});
    });
}

}  // namespace zrtools
