/*
 * Answers the group messages of the local game server from a few JSON values held in memory. Most
 * handlers follow one path: lock mu_, check the request, take any price through core_, change the
 * group state, then return the replies in sending order. groups_ is the list on offer, while own_
 * and members_ describe the player's own group and are filled and emptied together. own_ is a
 * record apart from its groups_ entry, so a change to one does not reach the other. Where both
 * locks are needed, mu_ is taken before core_ is entered, and new code should keep that order.
 */
#include "tools/server/GroupsPart.h"

#include <algorithm>
#include <utility>

#include "tools/content/ContentGen.h"

namespace zrtools {

namespace {

namespace C = Common;

// Builds an entry of groups_. Its id key is "id", whereas cards and the own group's record use
// "g_id", so the two shapes are not interchangeable.
plat::Json group(int32_t id, int32_t icon, const char* name, int32_t level, int32_t num, int32_t max,
                 const char* aim) {
    return {{"id", id},     {"icon", icon}, {"group_name", name}, {"level", level},
            {"num_m", num}, {"max_m", max}, {"aim", aim}};
}

// Reads a key without throwing: a missing key and a value of another type both give 0, so the
// string "12" reads as 0, not 12.
int32_t integer(const plat::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
}

// The shipped group level row of a level (the first one counts), null when the table has none;
// top is the table's highest level.
const nlohmann::ordered_json* levelRow(int32_t level, int32_t* top = nullptr) {
    // Loaded once, on the first call, and kept until the program ends. The pointers handed out
    // point into this copy and so stay valid after the return.
    static const nlohmann::ordered_json rows = zrcontent::Table_Rows()["zrGroupInfo.bytes"];
    const nlohmann::ordered_json* hit = nullptr;
    int32_t high = 0;
    for (const auto& r : rows) {
        const int32_t l = r.value("level", 0);
        high = std::max(high, l);
        // The first match is kept but the loop runs on, because the highest level is known only
        // after the last row.
        if (!hit && l == level) hit = &r;
    }
    if (top) *top = high;
    return hit;
}

}  // namespace

// own_ starts as JSON null, which means no group; the handlers test this with own_.is_object().
GroupsPart::GroupsPart(WorldCore& core) : WorldPart(core), groups_(defaultGroups()), teams_(core) {}

// Anything but a real boolean true counts as off, including a missing setting or the number 1.
// teams_ is asked without mu_ being held.
void GroupsPart::login(std::vector<Message>& out) {
    const plat::Json s = core_.settings();
    auto it = s.find("team_enable");
    if (it != s.end() && it->is_boolean() && it->get<bool>()) out.push_back(teams_.teamInfo());
}

// Takes no lock on mu_, so it can be called while mu_ is held, unlike the overload that takes a
// group id. Positions used here are 1 for the leader, 2 for an officer, 3 for a member, and 0 with
// an empty name for no group.
void GroupsPart::join(int32_t pos, const std::string& name) {
    core_.with([&](Record& r) {
        r.player["g_pos"] = pos;
        r.player["group_name"] = name;
    });
}

// The amounts passed in are defaults that the settings may override. An empty result is the sign
// of refusal, and nothing here gives money back, so callers pay after their other checks and
// before changing any group state.
std::string GroupsPart::pay(const char* cashKey, int64_t cash, const char* pointKey, int64_t point) {
    cash = core_.setting(cashKey, cash);
    point = core_.setting(pointKey, point);
    return core_.with([&](Record& r) { return r.spend(cash, point) ? r.totalsText() : std::string(); });
}

// Three groups that differ in level and in how full they are: 5 of 20, 12 of 15 and 30 of 35. The
// aim texts carry a backslash followed by n as two characters, not a line break.
plat::Json GroupsPart::defaultGroups() {
    return plat::Json::array({group(kSearchGroup, 3, "Swift Riders", 2, 5, 20, "Race hard,\\nrest well."),
                              group(202, 12, "Night Owls", 1, 12, 15, "Evening races every day."),
                              group(203, 27, "Golden Hooves", 5, 30, 35, "Only the fastest stay with us.")});
}

// The three p lines are derived or fixed text, not stored. For group 201 at level 2 they give a
// bonus of 2 * 1000 = 2000 and a rank of 201 - 200 = 1.
plat::Json GroupsPart::card(const plat::Json& g) const {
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

// The pointer leads into groups_, and create() may move the entries when it appends, so use it
// only while the lock is still held.
const plat::Json* GroupsPart::find(int32_t id) const {
    for (const auto& g : groups_)
        if (integer(g, "id") == id) return &g;
    return nullptr;
}

// The comparison is exact, case included: "night owls" does not match "Night Owls".
const plat::Json* GroupsPart::findName(const std::string& name) const {
    for (const auto& g : groups_)
        if (g.value("group_name", "") == name) return &g;
    return nullptr;
}

void GroupsPart::web(HttpStub& web) {
    WorldCore::servePicture(web, kMemberSocialID);
}

// The handlers capture this, so the part has to outlive their use by the server.
void GroupsPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_GROUP_LIST, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        return Reply::of(
            {{.type = C::ZRS_GROUP_LIST, .payload = plat::Json{{"group_list", groups_}}.dump()}});
    });
    // Turns a lookup result into a reply, with null becoming kNoGroup. Call it with mu_ held,
    // since g points into groups_. The handlers below copy the lambda because it is a local of
    // attach().
    auto cardReply = [this](uint16_t type, const plat::Json* g) {
        if (!g) return Message{.type = type, .da1 = kNoGroup};
        return Message{.type = type, .payload = card(*g).dump()};
    };
    srv.onMessage(C::ZRC_GROUP_SEARCH, [this, cardReply](const Message& m, int) {
        std::lock_guard lk(mu_);
        // A non-zero id wins and the text is then ignored; the name is looked up only when da1 is
        // 0.
        return Reply::of({cardReply(C::ZRS_GROUP_SEARCH, m.da1 != 0 ? find(m.da1) : findName(m.payload))});
    });
    srv.onMessage(C::ZRC_GROUP_GET_DATA, [this, cardReply](const Message& m, int) {
        std::lock_guard lk(mu_);
        return Reply::of({cardReply(C::ZRS_GROUP_GET_DATA, find(m.da1))});
    });
    srv.onMessage(C::ZRC_GROUP_APPLY, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (!find(m.da1)) return Reply::of({{.type = C::ZRS_GROUP_APPLY, .da1 = kNoGroup}});
        // Repeated applications are kept, so applying twice to 202 records it twice.
        applied_.push_back(m.da1);
        return Reply::of({{.type = C::ZRS_GROUP_APPLY}});
    });
    // No lock here: join(id), create(), changeIcon() and levelUp() take mu_ themselves, and a
    // std::mutex must not be locked twice by one thread.
    srv.onMessage(C::ZRC_GROUP_INVITE_REPLY,
                  [this](const Message& m, int) { return Reply::of(join(m.da1)); });
    srv.onMessage(C::ZRC_GROUP_CREATE,
                  [this](const Message& m, int) { return Reply::of(create(m.payload)); });
    srv.onMessage(C::ZRC_GROUP_ICON, [this](const Message& m, int) { return Reply::of(changeIcon(m.da1)); });
    srv.onMessage(C::ZRC_GROUP_INFO, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        // A null own_ would be dumped as the text "null", so an empty object is sent in its place.
        return Reply::of({{.type = C::ZRS_GROUP_INFO, .payload = own_.is_object() ? own_.dump() : "{}"}});
    });
    attachPages(srv);
    attachRoster(srv);
    attachItems(srv);
    teams_.attach(srv);
}

