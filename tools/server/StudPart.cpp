/*
 * Takes stud offers for breeding horses and serves the mating log. The horse and the points live
 * in the core's record, while the log and the accepted offer texts are held here under mu_, which
 * is locked before core_.with. load only prepares the log and leaves a callback that installs it.
 */
#include "tools/server/StudPart.h"

namespace zrtools {

namespace {

namespace C = Common;

constexpr int64_t kDay = 86400;

}  // namespace

plat::Json StudPart::defaultMatLog() {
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

bool StudPart::load(const plat::Json& w, std::string* error, std::vector<std::function<void()>>& take) {
    plat::Json log = defaultMatLog();
    if (auto it = w.find("mat_log"); it != w.end()) {
        if (!it->is_array()) {
            if (error) *error = "\"mat_log\" is no array";
            return false;
        }
        log = *it;
    }
    // The current log and offers change only when this callback runs, so a load rejected above
    // leaves them alone. The log is captured by value because the callback may run after load has
    // returned.
    take.push_back([this, log = std::move(log)] {
        std::lock_guard lk(mu_);
        matLog_ = log;
        studOffers_.clear();
    });
    return true;
}

int32_t StudPart::offerStud(int32_t horse, const std::string& text) {
    // Looked up early but applied only once the horse is found, so an unknown horse gets kUnknown
    // even when a refusal is set.
    const int32_t refused = core_.refusal(C::ZRC_MAT_SEED, horse);
    auto offer = plat::parseJson(text);
    // A text that is no JSON object gives day 0, which the check for 1, 3 or 7 turns into
    // kUnknown.
    const int64_t day = offer && offer->is_object() ? Record::integer(*offer, "day") : 0;
    const bool open = offer && offer->is_object() && offer->value("p", false);
    // The public pays "se_price" points a day; friends and the group see it free.
    const int64_t fee = open ? core_.setting("se_price", 1) * day : 0;
    std::lock_guard lk(mu_);
    const int32_t code = core_.with([&](Record& r) {
        plat::Json* h = r.breedHorse(horse);
        if (!h) return kUnknown;
        if (refused) return refused;
        if (day != 1 && day != 3 && day != 7) return kUnknown;
        // Paid after all other checks, so a rejected offer costs nothing. A public 3-day offer at
        // "se_price" 2 costs 6 points and sets "work_time" to 259200.
        if (!r.spend(0, fee)) return kShortPoint;
        (*h)["work_time"] = day * kDay;  // relative to the clock, as the lists send it
        return int32_t(0);
    });
    if (code == 0) studOffers_.push_back(text);
    return code;
}

std::vector<std::string> StudPart::studOffers() const {
    std::lock_guard lk(mu_);
    return studOffers_;
}

void StudPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_MAT_SEED, [this](const Message& m, int) {
        const int32_t code = offerStud(m.da1, m.payload);
        return Reply::of(
            {{.type = C::ZRS_MAT_SEED, .da1 = code, .payload = code == 0 ? core_.totalsText() : ""}});
    });
    srv.onMessage(C::ZRC_MAT_LOG, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        // There is one log for the whole world: the horse only decides between those rows and an
        // empty array.
        const bool known = core_.with([&](Record& r) { return r.breedHorse(m.da1) != nullptr; });
        return Reply::of({{.type = C::ZRS_MAT_LOG,
                           .payload = plat::Json{{"log", known ? matLog_ : plat::Json::array()}}.dump()}});
    });
}

}  // namespace zrtools
