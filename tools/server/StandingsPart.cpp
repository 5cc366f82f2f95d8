/*
 * Answers a game client's requests for rankings, records, crown rewards, honor titles and the
 * W-point shop with fixed sample data. attach registers the replies on the server and makes sure
 * the shared record has a profile for the battle owner, while web adds that owner's picture.
 * W-points live in the shared record and are reached through core_.with; the honor flag belongs to
 * this class and is guarded by mu_. Everything else in the replies is constant, so only an
 * exchange of points or a change of the honor state alters what a client sees.
 */
#include "tools/server/StandingsPart.h"

#include <string>
#include <vector>

namespace zrtools {

namespace {

namespace C = Common;

// Sets the number of honor_rank rows; the loop below derives names and sp_race values from it.
constexpr int kHonorTitles = 5;

plat::Json Item(int32_t no, int32_t cnt) {
    return {{"item_no", no}, {"cnt", cnt}};
}

// The rows are written in order of falling "pt", from 300 down to 90, and are sent in that order
// without sorting.
plat::Json CrownRank() {
    return {{{"h_id", 51}, {"h_name", "Crown Leader"}, {"name", "Ann"}, {"pt", 300}, {"skin", 2}},
            {{"h_id", 52}, {"h_name", "Second Wind"}, {"name", "Bo"}, {"pt", 220}, {"skin", 3}},
            {{"h_id", 53}, {"h_name", "Third Rail"}, {"name", "Cy"}, {"pt", 150}, {"skin", 1}},
            {{"h_id", 54}, {"h_name", "Fourth Gear"}, {"name", "Di"}, {"pt", 90}, {"skin", 4}}};
}

plat::Json CrownRecord() {
    return {{{"id", 1},
             {"sp_race", 3101},
             {"created_at", "2026-03-05 10:00:00"},
             {"horse_name", "Old Crown"},
             {"name", "Ann"},
             {"skin", 2},
             {"mark", 1},
             {"win1", 3},
             {"win2", 0},
             {"win3", 0},
             {"num_race", 3}}};
}

plat::Json HonorRecord() {
    return {{{"id", 1},
             {"name", "Ann"},
             {"created_at", "2026-04-01 20:30:00"},
             {"horse_name", "Honor Bright"},
             {"skin", 3},
             {"re_loc", 1},
             {"re_time", 83456},
             {"map_no", 2},
             {"way_no", 1}}};
}

// The first row, the picture route and the profile added in attach share one "fb" id, and the row
// and profile share kBattleOwner too. The second row stands for a player without a picture, with
// "fb" at "0".
plat::Json BattleRank() {
    return {
        {{"char_id", StandingsPart::kBattleOwner},
         {"name", "Pictured"},
         {"level", 30},
         {"ba", 1800},
         {"fb", StandingsPart::kBattleOwnerFB}},
        {{"char_id", 602}, {"name", "Shirted"}, {"level", 25}, {"ba", 1500}, {"fb", "0"}, {"pa_shirt", 2}}};
}

plat::Json BattleRecord() {
    return {{{"char_id", StandingsPart::kBattleOwner},
             {"title_no", 1001},
             {"created_at", "2026-02-01 12:00:00"},
             {"name", "Pictured"},
             {"ba", 2400},
             {"win1", 5},
             {"win2", 2},
             {"win3", 1},
             {"fb", StandingsPart::kBattleOwnerFB}}};
}

}  // namespace

void StandingsPart::web(HttpStub& web) {
    WorldCore::servePicture(web, kBattleOwnerFB);
}

void StandingsPart::setHonorComplete(bool bComplete) {
    std::lock_guard lk(mu_);
    honorComplete_ = bComplete;
}

// True when either the setting or the flag says so, which means that clearing the flag does not
// undo a non-zero setting. The setting is read before mu_ is taken, so core_ is not called with
// this lock held.
bool StandingsPart::complete() const {
    if (core_.setting("honor_complete", 0) != 0) return true;
    std::lock_guard lk(mu_);
    return honorComplete_;
}

// The listing and the exchange share this table, so the displayed price and the charged price
// cannot drift apart. The exchange looks rows up by "id"; item_no and cnt are only listed.
plat::Json StandingsPart::wpointItems() {
    return plat::Json::array(
        {{{"id", 1}, {"item_no", 8006}, {"cnt", 1}, {"wpoint", 30}, {"desc", "Five stats\\nat once"}},
         {{"id", 2}, {"item_no", 8401}, {"cnt", 255}, {"wpoint", 40}, {"desc", "Rests the horse"}},
         {{"id", 3}, {"item_no", 1001}, {"cnt", 2}, {"wpoint", 50}, {"desc", "A mask"}}});
}

void StandingsPart::attach(GameServer& srv) {
    // Each row pairs a request with its reply type, the key of the payload and the rows under it.
    // A further fixed list needs just one more row here.
    const struct {
        int ask, reply;
        const char* key;
        plat::Json rows;
    } lists[] = {{C::ZRC_CROWN_RANK, C::ZRS_CROWN_RANK, "crown_rank", CrownRank()},
                 {C::ZRC_CROWN_RECORD, C::ZRS_CROWN_RECORD, "crown_record", CrownRecord()},
                 {C::ZRC_HONOR_RECORD, C::ZRS_HONOR_RECORD, "honor_record", HonorRecord()},
                 {C::ZRC_BATTLE_RANK, C::ZRS_BATTLE_RANK, "battle_rank", BattleRank()},
                 {C::ZRC_BATTLE_RECORD, C::ZRS_BATTLE_RECORD, "battle_record", BattleRecord()}};
    // These requests get a finished Reply instead of a handler, so the text is built once here and
    // later changes to the rows would not show. The message ids are held as int and narrowed to
    // the 16 bits of a message type.
    for (const auto& l : lists)
        srv.onMessage(
            uint16_t(l.ask),
            Reply::of({{.type = uint16_t(l.reply), .payload = plat::dumpJson(plat::Json{{l.key, l.rows}})}}));
    srv.onMessage(C::ZRC_CROWN_REWARD, [](const Message&, int) {
        const plat::Json t = {{"reward",
                               {{{"n1", 1}, {"n2", 1}, {"item", {Item(1001, 1), Item(2001, 2)}}},
                                {{"n1", 2}, {"n2", 5}, {"item", {Item(2001, 1)}}}}}};
        return Reply::of({{.type = C::ZRS_CROWN_REWARD, .payload = plat::dumpJson(t)}});
    });
    srv.onMessage(C::ZRC_HONOR_RANK, [this](const Message&, int) {
        // complete takes mu_ itself, so it must run before the lock below; the other way round
        // would lock mu_ twice in one thread.
        const bool all = complete();
        std::lock_guard lk(mu_);
        plat::Json rows = plat::Json::array();
        // When not complete, "get" runs 1, 1, 0, 0, 0 for the sp_race values 0, 4, 8, 12 and 16;
        // when complete it is 1 for each row.
        for (int k = 0; k < kHonorTitles; ++k)
            rows.push_back({{"sp_race", 4 * k},
                            {"name", "Honor " + std::to_string(k + 1)},
                            {"get", all || k < 2 ? 1 : 0}});
        return Reply::of(
            {{.type = C::ZRS_HONOR_RANK, .payload = plat::dumpJson(plat::Json{{"honor_rank", rows}})}});
    });
    // Claiming stores nothing, so the code follows the current honor state each time it is asked.
    srv.onMessage(C::ZRC_HONOR_GET_ITEM, [this](const Message&, int) {
        return Reply::of({{.type = C::ZRS_HONOR_GET_ITEM, .da1 = complete() ? 0 : kClaimRefused}});
    });
    srv.onMessage(C::ZRC_WPOINT_ITEM_LIST, [](const Message&, int) {
        return Reply::of({{.type = C::ZRS_WPOINT_ITEM_LIST,
                           .payload = plat::dumpJson(plat::Json{{"witem", wpointItems()}})}});
    });
    srv.onMessage(C::ZRC_WPOINT_VALUE, [this](const Message&, int) {
        // The number in da1 and the totals text are taken from the record within one call, so that
        // they agree.
        return Reply::of({core_.with([](Record& r) {
            return Message{.type = C::ZRS_WPOINT_VALUE,
                           .da1 = int32_t(Record::decimal(r.player, "wpoint")),
                           .payload = r.totalsText()};
        })});
    });
    srv.onMessage(C::ZRC_WPOINT_EXCHANGE, [this](const Message& m, int) {
        // Stays at -1 when no row has the requested id; a real price is never negative, so the
        // check below can tell the two apart.
        int64_t price = -1;
        for (const auto& e : wpointItems())
            if (e.value("id", 0) == m.da1) price = e.value("wpoint", 0);
        // The return type is spelled out because a braced list gives the lambda nothing to deduce
        // it from. Checking and taking the points share one call on the record.
        return Reply::of(core_.with([&](Record& r) -> std::vector<Message> {
            const int64_t have = Record::decimal(r.player, "wpoint");
            // An unknown id and too few points get the same code, and the totals sent along are
            // unchanged.
            if (price < 0 || have < price)
                return {{.type = C::ZRS_WPOINT_EXCHANGE, .da1 = kNoWPoint, .payload = r.totalsText()}};
            r.player["wpoint"] = have - price;
            // Read after the points are taken, so both messages carry the new state. With 100
            // points, id 3 costs 50: the value message says 50, then the exchange message says 0
            // for success.
            const std::string totals = r.totalsText();
            return {{.type = C::ZRS_WPOINT_VALUE, .da1 = int32_t(have - price), .payload = totals},
                    {.type = C::ZRS_WPOINT_EXCHANGE, .da1 = 0, .payload = totals}};
        }));
    });
    // The pictured owner's card for the rank row's tap (422, in the history handlers).
    core_.with([](Record& r) {
        // The return leaves only the lambda. It keeps a profile that is already there and stops a
        // repeated attach from adding a second one.
        for (const auto& p : r.profiles)
            if (p.value("id", 0) == kBattleOwner) return;
        r.profiles.push_back(
            {{"id", kBattleOwner}, {"name", "Pictured"}, {"level", 30}, {"fb", kBattleOwnerFB}});
    });
}

}  // namespace zrtools
