/*
 * Plays the group side of the game over numbered messages: searching and joining groups, founding
 * one, and running the player's own. Two stores matter: groups_ is the public list that searches
 * read, while own_, members_ and note_ describe the player's group. Founding a group writes to
 * both, but later changes to own_ do not reach the public list. Requests arrive on the server's
 * reader threads and take mu_, and the Account callbacks are called with it held, so a callback
 * must not call back into a method here that locks. Those callbacks carry costs and membership
 * over to the player's record, and an unset one is skipped.
 */
#include "tools/server/GroupWorld.h"

#include <utility>

namespace zrtools {

namespace {

plat::Json group(int32_t id, int32_t icon, const char* name, int32_t level, int32_t num, int32_t max,
                 const char* aim) {
    return {{"id", id},     {"icon", icon}, {"group_name", name}, {"level", level},
            {"num_m", num}, {"max_m", max}, {"aim", aim}};
}

// Reads a number without throwing: a missing key or a value of another type, such as the text "7",
// gives 0.
int32_t integer(const plat::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
}

}  // namespace

GroupWorld::GroupWorld() : groups_(defaultGroups()) {}

// The "\\n" in an aim is a backslash followed by an n, not a line break. The ids start at 201
// because card() derives the rank from them.
plat::Json GroupWorld::defaultGroups() {
    return plat::Json::array({group(kSearchGroup, 3, "Swift Riders", 2, 5, 20, "Race hard,\\nrest well."),
                              group(202, 12, "Night Owls", 1, 12, 15, "Evening races every day."),
                              group(203, 27, "Golden Hooves", 5, 30, 35, "Only the fastest stay with us.")});
}

// Builds the detail view from a list row, renaming id to g_id. The p lines are derived: group 202
// at level 1 shows "Bonus: 1000" and "Rank: 2".
plat::Json GroupWorld::card(const plat::Json& g) const {
    return {{"g_id", integer(g, "id")},
            {"icon", integer(g, "icon")},
            {"group_name", g.value("group_name", "")},
            {"level", integer(g, "level")},
            {"num_m", integer(g, "num_m")},
            {"max_m", integer(g, "max_m")},
            {"p1", "Leader: Rival"},
            {"p2", "Bonus: " + std::to_string(integer(g, "level") * 1000)},
            {"p3", "Rank: " + std::to_string(integer(g, "id") - 200)},
            {"aim", g.value("aim", "")}};
}

// The pointer leads into groups_, so it holds only under mu_ and until the list changes; create()
// appends to it.
const plat::Json* GroupWorld::find(int32_t id) const {
    for (const auto& g : groups_)
        if (integer(g, "id") == id) return &g;
    return nullptr;
}

// Exact, case-sensitive match; the first group with the name wins.
const plat::Json* GroupWorld::findName(const std::string& name) const {
    for (const auto& g : groups_)
        if (g.value("group_name", "") == name) return &g;
    return nullptr;
}

// Must run before requests are expected. The account is stored before the first handler is
// registered, so no handler can meet an empty one, and this object must outlive the handlers that
// capture it.
void GroupWorld::attach(GameServer& srv, Account account) {
    {
        std::lock_guard lk(mu_);
        account_ = std::move(account);
    }
    srv.onMessage(313, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        return Reply::of({{.type = 314, .payload = plat::Json{{"group_list", groups_}}.dump()}});
    });
    // Turns a lookup result into a reply, a null pointer becoming the refusal. The handlers
    // capture it by copy, since this local is gone by the time they run. Its callers hold mu_,
    // which keeps the pointer valid while the card is built.
    auto cardReply = [this](uint16_t type, const plat::Json* g) {
        if (!g) return Message{.type = type, .da1 = kNoGroup};
        return Message{.type = type, .payload = card(*g).dump()};
    };
    srv.onMessage(328, [this, cardReply](const Message& m, int) {
        std::lock_guard lk(mu_);
        // A non-zero da1 always searches by id and the payload is ignored; the name counts only
        // when da1 is 0.
        return Reply::of({cardReply(329, m.da1 != 0 ? find(m.da1) : findName(m.payload))});
    });
    srv.onMessage(326, [this, cardReply](const Message& m, int) {
        std::lock_guard lk(mu_);
        return Reply::of({cardReply(327, find(m.da1))});
    });
    srv.onMessage(320, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (!find(m.da1)) return Reply::of({{.type = 321, .da1 = kNoGroup}});
        // Repeated applications to one group are all kept, in order of arrival.
        applied_.push_back(m.da1);
        return Reply::of({{.type = 321}});
    });
    // This handler and the next two take no lock, because join, create and changeIcon lock mu_
    // themselves and std::mutex cannot be locked twice by one thread.
    srv.onMessage(318, [this](const Message& m, int) { return Reply::of(join(m.da1)); });
    srv.onMessage(301, [this](const Message& m, int) { return Reply::of(create(m.payload)); });
    srv.onMessage(307, [this](const Message& m, int) { return Reply::of(changeIcon(m.da1)); });
    srv.onMessage(303, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        return Reply::of({{.type = 304, .payload = own_.is_object() ? own_.dump() : "{}"}});
    });
    attachPages(srv);
    attachRoster(srv);
    attachItems(srv);
}