// num_m is 5 to agree with the roster that playMembers() returns; change the two together.
plat::Json GroupsPart::playGroup(int32_t id, const std::string& name, int32_t icon, const std::string& aim) {
    return {{"g_id", id},  {"group_name", name}, {"level", 3},     {"icon", icon}, {"aim", aim},
            {"lv_bo", 90}, {"sum_bo", 4200},     {"item_bo", 500}, {"max_m", 25},  {"num_m", 5}};
}

// Each "updated" is counted back from now, so the ages stay the same whenever the roster is made:
// member 13 is always 90000 behind. The fb values cover a picture id, "0" and an empty text.
plat::Json GroupsPart::playMembers(int64_t now) {
    auto m = [now](int32_t id, const char* name, int32_t pos, int32_t level, int32_t bonus, const char* fb,
                   int32_t shirt, int64_t ago) {
        return plat::Json{{"id", id},        {"name", name}, {"g_pos", pos},      {"level", level},
                          {"sum_bo", bonus}, {"fb", fb},     {"pa_shirt", shirt}, {"updated", now - ago}};
    };
    return plat::Json::array(
        {m(kPlayerId, "Rider", 1, 45, 900, "0", 1, 30),
         m(11, "Ada Hale", 2, 52, 1500, kMemberSocialID, 2, 3600), m(12, "Bo Lind", 2, 38, 700, "", 3, 600),
         m(13, "Cy Marsh", 3, 60, 300, "0", 4, 90000), m(14, "Di Moor", 3, 41, 800, "", 5, 7200)});
}

