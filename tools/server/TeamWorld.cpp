#include "tools/server/TeamWorld.h"

#include "core/zrPayload.h"

namespace zrtools {

namespace {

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

void TeamWorld::attach(GameServer& srv, Account account) {
    {
        std::lock_guard lk(mu_);
        account_ = std::move(account);
    }
    srv.onMessage(153, [this](const Message& m, int) { return Reply::of(create(m.payload)); });
    srv.onMessage(155, [this](const Message&, int) { return Reply::of({online()}); });
    srv.onMessage(157, [this](const Message& m, int) {
        if (m.da1 == 0) return Reply::of({{.type = 158, .da1 = kNoUser}});
        std::lock_guard lk(mu_);
        invites_.push_back(m.da1);
        return Reply::of({{.type = 158}});
    });
    srv.onMessage(164, [this](const Message&, int) { return Reply::of(left(165, true)); });
    srv.onMessage(169, [this](const Message&, int) { return Reply::of(left(170, true)); });
    srv.onMessage(166, [this](const Message& m, int) {
        {
            std::lock_guard lk(mu_);
            if (team_.is_null() || (m.da1 != 0 && m.da1 != 1))
                return Reply::of({{.type = 167, .da1 = kNoTeam}});
            const std::string k = m.da1 == 0 ? "2" : "3";
            team_["id" + k] = 0, team_["m" + k] = "", team_["p" + k] = 0;
        }
        return Reply::of({{.type = 167}, teamInfo()});
    });
    srv.onMessage(160, [this](const Message& m, int) {
        if (m.da1 != kInviteTeam) return Reply::of({{.type = 161, .da1 = kNoTeam}});
        const int64_t t = account_.now ? account_.now() : 0;
        plat::Json c = card();
        c["ltime1"] = t - 89, c["ltime2"] = t - 90;
        return Reply::of({{.type = 161, .payload = c.dump()}});
    });
    srv.onMessage(162, [this](const Message& m, int) {
        if (m.da1 != kInviteTeam) return Reply::of({{.type = 163, .da1 = kNoTeam}});
        {
            std::lock_guard lk(mu_);
            const plat::Json c = card();
            team_ = {{"team_name", c["team_name"]},
                     {"id1", 7101},
                     {"m1", c["m1"]},
                     {"id2", account_.charId ? account_.charId() : 0},
                     {"m2", account_.name ? account_.name() : ""},
                     {"id3", 0},
                     {"m3", ""},
                     {"p1", 10},
                     {"p2", 0},
                     {"p3", 0}};
        }
        return Reply::of({{.type = 163}, teamInfo()});
    });
    srv.onMessage(172,
                  Reply::of({{.type = 173,
                              .payload = R"([{"id":1,"rank":1,"map_no":1,"way_no":1,"name":"Cup Day",)"
                                         R"("horse_name":"Blue Wind"},{"id":2,"rank":0,"map_no":1,)"
                                         R"("way_no":2,"name":"Night Mile","horse_name":"Grey Dawn"}])"}}));
    srv.onMessage(
        174,
        Reply::of({{.type = 175,
                    .payload = R"([{"id1":7201,"team_name":"Gold","point":900,"fb":"","pa_shirt":1},)"
                               R"({"id1":7202,"team_name":"Silver","point":700,"fb":"0","pa_shirt":2},)"
                               R"({"id1":7203,"team_name":"Bronze","point":500,"fb":"","pa_shirt":3},)"
                               R"({"id1":7204,"team_name":"Iron","point":100,"fb":"","pa_shirt":4}])"}}));
}

std::vector<Message> TeamWorld::create(const std::string& text) {
    auto j = zrPayload::Parse(text);
    auto name = j && j->is_object() ? zrPayload::Text(*j, "name") : std::nullopt;
    if (!name || name->empty()) return {{.type = 154, .da1 = kNoTeam}};
    if (*name == kTakenName) return {{.type = 154, .da1 = kNameTaken}};
    {
        std::lock_guard lk(mu_);
        team_ = {{"team_name", *name},
                 {"id1", account_.charId ? account_.charId() : 0},
                 {"m1", account_.name ? account_.name() : ""},
                 {"id2", kMember2},
                 {"m2", "Second Rider"},
                 {"id3", kMember3},
                 {"m3", "Third Rider"},
                 {"p1", 0},
                 {"p2", 0},
                 {"p3", 0}};
    }
    return {{.type = 154}, teamInfo()};
}

std::vector<Message> TeamWorld::left(uint16_t reply, bool whole) {
    {
        std::lock_guard lk(mu_);
        if (team_.is_null()) return {{.type = reply, .da1 = kNoTeam}};
        if (whole) team_ = nullptr;
    }
    return {{.type = reply}, teamInfo()};
}

Message TeamWorld::online() const {
    const int64_t t = account_.now ? account_.now() : 0;
    std::lock_guard lk(mu_);
    if (team_.is_null()) return {.type = 156, .payload = R"({"p1":0,"p2":0,"p3":0,"ary":[]})"};
    plat::Json ary = plat::Json::array();
    const int64_t ago[] = {0, 89, 90};
    for (int k = 0; k < 3; ++k) {
        const int64_t id = team_.value("id" + std::to_string(k + 1), int64_t(0));
        if (id != 0) ary.push_back({{"char_id", id}, {"ltime", t - ago[k]}});
    }
    return {.type = 156, .payload = plat::Json{{"p1", 120}, {"p2", 80}, {"p3", 40}, {"ary", ary}}.dump()};
}

Message TeamWorld::teamInfo() const {
    std::lock_guard lk(mu_);
    if (team_.is_null()) return {.type = 151};
    return {.type = 151, .payload = team_.dump()};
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
