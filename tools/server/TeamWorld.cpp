/*
 * Plays the team side of the game for one player, whose team is a single JSON record in team_,
 * null while there is none. Creating a team or accepting the invitation fills the record, removal
 * blanks a slot, and quitting or deleting clears it; the replies to these changes end with
 * teamInfo, which sends the record as it then stands. mu_ guards the record and the invitations,
 * and is released before teamInfo, which locks it again.
 */
#include "tools/server/TeamWorld.h"

#include "core/zrPayload.h"

namespace zrtools {

namespace {

namespace C = Common;

// The times are 0 here because they depend on the clock; the ZRC_TEAM_DATA handler fills in the
// first two for each request.
plat::Json card() {
    return {{"id", TeamWorld::kInviteTeam},
            {"team_name", "Team Blue"},
            {"m1", "Blue Lead"},
            {"m2", "Blue Two"},
            {"m3", ""},
            {"ltime1", 0},
            {"ltime2", 0},
            {"ltime3", 0}};
}

}  // namespace

std::pair<int32_t, std::string> TeamWorld::player() const {
    // A record without "char_id" or "name" yields 0 and an empty string.
    return core_.with([](const Record& r) {
        return std::pair{static_cast<int32_t>(r.player.value("char_id", int64_t(0))),
                         r.player.value("name", std::string())};
    });
}

void TeamWorld::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_TEAM_CREATE, [this](const Message& m, int) { return Reply::of(create(m.payload)); });
    srv.onMessage(C::ZRC_TEAM_ONLINE, [this](const Message&, int) { return Reply::of({online()}); });
    srv.onMessage(C::ZRC_TEAM_INVITE, [this](const Message& m, int) {
        // Answered before the lock, so a zero id never enters invites_. Other ids are recorded
        // without a check for repeats.
        if (m.da1 == 0) return Reply::of({{.type = C::ZRS_TEAM_INVITE, .da1 = kNoUser}});
        std::lock_guard lk(mu_);
        invites_.push_back(m.da1);
        return Reply::of({{.type = C::ZRS_TEAM_INVITE}});
    });
    srv.onMessage(C::ZRC_TEAM_QUIT,
                  [this](const Message&, int) { return Reply::of(left(C::ZRS_TEAM_QUIT, true)); });
    srv.onMessage(C::ZRC_TEAM_DELETE,
                  [this](const Message&, int) { return Reply::of(left(C::ZRS_TEAM_DELETE, true)); });
    srv.onMessage(C::ZRC_TEAM_REMOVE, [this](const Message& m, int) {
        {
            std::lock_guard lk(mu_);
            // Slots count the members after the leader: 0 is member 2 and 1 is member 3, so the
            // leader cannot be removed. Another slot gets the same code as having no team.
            if (team_.is_null() || (m.da1 != 0 && m.da1 != 1))
                return Reply::of({{.type = C::ZRS_TEAM_REMOVE, .da1 = kNoTeam}});
            const std::string k = m.da1 == 0 ? "2" : "3";
            // The keys stay in the record with blank values; the id of 0 is what makes online skip
            // the member.
            team_["id" + k] = 0, team_["m" + k] = "", team_["p" + k] = 0;
        }
        return Reply::of({{.type = C::ZRS_TEAM_REMOVE}, teamInfo()});
    });
    srv.onMessage(C::ZRC_TEAM_DATA, [this](const Message& m, int) {
        if (m.da1 != kInviteTeam) return Reply::of({{.type = C::ZRS_TEAM_DATA, .da1 = kNoTeam}});
        const int64_t t = core_.now();
        plat::Json c = card();
        // Measured back from the core's clock at each request: at 1000 the card says 911 and 910.
        c["ltime1"] = t - 89, c["ltime2"] = t - 90;
        return Reply::of({{.type = C::ZRS_TEAM_DATA, .payload = c.dump()}});
    });
    srv.onMessage(C::ZRC_TEAM_INVITE_REPLY, [this](const Message& m, int) {
        if (m.da1 != kInviteTeam) return Reply::of({{.type = C::ZRS_TEAM_INVITE_REPLY, .da1 = kNoTeam}});
        // Read before mu_ is taken, so this class never holds its own lock while entering the
        // core's record.
        const auto [id, name] = player();
        {
            std::lock_guard lk(mu_);
            const plat::Json c = card();
            // The player joins in the second slot under the card's leader, and the third stays
            // free. A team held before is overwritten.
            team_ = {{"team_name", c["team_name"]},
                     {"id1", 7101},
                     {"m1", c["m1"]},
                     {"id2", id},
                     {"m2", name},
                     {"id3", 0},
                     {"m3", ""},
                     {"p1", 10},
                     {"p2", 0},
                     {"p3", 0}};
        }
        return Reply::of({{.type = C::ZRS_TEAM_INVITE_REPLY}, teamInfo()});
    });
    // This list and the ranking below are fixed replies built once in attach, so they need no
    // handler and no lock.
    srv.onMessage(C::ZRC_TEAM_LIST,
                  Reply::of({{.type = C::ZRS_TEAM_LIST,
                              .payload = R"([{"id":1,"rank":1,"map_no":1,"way_no":1,"name":"Cup Day",)"
                                         R"("horse_name":"Blue Wind"},{"id":2,"rank":0,"map_no":1,)"
                                         R"("way_no":2,"name":"Night Mile","horse_name":"Grey Dawn"}])"}}));
    srv.onMessage(
        C::ZRC_TEAM_RANK,
        Reply::of({{.type = C::ZRS_TEAM_RANK,
                    .payload = R"([{"id1":7201,"team_name":"Gold","point":900,"fb":"","pa_shirt":1},)"
                               R"({"id1":7202,"team_name":"Silver","point":700,"fb":"0","pa_shirt":2},)"
                               R"({"id1":7203,"team_name":"Bronze","point":500,"fb":"","pa_shirt":3},)"
                               R"({"id1":7204,"team_name":"Iron","point":100,"fb":"","pa_shirt":4}])"}}));
}

