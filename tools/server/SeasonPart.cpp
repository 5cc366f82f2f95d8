// The world's regular season (see SeasonPart.h).
#include "tools/server/SeasonPart.h"

namespace zrtools {

namespace {

namespace C = Common;

// A missing key counts as success and leaves out untouched, which is how the defaults in Season
// survive a partial "season".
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

bool SeasonPart::load(const plat::Json& w, std::string* error, std::vector<std::function<void()>>& take) {
    Season s;
    if (auto it = w.find("season"); it != w.end()) {
        if (!it->is_object()) {
            if (error) *error = "\"season\" is no object";
            return false;
        }
        // The helper writes 64-bit values, so rank passes through a temporary that starts at the
        // default.
        int64_t rank = s.rank;
        if (!integer(*it, "start", s.start, error) || !integer(*it, "end", s.end, error) ||
            !integer(*it, "length", s.length, error) || !integer(*it, "rank", rank, error))
            return false;
        s.rank = int32_t(rank);
        // Set for any object, even an empty one, which then announces the default season at login.
        s.bGiven = true;
        // The roll in seasonData adds length until the end passes the clock; with zero or less it
        // might never finish.
        if (s.length <= 0) {
            if (error) *error = "\"season\" needs a positive \"length\"";
            return false;
        }
    }
    take.push_back([this, s] {
        std::lock_guard lk(mu_);
        season_ = s;
        // The new season counts from its own start, so rolls made for the previous world are
        // dropped.
        shift_ = 0;
    });
    return true;
}

// With an anchor of 0 the season is laid around t itself. By default, a shift of 1 moves the start
// from 3 days before the anchor to 4 days after it, and the end from 4 days to 11.
std::pair<int64_t, int64_t> SeasonPart::seasonNow(int64_t t) const {
    const int64_t a = core_.anchor();
    const int64_t anchor = a != 0 ? a : t;
    const int64_t shift = shift_ * season_.length;
    return {anchor + season_.start + shift, anchor + season_.end + shift};
}

std::pair<int64_t, int64_t> SeasonPart::season() const {
    const int64_t t = core_.now();
    std::lock_guard lk(mu_);
    return seasonNow(t);
}

// The roll stays in shift_, so season() and later logins report the rolled season too. Asked 12
// days after the anchor with the defaults, the ends tried are day 4, 11 and 18, leaving shift_ at
// 2. A season ending exactly now counts as ended.
Message SeasonPart::seasonData(bool bRoll) {
    const int64_t t = core_.now();
    std::lock_guard lk(mu_);
    // A season that has ended makes way for the next one when the client asks.
    if (bRoll)
        while (seasonNow(t).second <= t) ++shift_;
    const auto [start, end] = seasonNow(t);
    return {.type = C::ZRS_REGULAR_DATA,
            .payload = plat::dumpJson(plat::Json{{"re_stsec", start}, {"re_endsec", end}})};
}

void SeasonPart::login(std::vector<Message>& out) {
    {
        // The block releases mu_ before seasonData locks it again; std::mutex is not recursive, so
        // holding it across the call would deadlock.
        std::lock_guard lk(mu_);
        if (!season_.bGiven) return;
    }
    out.push_back(seasonData(false));
}

void SeasonPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_REGULAR_DATA, [this](const Message&, int) { return Reply::of({seasonData(true)}); });
    srv.onMessage(C::ZRC_REGULAR_RANK, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        return Reply::of({{.type = C::ZRS_REGULAR_RANK, .da1 = season_.rank}});
    });
}

}  // namespace zrtools
