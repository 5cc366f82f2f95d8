/*
 * Answers the client's group battle requests from canned tables plus a little live state: a
 * sign-up list built on first use and an optional start offset. attach registers one handler per
 * request; the list, select and result handlers share the same four member rows, so a sign-up
 * switched by one shows in the next list. Those rows and the offset are guarded by mu_, while
 * standing, ranking and past battles are constant and need no lock. pushGroupSelect makes the same
 * kind of switch from the server's side and tells the client with an unrequested message.
 */
#include "tools/server/GroupBattlePart.h"

#include <string>
#include <utility>

namespace zrtools {

namespace {

namespace C = Common;

// In seconds, like the world's clock: 172800, which is two days.
constexpr int64_t kLength = 2 * 86400;
constexpr int32_t kMaxMem = 5;
constexpr int64_t kStart = 3600;  // the start's lead without setGroupBattleStart or gb_start

// The prize table as the battle carries it: every quote escaped, a "\n" between ranges.
std::string Reward_Text() {
    // One range holds ranks n1 to n2 inclusive: the first covers rank 1 alone with two prizes, the
    // second ranks 2 to 10 with one.
    const std::string a = plat::dumpJson(plat::Json{
        {"n1", 1}, {"n2", 1}, {"item", {{{"item_no", 1001}, {"cnt", 1}}, {{"item_no", 9002}, {"cnt", 3}}}}});
    const std::string b =
        plat::dumpJson(plat::Json{{"n1", 2}, {"n2", 10}, {"item", {{{"item_no", 2001}, {"cnt", 2}}}}});
    std::string text = "{\"reward\":[" + a + ",\\n" + b + "]}";
    std::string out;
    // Only quotes gain a backslash, so {"n1":1} turns into {\"n1\":1}. Backslashes already in the
    // text pass unchanged, which keeps the two-character separator between the ranges as it was
    // written.
    for (char c : text) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out;
}

plat::Json Standing() {
    return {{"rank", 4}, {"ba", 820}, {"ba_race", 31}, {"ba_win1", 5}, {"ba_win2", 4}, {"ba_win3", 2}};
}

// The rows come out already ranked: ba falls by 50 per row (900, 850, 800, 750) and ba_win1 from 6
// to 3, while the ids run from 301 to 304. A changed formula should keep ba descending if the rows
// are to stay in order.
plat::Json Groups() {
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
    return rows;
}

plat::Json Records() {
    return {{{"char_id", 7201},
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
}

}  // namespace

// Stores an offset, not a moment: groupBattle() adds it to the clock each time it builds the
// entry. Zero means a battle starting right now and a negative value one already under way; both
// differ from unset, which falls back to the setting.
void GroupBattlePart::setGroupBattleStart(int64_t iStart) {
    std::lock_guard lk(mu_);
    start_ = iStart;
}

// Both ends derive from a single reading of the clock, so they cannot drift apart. At second 1000
// with the default lead, the start is 1000 + 3600 = 4600 and the end 4600 + 172800 = 177400. The
// local date texts are made from the same two numbers.
plat::Json GroupBattlePart::groupBattle() const {
    const int64_t t = core_.now();
    const std::string icon = core_.banner();
    int64_t start = t + core_.setting("gb_start", kStart);
    {
        std::lock_guard lk(mu_);
        // An explicit offset wins over the gb_start setting, even when it is zero.
        if (start_) start = t + *start_;
    }
    const int64_t end = start + kLength;
    return {{"type", 3},
            {"name", "Group Battle"},
            {"title", ""},
            {"start_at", WorldCore::localDate(start)},
            {"end_at", WorldCore::localDate(end)},
            {"icon", WorldCore::escapeSlashes(icon)},
            {"desc", "Groups race from {0}:00 to {1}:59.\\nEvery win counts for the group."},
            {"start_sec", start},
            {"end_sec", end},
            {"start_hour", 20},
            {"end_hour", 22},
            {"max_mem", kMaxMem},
            {"spec_no", 1},
            {"reward", Reward_Text()}};
}

// Fills the list on the first call and returns the same rows afterwards, so switched sign-ups
// last. The player's id and name and the "updated" times are therefore frozen at that first call.
// The caller must hold mu_ for as long as it uses the returned reference.
plat::Json& GroupBattlePart::members() {
    if (!members_.empty()) return members_;
    const int64_t t = core_.now();
    // The two values are copied out of the record, with 0 and "Rider" standing in for absent keys.
    const auto [me, name] = core_.with([](Record& r) {
        return std::pair(static_cast<int32_t>(r.player.value("char_id", int64_t(0))),
                         r.player.value("name", std::string("Rider")));
    });
    auto add = [&](int32_t id, const std::string& who, int32_t pos, int32_t sign, int64_t ago) {
        members_.push_back({{"char_id", id},
                            {"name", who},
                            {"level", 20 + pos},
                            {"sum_bo", 100 * pos},
                            {"g_pos", pos},
                            {"ba3_sign", sign},
                            {"fb", ""},
                            {"pa_shirt", pos},
                            {"updated", t - ago}});
    };
    add(7103, "Cleo", 3, 0, 90000);  // first: the one still to sign up
    add(me, name, 1, 1, 30);
    add(7101, "Ada", 2, 1, 600);
    add(7102, "Bram", 3, 1, 7200);
    return members_;
}

// Flips the stored flag and pushes its previous value, the same meaning data has in the client's
// own request: a member at 0 becomes 1 and the push carries 0. An unknown id returns false with
// nothing pushed. Otherwise the result is that of the push, and the switch stays even if the push
// fails.
bool GroupBattlePart::pushGroupSelect(int32_t charId) {
    uint16_t was = 0;
    {
        std::lock_guard lk(mu_);
        bool found = false;
        for (auto& m : members())
            if (m.value("char_id", 0) == charId) {
                was = uint16_t(m.value("ba3_sign", 0));
                m["ba3_sign"] = was ? 0 : 1;
                found = true;
            }
        if (!found) return false;
    }
    // Sent after the block above has released mu_, so the lock is not held during the push.
    return core_.push(C::ZRI_GROUP_BATTLE_SELECT, charId, "", was);
}

// The handlers capture this, so the part must outlive their registration on the server.
void GroupBattlePart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_GROUP_BATTLE_LIST, [this](const Message&, int) {
        return Reply::of({{.type = C::ZRS_GROUP_BATTLE_LIST,
                           .payload = plat::dumpJson(plat::Json{{"gb_list", {groupBattle()}}})}});
    });
    srv.onMessage(C::ZRC_GROUP_BATTLE_LOC, [](const Message&, int) {
        return Reply::of({{.type = C::ZRS_GROUP_BATTLE_LOC, .payload = plat::dumpJson(Standing())}});
    });
    srv.onMessage(C::ZRC_GROUP_BATTLE_MEMBER, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        return Reply::of({{.type = C::ZRS_GROUP_BATTLE_MEMBER,
                           .payload = plat::dumpJson(plat::Json{{"gb_mlist", members()}})}});
    });
    srv.onMessage(C::ZRC_GROUP_BATTLE_SELECT, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        for (auto& e : members())
            if (e.value("char_id", 0) == m.da1) {
                // The new flag comes from the request, not from the stored one: data 0 signs the
                // member up, other values sign off. Repeating a request therefore changes nothing,
                // where pushGroupSelect would flip back.
                e["ba3_sign"] = m.data == 0 ? 1 : 0;
                return Reply::of({{.type = C::ZRS_GROUP_BATTLE_SELECT, .data = m.data, .da1 = 0}});
            }
        return Reply::of({{.type = C::ZRS_GROUP_BATTLE_SELECT, .data = m.data, .da1 = kNotMember}});
    });
    srv.onMessage(C::ZRC_GROUP_BATTLE_RANK, [](const Message&, int) {
        return Reply::of({{.type = C::ZRS_GROUP_BATTLE_RANK,
                           .payload = plat::dumpJson(plat::Json{{"gb_rank", Groups()}})}});
    });
    srv.onMessage(C::ZRC_GROUP_BATTLE_RECORD, [](const Message&, int) {
        return Reply::of({{.type = C::ZRS_GROUP_BATTLE_RECORD,
                           .payload = plat::dumpJson(plat::Json{{"gb_record", Records()}})}});
    });
    srv.onMessage(C::ZRC_GROUP_BATTLE_RESULT, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        plat::Json rows = plat::Json::array();
        // Scores follow list order, 70 apart: 300, 230, 160 and 90 for the four members.
        int32_t score = 300;
        for (const auto& e : members()) {
            rows.push_back({{"name", e.value("name", "")},
                            {"level", e.value("level", 0)},
                            {"ba3", score},
                            {"fb", ""},
                            {"pa_shirt", e.value("pa_shirt", 0)}});
            score -= 70;
        }
        return Reply::of({{.type = C::ZRS_GROUP_BATTLE_RESULT,
                           .payload = plat::dumpJson(plat::Json{{"gb_result", rows}})}});
    });
}

}  // namespace zrtools
