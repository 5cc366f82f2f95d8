// The world's standings, records, reward table, honor titles and W-point shop
// (see StableWorld.h).
#include <string>
#include <vector>

#include "platform/media/Texture.h"
#include "tools/server/HttpStub.h"
#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// The honor_rank reply carries this many rows, so k runs 0 to 4 and the names run Honor 1 to Honor
// 5.
constexpr int kHonorTitles = 5;

// A small square picture of one colour.
std::string Face_Png() {
    // The 4 by 4 size and the 16 colours below go together: one colour for each pixel, so a change
    // of one needs a change of the other.
    plat::Texture t(4, 4);
    t.SetPixels(std::vector<plat::Color>(16, plat::Color{0.9f, 0.3f, 0.2f, 1}));
    t.Apply(false);
    const auto bytes = t.EncodeToPNG();
    // Built from a pair of iterators, the string keeps its full length even though PNG data holds
    // zero bytes.
    return std::string(bytes.begin(), bytes.end());
}

plat::Json Item(int32_t no, int32_t cnt) {
    return {{"item_no", no}, {"cnt", cnt}};
}

}  // namespace

void StableWorld::attachStandingsWeb(HttpStub& web) {
    // The path is built from the same kBattleOwnerFB that the battle_rank row and the profile card
    // carry in "fb"; a client that follows that id lands here. The picture is encoded once, when
    // the route is set up.
    web.route(std::string("/graph/") + kBattleOwnerFB + "/picture",
              {.body = Face_Png(), .contentType = "image/png"});
}

// Handlers 839 and 843 read this flag under the same lock, so one call switches both the title
// rows and the answer to a claim.
void StableWorld::setHonorComplete(bool bComplete) {
    std::lock_guard lk(mu_);
    honorComplete_ = bComplete;
}

// Looks up with find, since operator[] would insert an entry and cannot be used in a const method;
// a type not yet asked for counts as 0.
int StableWorld::standingRequests(uint16_t type) const {
    std::lock_guard lk(mu_);
    auto it = standingCount_.find(type);
    return it == standingCount_.end() ? 0 : it->second;
}

// Both the shop list (593) and the exchange (595) read this table, so the price shown is the price
// charged. A 595 names its row by "id" in da1, not by item_no. The doubled backslash in the first
// text sends a backslash and an n, not a line break.
plat::Json StableWorld::wpointItems() {
    return plat::Json::array(
        {{{"id", 1}, {"item_no", 8006}, {"cnt", 1}, {"wpoint", 30}, {"desc", "Five stats\\nat once"}},
         {{"id", 2}, {"item_no", 8401}, {"cnt", 255}, {"wpoint", 40}, {"desc", "Rests the horse"}},
         {{"id", 3}, {"item_no", 1001}, {"cnt", 2}, {"wpoint", 50}, {"desc", "A mask"}}});
}

