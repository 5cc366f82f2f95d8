// The world's tutorial: the state and action reports, the tutorial race and its end
// (see TutorialPart.h).
#include "tools/server/TutorialPart.h"

#include "tools/server/ChallengeRace.h"

namespace zrtools {

namespace {

namespace C = Common;

}  // namespace

// Returns a copy made under the lock, so a caller can walk it while reader threads keep appending.
std::vector<TutorialPart::TutorialMsg> TutorialPart::tutorialLog() const {
    std::lock_guard lk(mu_);
    return log_;
}

// The three values stay in force for every later race start, as no reply clears them. Calling with
// 0 alone restores the usual answer, since the defaults are an empty payload and slot -1. A
// nonzero code wins over a payload or slot.
void TutorialPart::setTutorialRefusal(int32_t iCode, const std::string& payload, int iSlot) {
    std::lock_guard lk(mu_);
    refuse_ = iCode;
    payload_ = payload;
    slot_ = iSlot;
}

Message TutorialPart::raceStart(const Message& m) {
    const auto ask = plat::parseJson(m.payload);
    std::lock_guard lk(mu_);
    log_.push_back({m.type, m.da1, m.payload});
    if (refuse_ != 0) return {.type = C::ZRS_TU_RACE_START, .da1 = refuse_};
    // Either override is enough. Slot 0 counts as set, because only a negative slot means none, so
    // an empty payload with slot 0 answers with data 0 and no text.
    if (!payload_.empty() || slot_ >= 0)
        return {.type = C::ZRS_TU_RACE_START,
                .data = uint16_t(slot_ < 0 ? kChallengeSlot : slot_),
                .da1 = 0,
                .payload = payload_};
    if (challengeIndex(m.da1) < 0 || !ask || !ask->is_object() || !ask->contains("h_id"))
        return {.type = C::ZRS_TU_RACE_START, .da1 = kUnknown};
    const int32_t horse = ask->value("h_id", 0);
    // Lock order: mu_, held since the request was logged, then the core's inside with().
    const plat::Json d = core_.with([&](const Record& r) { return challengeData(r, m.da1, horse, false); });
    return {.type = C::ZRS_TU_RACE_START,
            .data = uint16_t(kChallengeSlot),
            .da1 = 0,
            .payload = plat::dumpJson(d)};
}

void TutorialPart::attach(GameServer& srv) {
    // The state and action reports go on the record as well as the log.
    auto report = [this](const char* key) {
        // The key is captured as a bare pointer, which holds because both callers pass string
        // literals.
        return [this, key](const Message& m, int) {
            std::lock_guard lk(mu_);
            log_.push_back({m.type, m.da1, m.payload});
            core_.with([&](Record& r) { r.player[key] = m.da1; });
            return Reply::of({});
        };
    };
    srv.onMessage(C::ZRC_TUTORIAL_STATE, report("t_state"));
    srv.onMessage(C::ZRC_TUTORIAL_ACTION, report("t_action"));
    srv.onMessage(C::ZRC_TU_RACE_START, [this](const Message& m, int) { return Reply::of({raceStart(m)}); });
    srv.onMessage(C::ZRC_TU_RACE_END, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        log_.push_back({m.type, m.da1, m.payload});
        return Reply::of({});
    });
}

}  // namespace zrtools