// Ids are handed out in the order of the add calls: 1 to 17 for the first list, 18 for item 8002,
// 19 to 22 for the next four and 23 for item 8055. An exchange names an offer by this id, so
// inserting a line shifts the ids after it.
plat::Json GroupsPart::playOffers() {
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
    for (int32_t no : {8001, 8003, 8004, 8005, 8006, 8101, 8102, 8103, 8104, 8105, 8106, 8150, 8203, 8304,
                       8401, 8402, 8403})
        add(no, 3, 100, 1);
    add(8002, 255, 120, 1);  // the player owns it
    for (int32_t no : {1001, 2001, 3001, 9001}) add(no, 1, 200, 2);
    add(8055, 1, 400, 5);  // above the play group's level
    return a;
}

// Sets up the same state as create() but without its checks or price, and adds no entry to
// groups_. With the three default groups the id is 300 + 3 = 303.
void GroupsPart::lead(const std::string& name) {
    std::lock_guard lk(mu_);
    own_ = playGroup(300 + int32_t(groups_.size()), name, 7, "We ride together,\\nwe win together.");
    // The record's own 90 is passed as the default, so it stays unless the setting replaces it.
    own_["lv_bo"] = core_.setting("gr_lvbonus", integer(own_, "lv_bo"));
    members_ = playMembers(core_.now());
    note_.clear();
    join(1, name);
}

// Gives a pointer for changing a roster entry in place. Erasing from members_ makes such pointers
// invalid.
plat::Json* GroupsPart::member(int32_t id) {
    for (auto& m : members_)
        if (integer(m, "id") == id) return &m;
    return nullptr;
}

void GroupsPart::attachPages(GameServer& srv) {
    srv.onMessage(C::ZRC_GROUP_LEVEL_UP, [this](const Message&, int) { return Reply::of(levelUp()); });
    srv.onMessage(C::ZRC_GROUP_AIM, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (!own_.is_object()) return Reply::of({{.type = C::ZRS_GROUP_AIM, .da1 = kNoGroup}});
        own_["aim"] = m.payload;
        return Reply::of({{.type = C::ZRS_GROUP_AIM}});
    });
    srv.onMessage(C::ZRC_GROUP_NOTE, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        // Sent with or without an own group. note_ keeps its text until lead() or create() clears
        // it.
        return Reply::of({{.type = C::ZRS_GROUP_NOTE, .payload = note_}});
    });
    srv.onMessage(C::ZRC_GROUP_NOTE_CHANGE, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (!own_.is_object()) return Reply::of({{.type = C::ZRS_GROUP_NOTE_CHANGE, .da1 = kNoGroup}});
        note_ = m.payload;
        return Reply::of({{.type = C::ZRS_GROUP_NOTE_CHANGE}});
    });
    srv.onMessage(C::ZRC_GROUP_EXIT, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        if (!own_.is_object()) return Reply::of({{.type = C::ZRS_GROUP_EXIT, .da1 = kNoGroup}});
        // Null marks the group as gone. The roster becomes an empty array, not null, so that the
        // member list is still sent as [].
        own_ = nullptr;
        members_ = plat::Json::array();
        join(0, "");
        return Reply::of(
            {{.type = C::ZRS_GROUP_EXIT},
             {.type = C::ZRS_CHAR_GROUP, .payload = plat::Json{{"g_pos", 0}, {"group_name", ""}}.dump()}});
    });
}