// The num_m of 5 matches the five rows of playMembers(), and item_bo is the purse that item
// purchases draw on. Change the pairs together.
plat::Json GroupWorld::playGroup(int32_t id, const std::string& name, int32_t icon, const std::string& aim) {
    return {{"g_id", id},  {"group_name", name}, {"level", 3},     {"icon", icon}, {"aim", aim},
            {"lv_bo", 90}, {"sum_bo", 4200},     {"item_bo", 500}, {"max_m", 25},  {"num_m", 5}};
}

// The player's row comes first, in position 1. The times lie between 30 seconds and 25 hours
// before now, giving both fresh and stale members.
plat::Json GroupWorld::playMembers(int64_t now) {
    auto m = [now](int32_t id, const char* name, int32_t pos, int32_t level, int32_t bonus, const char* fb,
                   int32_t shirt, int64_t ago) {
        return plat::Json{{"id", id},        {"name", name}, {"g_pos", pos},      {"level", level},
                          {"sum_bo", bonus}, {"fb", fb},     {"pa_shirt", shirt}, {"updated", now - ago}};
    };
    return plat::Json::array(
        {m(kPlayerId, "Rider", 1, 45, 900, "0", 1, 30), m(11, "Ada Hale", 2, 52, 1500, "100200300", 2, 3600),
         m(12, "Bo Lind", 2, 38, 700, "", 3, 600), m(13, "Cy Marsh", 3, 60, 300, "0", 4, 90000),
         m(14, "Di Moor", 3, 41, 800, "", 5, 7200)});
}

// Each call rebuilds the same rows with the same ids. That lets a purchase look up an id from an
// earlier listing, so the order here must not depend on state.
plat::Json GroupWorld::playOffers() {
    plat::Json a = plat::Json::array();
    int32_t id = 1;
    auto add = [&](int32_t no, int32_t cnt, int32_t price, int32_t level) {
        a.push_back({{"id", id++},
                     {"item_no", no},
                     {"cnt", cnt},
                     {"item_bo", price},
                     {"g_level", level},
                     {"desc", "Group item " + std::to_string(no)}});
    };
    // These 17 items take ids 1 to 17; the later ones continue with 18, then 19 to 22, then 23. A
    // purchase names this running id, not item_no.
    for (int32_t no : {8001, 8003, 8004, 8005, 8006, 8101, 8102, 8103, 8104, 8105, 8106, 8150, 8203, 8304,
                       8401, 8402, 8403})
        add(no, 3, 100, 1);
    add(8002, 255, 120, 1);  // the player owns it
    for (int32_t no : {1001, 2001, 3001, 9001}) add(no, 1, 200, 2);
    add(8055, 1, 400, 5);  // above the play group's level
    return a;
}

// Makes the player leader of a ready-made group without payment or level check. With three groups
// listed its id is 303, but it is not added to groups_, so a search will not find it.
void GroupWorld::lead(const std::string& name) {
    std::lock_guard lk(mu_);
    own_ = playGroup(300 + int32_t(groups_.size()), name, 7, "We ride together,\\nwe win together.");
    members_ = playMembers(account_.now ? account_.now() : 0);
    note_.clear();
    if (account_.join) account_.join(1, name);
}

plat::Json* GroupWorld::member(int32_t id) {
    for (auto& m : members_)
        if (integer(m, "id") == id) return &m;
    return nullptr;
}

