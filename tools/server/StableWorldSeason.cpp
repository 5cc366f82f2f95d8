// The world's regular season (see StableWorld.h).
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// Reads the optional season settings of a world and tells the client when the season starts and
// ends. start and end are offsets in seconds from the first login, and seasonShift_ counts how
// many lengths the season has moved on. Request 380 moves an ended season forward, while the login
// message reports it as it stands.
bool integer(const plat::Json& s, const char* key, int64_t& out, std::string* error) {
    auto it = s.find(key);
    if (it == s.end()) return true;
    if (!it->is_number_integer()) {
        if (error) *error = std::string("\"season\" has a \"") + key + "\" that is no integer";
        return false;
    }
    out = it->get<int64_t>();
    return true;
}

}  // namespace

// A world without a season is valid and keeps the defaults, with bGiven false.
bool StableWorld::loadSeason(const plat::Json& w, Season& out, std::string* error) {
    out = Season{};
    auto it = w.find("season");
    if (it == w.end()) return true;
    if (!it->is_object()) {
        if (error) *error = "\"season\" is no object";
        return false;
    }
    int64_t rank = out.rank;
    if (!integer(*it, "start", out.start, error) || !integer(*it, "end", out.end, error) ||
        !integer(*it, "length", out.length, error) || !integer(*it, "rank", rank, error))
        return false;
    out.rank = int32_t(rank);
    out.bGiven = true;
    // With a length of zero or less, the loop in seasonData might never end.
    if (out.length <= 0) {
        if (error) *error = "\"season\" needs a positive \"length\"";
        return false;
    }
    return true;
}

// The caller holds mu_. Before the first login t stands in for the anchor.
std::pair<int64_t, int64_t> StableWorld::seasonNow(int64_t t) const {
    const int64_t anchor = anchor_ != 0 ? anchor_ : t;
    const int64_t shift = seasonShift_ * season_.length;
    return {anchor + season_.start + shift, anchor + season_.end + shift};
}

std::pair<int64_t, int64_t> StableWorld::season() const {
    const int64_t t = now();
    std::lock_guard lk(mu_);
    return seasonNow(t);
}

Message StableWorld::seasonData(bool bRoll) {
    const int64_t t = now();
    std::lock_guard lk(mu_);
    // A season that has ended makes way for the next one when the client asks.
    if (bRoll)
        while (seasonNow(t).second <= t) ++seasonShift_;
    const auto [start, end] = seasonNow(t);
    return {.type = 381, .payload = plat::dumpJson(plat::Json{{"re_stsec", start}, {"re_endsec", end}})};
}

std::optional<Message> StableWorld::seasonLogin() {
    {
        // Released before seasonData, which locks mu_ again.
        std::lock_guard lk(mu_);
        if (!season_.bGiven) return std::nullopt;
    }
    return seasonData(false);
}

void StableWorld::attachSeason(GameServer& srv) {
    srv.onMessage(380, [this](const Message&, int) { return Reply::of({seasonData(true)}); });
    srv.onMessage(382, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        return Reply::of({{.type = 383, .da1 = season_.rank}});
    });
}

}  // namespace zrtools