void GroupsPart::attachRoster(GameServer& srv) {
    srv.onMessage(C::ZRC_GROUP_MEMBER, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        return Reply::of(
            {{.type = C::ZRS_GROUP_MEMBER, .payload = plat::Json{{"member_list", members_}}.dump()}});
    });
    srv.onMessage(C::ZRC_GROUP_DELETE, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        // The player's own entry cannot be removed this way; leaving goes through the exit
        // message.
        if (!member(m.da1) || m.da1 == kPlayerId)
            return Reply::of({{.type = C::ZRS_GROUP_DELETE, .da1 = kNoGroup}});
        // Searches again because erase needs an iterator and member() gives a pointer. The break
        // matters, as erasing makes the loop's iterator invalid.
        for (auto it = members_.begin(); it != members_.end(); ++it)
            if (integer(*it, "id") == m.da1) {
                members_.erase(it);
                break;
            }
        // Keeps the count in step with the roster: removing one of the five members leaves 4.
        if (own_.is_object()) own_["num_m"] = int32_t(members_.size());
        return Reply::of({{.type = C::ZRS_GROUP_DELETE}});
    });
    srv.onMessage(C::ZRC_GROUP_CHANGE, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        plat::Json* who = member(m.da1);
        // Everything is checked before any payment. The player's own position changes only as a
        // result of handing over the leadership.
        if (!who || m.da1 == kPlayerId || m.data < 1 || m.data > 3)
            return Reply::of({{.type = C::ZRS_GROUP_CHANGE, .da1 = kNoGroup}});
        std::string balance;
        // pay() runs only for position 1, as the && stops early for 2 and 3, which are free. It
        // comes before the position is written, so a refusal leaves the roster as it was.
        if (m.data == 1 && (balance = pay("gr_p1cash", 30000, "gr_p1point", 300)).empty())
            return Reply::of({{.type = C::ZRS_GROUP_CHANGE, .da1 = kShortCash}});
        (*who)["g_pos"] = m.data;
        std::vector<Message> out{{.type = C::ZRS_GROUP_CHANGE}};
        if (m.data == 1) {  // the leadership handed over, paid: the player becomes an officer
            out.push_back({.type = C::ZRS_CHAR_CASH_POINT, .payload = balance});
            if (plat::Json* me = member(kPlayerId)) (*me)["g_pos"] = 2;
            // Reading the name needs own_ to be an object. That holds here because a member was
            // found, and the roster has entries only while there is an own group.
            join(2, own_.value("group_name", ""));
            out.push_back(
                {.type = C::ZRS_CHAR_GROUP,
                 .payload = plat::Json{{"g_pos", 2}, {"group_name", own_.value("group_name", "")}}.dump()});
        }
        out.push_back({.type = C::ZRS_GROUP_MEMBER_RELOAD});
        return Reply::of(std::move(out));
    });
}