// Apart from reading the note, these requests are refused unless own_ is an object, which is how
// having a group is told from having none.
void GroupWorld::attachPages(GameServer& srv) {
    srv.onMessage(341, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        if (!own_.is_object()) return Reply::of({{.type = 342, .da1 = kNoGroup}});
        // A level adds five places: the ready-made group goes from level 3 with 25 places to level
        // 4 with 30. lv_bo is reported back unchanged.
        own_["level"] = integer(own_, "level") + 1;
        own_["max_m"] = integer(own_, "max_m") + 5;
        const plat::Json up{{"level", own_["level"]}, {"lv_bo", own_["lv_bo"]}, {"max_m", own_["max_m"]}};
        return Reply::of({{.type = 342, .payload = up.dump()}});
    });
    srv.onMessage(305, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (!own_.is_object()) return Reply::of({{.type = 306, .da1 = kNoGroup}});
        own_["aim"] = m.payload;
        return Reply::of({{.type = 306}});
    });
    srv.onMessage(309, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        return Reply::of({{.type = 310, .payload = note_}});
    });
    srv.onMessage(311, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (!own_.is_object()) return Reply::of({{.type = 312, .da1 = kNoGroup}});
        note_ = m.payload;
        return Reply::of({{.type = 312}});
    });
    srv.onMessage(339, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        if (!own_.is_object()) return Reply::of({{.type = 340, .da1 = kNoGroup}});
        // Null marks the absence of a group. The members go with it, so that a member found
        // elsewhere implies a group exists.
        own_ = nullptr;
        members_ = plat::Json::array();
        if (account_.join) account_.join(0, "");
        return Reply::of(
            {{.type = 340}, {.type = 18, .payload = plat::Json{{"g_pos", 0}, {"group_name", ""}}.dump()}});
    });
}

void GroupWorld::attachRoster(GameServer& srv) {
    srv.onMessage(330, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        return Reply::of({{.type = 331, .payload = plat::Json{{"member_list", members_}}.dump()}});
    });
    srv.onMessage(333, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        // The player cannot be removed this way; unknown ids get the same refusal.
        if (!member(m.da1) || m.da1 == kPlayerId) return Reply::of({{.type = 334, .da1 = kNoGroup}});
        for (auto it = members_.begin(); it != members_.end(); ++it)
            if (integer(*it, "id") == m.da1) {
                // Erasing invalidates the iterator, so the loop has to end here.
                members_.erase(it);
                break;
            }
        // Keeps the count in step with the list, for example 4 after the first removal from five.
        if (own_.is_object()) own_["num_m"] = int32_t(members_.size());
        return Reply::of({{.type = 334}});
    });
    srv.onMessage(336, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        plat::Json* who = member(m.da1);
        // Positions run from 1, the leader, to 3, a plain member. The player's own position is not
        // a valid target; it changes only as a result of a handover.
        if (!who || m.da1 == kPlayerId || m.data < 1 || m.data > 3)
            return Reply::of({{.type = 337, .da1 = kNoGroup}});
        (*who)["g_pos"] = m.data;
        std::vector<Message> out{{.type = 337}};
        if (m.data == 1) {  // the leadership handed over: the player becomes an officer
            if (plat::Json* me = member(kPlayerId)) (*me)["g_pos"] = 2;
            // own_.value needs an object. It has one here because lead() and create() set own_
            // together with members_, and disbanding clears both.
            if (account_.join) account_.join(2, own_.value("group_name", ""));
            out.push_back(
                {.type = 18,
                 .payload = plat::Json{{"g_pos", 2}, {"group_name", own_.value("group_name", "")}}.dump()});
        }
        // Goes out last, after the reply and, on a handover, the player's new position.
        out.push_back({.type = 332});
        return Reply::of(std::move(out));
    });
}

// Lists the offers and sells them against the group's purse, not the player's balances.
void GroupWorld::attachItems(GameServer& srv) {
    srv.onMessage(344, [](const Message&, int) {
        return Reply::of({{.type = 345, .payload = plat::Json{{"gitem", playOffers()}}.dump()}});
    });
    srv.onMessage(346, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (!own_.is_object()) return Reply::of({{.type = 347, .da1 = kNoGroup}});
        for (const auto& o : playOffers())
            if (integer(o, "id") == m.da1) {
                // With 500 in the purse, offer 23 at 400 leaves 100; offer 18 at 120 would then
                // give -20 and is refused with the purse untouched. Reaching exactly 0 is allowed.
                const int32_t left = integer(own_, "item_bo") - integer(o, "item_bo");
                if (left < 0) return Reply::of({{.type = 347, .da1 = 431}});
                own_["item_bo"] = left;
                return Reply::of({{.type = 347}, {.type = 348, .da1 = left}});
            }
        return Reply::of({{.type = 347, .da1 = kNoGroup}});
    });
}

