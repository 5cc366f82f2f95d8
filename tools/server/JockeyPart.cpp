/*
 * Answers jockey offer requests with up to five numbers cut from a configured list. load() parses
 * the world settings into locals and queues one closure in take, so the live fields change only
 * when that closure runs, under mu_. attach() routes each request to offer(), which takes the same
 * lock. A repeated request for the same race and horse gets the same jockeys, while the sequence
 * number goes up.
 */
#include "tools/server/JockeyPart.h"

namespace zrtools {

namespace C = Common;

bool JockeyPart::load(const plat::Json& w, std::string* error, std::vector<std::function<void()>>& take) {
    std::vector<int32_t> jockeys{1, 2, 3, 4, 5, 6, 7};
    if (auto it = w.find("jockey"); it != w.end()) {
        jockeys.clear();
        if (it->is_array())
            for (const auto& e : *it)
                if (e.is_number_integer()) jockeys.push_back(e.get<int32_t>());
        // offer() divides by the list's size, so an empty list must never be installed.
        if (jockeys.empty()) {
            if (error) *error = "\"jockey\" holds no jockey numbers";
            return false;
        }
    }
    int32_t refuseRace = -1, refuseCode = 0;
    if (auto it = w.find("jockey_refuse"); it != w.end()) {
        if (!it->is_object()) {
            if (error) *error = "\"jockey_refuse\" is no object";
            return false;
        }
        refuseRace = static_cast<int32_t>(Record::integer(*it, "r_no", -1));
        refuseCode = static_cast<int32_t>(Record::integer(*it, "code", 0));
    }
    take.push_back([this, jockeys = std::move(jockeys), refuseRace, refuseCode]() mutable {
        std::lock_guard lk(mu_);
        jockeys_ = std::move(jockeys);
        refuseRace_ = refuseRace;
        refuseCode_ = refuseCode;
    });
    return true;
}

Message JockeyPart::offer(int32_t race, const std::string& horse) {
    std::lock_guard lk(mu_);
    ++offers_;
    if (race == refuseRace_) return {.type = C::ZRS_MATCH_JOCKEY, .da1 = refuseCode_, .payload = "{}"};
    int64_t h = 0;
    for (char c : horse) {
        // The id ends at the first non-digit ("12a" gives 12, empty text 0), and the bound stops
        // long digit strings before h can overflow.
        if (c < '0' || c > '9' || h > 100000000) break;
        h = h * 10 + (c - '0');
    }
    plat::Json offer = plat::Json::array();
    const size_t n = jockeys_.size();
    // Adding n before the second modulo keeps a negative race in range. With seven jockeys, race
    // 13 and horse "25" give 38 % 7 = 3, so the offer wraps round to 4, 5, 6, 7, 1.
    const size_t first =
        static_cast<size_t>((static_cast<int64_t>(race) + h) % static_cast<int64_t>(n) + n) % n;
    for (size_t k = 0; k < 5 && k < n; ++k) offer.push_back(jockeys_[(first + k) % n]);
    return {.type = C::ZRS_MATCH_JOCKEY,
            .payload = plat::Json{{"h_id", h}, {"r_no", race}, {"jockey", offer}, {"seq", offers_}}.dump()};
}

void JockeyPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_MATCH_JOCKEY,
                  [this](const Message& m, int) { return Reply::of({offer(m.da1, m.payload)}); });
}

}  // namespace zrtools