void GroupsPart::attachItems(GameServer& srv) {
    // The offers are built afresh for each request and depend on no state, so this handler needs
    // neither this nor the lock.
    srv.onMessage(C::ZRC_GROUP_ITEM_LIST, [](const Message&, int) {
        return Reply::of(
            {{.type = C::ZRS_GROUP_ITEM_LIST, .payload = plat::Json{{"gitem", playOffers()}}.dump()}});
    });
    srv.onMessage(C::ZRC_GROUP_ITEM_EXCHANGE, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        if (!own_.is_object()) return Reply::of({{.type = C::ZRS_GROUP_ITEM_EXCHANGE, .da1 = kNoGroup}});
        for (const auto& o : playOffers())
            if (integer(o, "id") == m.da1) {
                // From the starting 500, offer 23 at 400 leaves 100. Asking for it again gives 100
                // - 400 = -300, which is refused with the bonus still at 100.
                const int32_t left = integer(own_, "item_bo") - integer(o, "item_bo");
                if (left < 0) return Reply::of({{.type = C::ZRS_GROUP_ITEM_EXCHANGE, .da1 = kShortBonus}});
                own_["item_bo"] = left;
                return Reply::of(
                    {{.type = C::ZRS_GROUP_ITEM_EXCHANGE}, {.type = C::ZRS_GROUP_ITEM_BONUS, .da1 = left}});
            }
        return Reply::of({{.type = C::ZRS_GROUP_ITEM_EXCHANGE, .da1 = kNoGroup}});
    });
}

// Changes only the world's record, to position 3 and the group's name; own_ and members_ stay as
// they are.
std::vector<Message> GroupsPart::join(int32_t id) {
    std::lock_guard lk(mu_);
    const plat::Json* g = find(id);
    if (!g) return {{.type = C::ZRS_GROUP_INVITE_REPLY, .da1 = kNoGroup}};
    const std::string name = g->value("group_name", "");
    join(3, name);
    return {{.type = C::ZRS_GROUP_INVITE_REPLY},
            {.type = C::ZRS_CHAR_GROUP, .payload = plat::Json{{"g_pos", 3}, {"group_name", name}}.dump()}};
}

// The checks run from form to name to level, and the price is taken last, so a refused request
// costs nothing. Parsing happens before the lock because it touches no shared state.
std::vector<Message> GroupsPart::create(const std::string& text) {
    auto j = plat::parseJson(text);
    // The icon only has to be present: integer() later reads a value of another type as 0. Name
    // and aim must be strings, or the get calls below would throw.
    if (!j || !j->is_object() || !j->contains("icon") || !j->contains("aim") || !j->contains("name") ||
        !(*j)["name"].is_string() || !(*j)["aim"].is_string())
        return {{.type = C::ZRS_GROUP_CREATE, .da1 = kNoGroup}};
    const std::string name = (*j)["name"].get<std::string>();
    std::lock_guard lk(mu_);
    if (findName(name)) return {{.type = C::ZRS_GROUP_CREATE, .da1 = kNameTaken}};
    // A missing or non-integer level counts as 0. With the default limit of 45, level 44 is
    // refused and 45 passes.
    const int64_t level = core_.with([](const Record& r) {
        auto it = r.player.find("level");
        return it != r.player.end() && it->is_number_integer() ? it->get<int64_t>() : int64_t(0);
    });
    if (level < core_.setting("gr_nelevel", 45)) return {{.type = C::ZRS_GROUP_CREATE, .da1 = kLowLevel}};
    const std::string balance = pay("gr_necash", 500000, "gr_nepoint", 500);
    if (balance.empty()) return {{.type = C::ZRS_GROUP_CREATE, .da1 = kShortCash}};
    // groups_ only grows, so each group created gets a new id: 303 after the three defaults, then
    // 304.
    const int32_t id = 300 + int32_t(groups_.size());
    // The list entry starts at level 1 with 1 of 15 members, while own_ below takes the play
    // group's level 3 with 5 of 25.
    plat::Json g =
        group(id, integer(*j, "icon"), name.c_str(), 1, 1, 15, (*j)["aim"].get<std::string>().c_str());
    groups_.push_back(g);
    own_ = playGroup(id, name, integer(*j, "icon"), (*j)["aim"].get<std::string>());
    own_["lv_bo"] = core_.setting("gr_lvbonus", integer(own_, "lv_bo"));
    members_ = playMembers(core_.now());
    note_.clear();
    join(1, name);
    std::vector<Message> out{{.type = C::ZRS_GROUP_CREATE},
                             {.type = C::ZRS_CHAR_CASH_POINT, .payload = balance}};
    out.push_back(
        {.type = C::ZRS_CHAR_GROUP, .payload = plat::Json{{"g_pos", 1}, {"group_name", name}}.dump()});
    return out;
}