std::vector<Message> TeamWorld::create(const std::string& text) {
    auto j = zrPayload::Parse(text);
    // Unreadable text, a value that is no object and a missing name all end up as an empty
    // optional, and the next line refuses them together with an empty name.
    auto name = j && j->is_object() ? zrPayload::Text(*j, "name") : std::nullopt;
    if (!name || name->empty()) return {{.type = C::ZRS_TEAM_CREATE, .da1 = kNoTeam}};
    if (*name == kTakenName) return {{.type = C::ZRS_TEAM_CREATE, .da1 = kNameTaken}};
    const auto [id, leader] = player();
    {
        // The block ends the lock before teamInfo is called: std::mutex is not recursive, so
        // locking it twice on one thread would hang the handler.
        std::lock_guard lk(mu_);
        team_ = {{"team_name", *name},
                 {"id1", id},
                 {"m1", leader},
                 {"id2", kMember2},
                 {"m2", "Second Rider"},
                 {"id3", kMember3},
                 {"m3", "Third Rider"},
                 {"p1", 0},
                 {"p2", 0},
                 {"p3", 0}};
    }
    return {{.type = C::ZRS_TEAM_CREATE}, teamInfo()};
}

std::vector<Message> TeamWorld::left(uint16_t reply, bool whole) {
    {
        std::lock_guard lk(mu_);
        if (team_.is_null()) return {{.type = reply, .da1 = kNoTeam}};
        // Back to null, so the teamInfo sent next has no payload, which tells the client that the
        // team is gone.
        if (whole) team_ = nullptr;
    }
    return {{.type = reply}, teamInfo()};
}

Message TeamWorld::online() const {
    const int64_t t = core_.now();
    std::lock_guard lk(mu_);
    if (team_.is_null()) return {.type = C::ZRS_TEAM_ONLINE, .payload = R"({"p1":0,"p2":0,"p3":0,"ary":[]})"};
    plat::Json ary = plat::Json::array();
    // Seconds since each member was active, by slot: at clock 1000 the leader shows 1000, member 2
    // shows 911 and member 3 shows 910.
    const int64_t ago[] = {0, 89, 90};
    for (int k = 0; k < 3; ++k) {
        const int64_t id = team_.value("id" + std::to_string(k + 1), int64_t(0));
        if (id != 0) ary.push_back({{"char_id", id}, {"ltime", t - ago[k]}});
    }
    // These three values are fixed and do not come from the record's own "p1" to "p3".
    return {.type = C::ZRS_TEAM_ONLINE,
            .payload = plat::Json{{"p1", 120}, {"p2", 80}, {"p3", 40}, {"ary", ary}}.dump()};
}

Message TeamWorld::teamInfo() const {
    std::lock_guard lk(mu_);
    if (team_.is_null()) return {.type = C::ZRS_TEAM_INFO};
    return {.type = C::ZRS_TEAM_INFO, .payload = team_.dump()};
}

std::vector<int32_t> TeamWorld::invites() const {
    std::lock_guard lk(mu_);
    return invites_;
}

plat::Json TeamWorld::team() const {
    std::lock_guard lk(mu_);
    return team_;
}

}  // namespace zrtools