void StableWorld::attachStandings(GameServer& srv) {
    // Takes mu_ and lets it go before returning, so handlers must call it before taking their own
    // lock. It holds this, and the handlers keep copies of it, so the world has to outlive them.
    auto count = [this](uint16_t type) {
        std::lock_guard lk(mu_);
        ++standingCount_[type];
    };
    // Registers a handler that counts the request and answers with fixed rows under one key. The
    // handler outlives this call, so it captures count, reply, key and rows by value; srv is used
    // only while registering.
    auto list = [this, count, &srv](uint16_t ask, uint16_t reply, const char* key, plat::Json rows) {
        srv.onMessage(ask, [count, reply, key, rows](const Message& m, int) {
            count(m.type);
            return Reply::of({{.type = reply, .payload = plat::dumpJson(plat::Json{{key, rows}})}});
        });
    };
    list(863, 864, "crown_rank",
         {{{"h_id", 51}, {"h_name", "Crown Leader"}, {"name", "Ann"}, {"pt", 300}, {"skin", 2}},
          {{"h_id", 52}, {"h_name", "Second Wind"}, {"name", "Bo"}, {"pt", 220}, {"skin", 3}},
          {{"h_id", 53}, {"h_name", "Third Rail"}, {"name", "Cy"}, {"pt", 150}, {"skin", 1}},
          {{"h_id", 54}, {"h_name", "Fourth Gear"}, {"name", "Di"}, {"pt", 90}, {"skin", 4}}});
    list(869, 870, "crown_record",
         {{{"id", 1},
           {"sp_race", 3101},
           {"created_at", "2026-03-05 10:00:00"},
           {"horse_name", "Old Crown"},
           {"name", "Ann"},
           {"skin", 2},
           {"mark", 1},
           {"win1", 3},
           {"win2", 0},
           {"win3", 0},
           {"num_race", 3}}});
    list(841, 842, "honor_record",
         {{{"id", 1},
           {"name", "Ann"},
           {"created_at", "2026-04-01 20:30:00"},
           {"horse_name", "Honor Bright"},
           {"skin", 3},
           {"re_loc", 1},
           {"re_time", 83456},
           {"map_no", 2},
           {"way_no", 1}}});
    // The two rows cover both picture cases: the first has an "fb" id with a picture behind it,
    // the second has "fb" set to "0" and a pa_shirt instead.
    list(
        125, 126, "battle_rank",
        {{{"char_id", kBattleOwner},
          {"name", "Pictured"},
          {"level", 30},
          {"ba", 1800},
          {"fb", kBattleOwnerFB}},
         {{"char_id", 602}, {"name", "Shirted"}, {"level", 25}, {"ba", 1500}, {"fb", "0"}, {"pa_shirt", 2}}});
    list(127, 128, "battle_record",
         {{{"char_id", kBattleOwner},
           {"title_no", 1001},
           {"created_at", "2026-02-01 12:00:00"},
           {"name", "Pictured"},
           {"ba", 2400},
           {"win1", 5},
           {"win2", 2},
           {"win3", 1},
           {"fb", kBattleOwnerFB}}});
    srv.onMessage(867, [count](const Message& m, int) {
        count(m.type);
        const plat::Json t = {{"reward",
                               {{{"n1", 1}, {"n2", 1}, {"item", {Item(1001, 1), Item(2001, 2)}}},
                                {{"n1", 2}, {"n2", 5}, {"item", {Item(2001, 1)}}}}}};
        return Reply::of({{.type = 868, .payload = plat::dumpJson(t)}});
    });
    // Until the flag is set only the first two titles are held: "get" runs 1, 1, 0, 0, 0, and with
    // the flag 1 throughout. sp_race goes up in fours: 0, 4, 8, 12, 16.
    srv.onMessage(839, [this, count](const Message& m, int) {
        count(m.type);
        std::lock_guard lk(mu_);
        plat::Json rows = plat::Json::array();
        for (int k = 0; k < kHonorTitles; ++k)
            rows.push_back({{"sp_race", 4 * k},
                            {"name", "Honor " + std::to_string(k + 1)},
                            {"get", honorComplete_ || k < 2 ? 1 : 0}});
        return Reply::of({{.type = 840, .payload = plat::dumpJson(plat::Json{{"honor_rank", rows}})}});
    });
    // The answer depends on the flag alone and changes nothing, so a repeated claim gets the same
    // code.
    srv.onMessage(843, [this, count](const Message& m, int) {
        count(m.type);
        std::lock_guard lk(mu_);
        return Reply::of({{.type = 844, .da1 = honorComplete_ ? 0 : kClaimRefused}});
    });
    srv.onMessage(593, [count](const Message& m, int) {
        count(m.type);
        return Reply::of({{.type = 594, .payload = plat::dumpJson(plat::Json{{"witem", wpointItems()}})}});
    });
    srv.onMessage(591, [this, count](const Message& m, int) {
        count(m.type);
        std::lock_guard lk(mu_);
        return Reply::of({{.type = 592, .da1 = rec_.player.value("wpoint", 0)}});
    });
    // Reading the points, comparing and writing them back happen under one lock, so two exchanges
    // cannot spend the same points. With 100 points, id 2 costs 40: the reply is 592 with 60, then
    // 596 with 0. With 30 points it is a lone 596 with kNoWPoint and the points stay. Having
    // exactly the price is enough.
    srv.onMessage(595, [this, count](const Message& m, int) {
        count(m.type);
        std::lock_guard lk(mu_);
        const int32_t have = rec_.player.value("wpoint", 0);
        for (const auto& e : wpointItems()) {
            if (e.value("id", 0) != m.da1) continue;
            const int32_t price = e.value("wpoint", 0);
            if (have < price) return Reply::of({{.type = 596, .da1 = kNoWPoint}});
            rec_.player["wpoint"] = have - price;
            return Reply::of({{.type = 592, .da1 = have - price}, {.type = 596, .da1 = 0}});
        }
        // An id that is not in the shop gets the same code as too few points.
        return Reply::of({{.type = 596, .da1 = kNoWPoint}});
    });
    // The pictured owner's card for the rank row's tap (422, in the history handlers).
    std::lock_guard lk(mu_);
    // A record that already has this profile, from its own data or an earlier attach, keeps it as
    // it is and gets no second card.
    bool known = false;
    for (const auto& p : rec_.profiles) known = known || p.value("id", 0) == kBattleOwner;
    if (!known)
        rec_.profiles.push_back(
            {{"id", kBattleOwner}, {"name", "Pictured"}, {"level", 30}, {"fb", kBattleOwnerFB}});
}

}  // namespace zrtools
