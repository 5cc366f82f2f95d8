/*
 * Answers result and relogin requests for the races registered through play, and returns false
 * with the output untouched for a race that is not registered. Each request copies the entry under
 * mu_ and reads the places with the lock released. A decided match result also goes through count,
 * which raises the player's total once per race number.
 */
#include "tools/server/ServerRacePart.h"

#include <utility>

namespace zrtools {

void ServerRacePart::play(int32_t race, plat::Json runners, Places places) {
    std::lock_guard lk(mu_);
    // An empty function is never stored, so relogin and result can call places without testing it.
    // Forgetting a race leaves its number in counted_.
    if (places)
        races_[race] = {std::move(runners), std::move(places)};
    else
        races_.erase(race);
}

bool ServerRacePart::relogin(int32_t race, std::vector<Message>& out) {
    Places places;
    {
        std::lock_guard lk(mu_);
        auto it = races_.find(race);
        if (it == races_.end()) return false;
        places = it->second.places;
    }
    // Read outside the lock: the timeline takes its own.
    out.push_back({.type = Common::ZRS_RELOGIN_RACE, .da1 = places().empty() ? 0 : kRaceOver});
    return true;
}

bool ServerRacePart::result(uint16_t reply, int type, int32_t race, std::vector<Message>& out) {
    Played played;
    {
        std::lock_guard lk(mu_);
        auto it = races_.find(race);
        if (it == races_.end()) return false;
        played = it->second;
    }
    // Read outside the lock: the timeline takes its own.
    const auto got = played.places();
    if (got.empty()) {
        out.push_back({.type = reply, .da1 = kNotOver, .payload = "{}"});
        return true;
    }
    plat::Json loc = plat::Json::array(), time = plat::Json::array();
    // The record has kPlaces entries however many are decided: with slots 5, 2 and 9 placed,
    // res_loc is 5, 2, 9 and then nine zeros.
    for (size_t p = 0; p < size_t(kPlaces); ++p) {
        loc.push_back(p < got.size() ? got[p].slot : 0);
        time.push_back(p < got.size() ? got[p].time : 0);
    }
    std::vector<Message> counted;
    if (reply == Common::ZRS_MATCH_RESULT) counted = count(race);  // the 524, not a late 911
    plat::Json rec = {{"type", type}, {"rec_time", got.front().time}, {"res_loc", loc}, {"res_time", time}};
    for (const char* k : {"r_host", "r_horse"})
        if (played.runners.is_object() && played.runners.contains(k)) rec[k] = played.runners[k];
    out.push_back({.type = reply, .payload = plat::dumpJson(rec)});
    out.insert(out.end(), counted.begin(), counted.end());
    return true;
}

std::vector<Message> ServerRacePart::count(int32_t race) {
    {
        std::lock_guard lk(mu_);
        // insert tells whether the number is new, so of two threads asking at once only one goes
        // on to raise num_zr.
        if (!counted_.insert(race).second) return {};
    }
    const int64_t n = core_.with([](Record& r) {
        const int64_t v = Record::integer(r.player, "num_zr") + 1;
        r.player["num_zr"] = v;
        return v;
    });
    return {{.type = Common::ZRS_CHAR_RESULT, .payload = plat::dumpJson(plat::Json{{"num_zr", n}})}};
}

}  // namespace zrtools