// The range is tested before the price is taken, so icon 28 is refused for free. The icon is
// written only once pay() has succeeded.
std::vector<Message> GroupsPart::changeIcon(int32_t icon) {
    std::lock_guard lk(mu_);
    if (!own_.is_object() || icon < 1 || icon > 27) return {{.type = C::ZRS_GROUP_ICON, .da1 = kNoGroup}};
    const std::string balance = pay("gr_iccash", 10000, "gr_icpoint", 10);
    if (balance.empty()) return {{.type = C::ZRS_GROUP_ICON, .da1 = kShortCash}};
    own_["icon"] = icon;
    return {{.type = C::ZRS_GROUP_ICON}, {.type = C::ZRS_CHAR_CASH_POINT, .payload = balance}};
}

// Needs the table row of the current level for the price and the row of the next level for the new
// member limit. The bonus is tested before the money is spent, because the spending is not undone
// afterwards.
std::vector<Message> GroupsPart::levelUp() {
    std::lock_guard lk(mu_);
    if (!own_.is_object()) return {{.type = C::ZRS_GROUP_LEVEL_UP, .da1 = kNoGroup}};
    const int32_t level = integer(own_, "level");
    int32_t top = 0;
    const nlohmann::ordered_json* row = levelRow(level, &top);
    const nlohmann::ordered_json* next = levelRow(level + 1);
    // A missing row for either level is answered as the top level too, so a gap in the table stops
    // the climb.
    if (!row || !next || level >= top) return {{.type = C::ZRS_GROUP_LEVEL_UP, .da1 = kTopLevel}};
    const int32_t bonus = row->value("bonus", 0);
    if (integer(own_, "lv_bo") < bonus) return {{.type = C::ZRS_GROUP_LEVEL_UP, .da1 = kLowLevelBonus}};
    // Spends directly rather than through pay(), since the price comes from the table row and not
    // from settings. A cost absent from the row counts as 0.
    const std::string balance = core_.with([&](Record& r) {
        return r.spend(row->value("cash", int64_t(0)), row->value("point", int64_t(0))) ? r.totalsText()
                                                                                        : std::string();
    });
    if (balance.empty()) return {{.type = C::ZRS_GROUP_LEVEL_UP, .da1 = kShortCash}};
    own_["level"] = level + 1;
    // With lv_bo at 90 and a row bonus of 60, 30 would remain. The check above keeps this from
    // going below zero.
    own_["lv_bo"] = integer(own_, "lv_bo") - bonus;  // the rest counts towards the next level
    own_["max_m"] = next->value("max_m", integer(own_, "max_m"));
    // Built after the three writes, so the reply carries the new values.
    const plat::Json up{{"level", own_["level"]}, {"lv_bo", own_["lv_bo"]}, {"max_m", own_["max_m"]}};
    return {{.type = C::ZRS_GROUP_LEVEL_UP, .payload = up.dump()},
            {.type = C::ZRS_CHAR_CASH_POINT, .payload = balance}};
}

// Returns a copy made under the lock, so the caller can read it while handlers go on adding.
std::vector<int32_t> GroupsPart::applications() const {
    std::lock_guard lk(mu_);
    return applied_;
}

plat::Json GroupsPart::ownGroup() const {
    std::lock_guard lk(mu_);
    return own_;
}

}  // namespace zrtools