// Tells the account about the new membership, then sends the position to the client after the
// reply. own_ and the group's member count are not touched.
std::vector<Message> GroupWorld::join(int32_t id) {
    std::lock_guard lk(mu_);
    const plat::Json* g = find(id);
    if (!g) return {{.type = 319, .da1 = kNoGroup}};
    const std::string name = g->value("group_name", "");
    if (account_.join) account_.join(3, name);
    return {{.type = 319}, {.type = 18, .payload = plat::Json{{"g_pos", 3}, {"group_name", name}}.dump()}};
}

// Checks run from free to costly: text, name, level, then payment. Since pay is the only step that
// takes anything, a refusal at any point leaves both the account and the groups as they were.
std::vector<Message> GroupWorld::create(const std::string& text) {
    auto j = plat::parseJson(text);
    if (!j || !j->is_object() || !j->contains("icon") || !j->contains("aim") || !j->contains("name") ||
        !(*j)["name"].is_string() || !(*j)["aim"].is_string())
        return {{.type = 302, .da1 = kNoGroup}};
    const std::string name = (*j)["name"].get<std::string>();
    std::lock_guard lk(mu_);
    auto setting = [&](const char* k, int64_t def) {
        return account_.setting ? account_.setting(k, def) : def;
    };
    if (findName(name)) return {{.type = 302, .da1 = kNameTaken}};
    if (account_.level && account_.level() < setting("gr_nelevel", 45)) return {{.type = 302, .da1 = 308}};
    std::string balance;
    // Without a pay callback the group is free and balance stays empty, which later drops the
    // message with the totals.
    if (account_.pay && !account_.pay(setting("gr_necash", 500000), setting("gr_nepoint", 500), &balance))
        return {{.type = 302, .da1 = 166}};
    // Ids grow with the list: 303 for the first group founded on top of the three defaults, then
    // 304.
    const int32_t id = 300 + int32_t(groups_.size());
    plat::Json g =
        group(id, integer(*j, "icon"), name.c_str(), 1, 1, 15, (*j)["aim"].get<std::string>().c_str());
    groups_.push_back(g);
    // The public row starts at level 1 with one member and 15 places, while the own record is the
    // fuller ready-made one with its five members.
    own_ = playGroup(id, name, integer(*j, "icon"), (*j)["aim"].get<std::string>());
    members_ = playMembers(account_.now ? account_.now() : 0);
    note_.clear();
    if (account_.join) account_.join(1, name);
    std::vector<Message> out{{.type = 302}};
    if (!balance.empty()) out.push_back({.type = 16, .payload = balance});
    out.push_back({.type = 18, .payload = plat::Json{{"g_pos", 1}, {"group_name", name}}.dump()});
    return out;
}

// Range and ownership are checked before paying, so a refused logo costs nothing: 1 and 27 pass, 0
// and 28 do not.
std::vector<Message> GroupWorld::changeIcon(int32_t icon) {
    std::lock_guard lk(mu_);
    if (!own_.is_object() || icon < 1 || icon > 27) return {{.type = 308, .da1 = kNoGroup}};
    auto setting = [&](const char* k, int64_t def) {
        return account_.setting ? account_.setting(k, def) : def;
    };
    std::string balance;
    if (account_.pay && !account_.pay(setting("gr_iccash", 10000), setting("gr_icpoint", 10), &balance))
        return {{.type = 308, .da1 = 166}};
    // Set only once the payment has gone through.
    own_["icon"] = icon;
    std::vector<Message> out{{.type = 308}};
    if (!balance.empty()) out.push_back({.type = 16, .payload = balance});
    return out;
}

// Returns a copy taken under the lock, so the caller can read it while handlers go on adding.
std::vector<int32_t> GroupWorld::applications() const {
    std::lock_guard lk(mu_);
    return applied_;
}

plat::Json GroupWorld::ownGroup() const {
    std::lock_guard lk(mu_);
    return own_;
}

}  // namespace zrtools
