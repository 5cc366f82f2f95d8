// The stud side of the stable world: offering a breeding horse as a stud
// (771 -> 772, the horse busy for the period) and its mating log (782 -> 783).
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// The answer for a horse that is not in the breeding list, for text that cannot be read and for a
// period other than 1, 3 or 7 days.
constexpr int32_t kUnknown = 5;
constexpr int64_t kDay = 86400;

int64_t intOf(const plat::Json& o, const char* key, int64_t def = 0) {
    auto it = o.find(key);
    return it != o.end() && it->is_number_integer() ? it->get<int64_t>() : def;
}

}  // namespace

plat::Json StableWorld::defaultMatLog() {
    return plat::Json::array({{{"date", "2026-11-30 21:15:00"},
                               {"price", 1200},
                               {"name", "Little Oak"},
                               {"host", "Rival"},
                               {"spouse", "Quiet Rain"},
                               {"skin", 3},
                               {"sex", 1},
                               {"child_id", 9001}},
                              {{"date", "2026-10-02"},  // no time: shown as it comes
                               {"price", 800},
                               {"name", "Oak Song"},
                               {"host", "Rival"},
                               {"spouse", "Grey Lady"},
                               {"skin", 2},
                               {"sex", 0},
                               {"child_id", 9002}}});
}

// The default log is set first and stays when the world has no "mat_log" or a wrong one. An empty
// array is a valid log and replaces the default. The entries themselves are not checked, and error
// may be null.
bool StableWorld::readStud(const plat::Json& w, plat::Json& log, std::string* error) {
    log = defaultMatLog();
    auto it = w.find("mat_log");
    if (it == w.end()) return true;
    if (!it->is_array()) {
        if (error) *error = "\"mat_log\" is no array";
        return false;
    }
    log = *it;
    return true;
}

// Returns 0 or the code for the reply. The checks run in order: known horse, refusal, period. The
// horse and the offer list change only once all have passed; an offer of 3 days sets work_time to
// 259200 seconds.
int32_t StableWorld::offerStud(int32_t horse, const std::string& text) {
    std::lock_guard lk(mu_);
    // Points into rec_.bhorse, so it holds only while the lock is kept and the list does not
    // change size.
    plat::Json* h = nullptr;
    for (auto& b : rec_.bhorse)
        if (intOf(b, "id") == horse) h = &b;
    if (!h) return kUnknown;
    if (int32_t code = refusal(771, horse)) return code;
    auto offer = plat::parseJson(text);
    // Unreadable text, a non-object or a missing "day" all become 0, which the next check turns
    // down.
    const int64_t day = offer && offer->is_object() ? intOf(*offer, "day") : 0;
    if (day != 1 && day != 3 && day != 7) return kUnknown;
    (*h)["work_time"] = day * kDay;  // relative to the clock, as the lists send it
    // Keeps the text exactly as it came, and only for accepted offers.
    studOffers_.push_back(text);
    return 0;
}

std::vector<std::string> StableWorld::studOffers() const {
    std::lock_guard lk(mu_);
    return studOffers_;
}

void StableWorld::attachStud(GameServer& srv) {
    srv.onMessage(771, [this](const Message& m, int) {
        // offerStud takes and releases mu_ itself, so the lock for the totals comes after it. A
        // refused offer goes back with an empty payload.
        const int32_t code = offerStud(m.da1, m.payload);
        std::string totals;
        if (code == 0) {
            std::lock_guard lk(mu_);
            totals = balanceText();
        }
        return Reply::of({{.type = 772, .da1 = code, .payload = totals}});
    });
    // Any horse in the breeding list gets the one shared log; an unknown id gets an empty "log"
    // array, not an error code.
    srv.onMessage(782, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        bool known = false;
        for (const auto& b : rec_.bhorse) known = known || intOf(b, "id") == m.da1;
        return Reply::of(
            {{.type = 783, .payload = plat::Json{{"log", known ? matLog_ : plat::Json::array()}}.dump()}});
    });
}

}  // namespace zrtools
