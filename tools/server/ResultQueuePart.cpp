// The race results fetched horse by horse (see ResultQueuePart.h).
#include "tools/server/ResultQueuePart.h"

#include <algorithm>
#include <string>

namespace zrtools {

namespace {

namespace C = Common;

}  // namespace

// Everything is checked into a local list first, so a bad world leaves the queue as it was. A
// world without "hresult" is valid and empties the queue once the queued function runs.
bool ResultQueuePart::load(const plat::Json& w, std::string* error,
                           std::vector<std::function<void()>>& take) {
    std::vector<int32_t> ids;
    if (auto it = w.find("hresult"); it != w.end()) {
        if (!it->is_array()) {
            if (error) *error = "\"hresult\" is no array";
            return false;
        }
        for (const auto& e : *it) {
            if (!e.is_number_integer()) {
                if (error) *error = "\"hresult\" holds something other than horse ids";
                return false;
            }
            ids.push_back(e.get<int32_t>());
        }
    }
    take.push_back([this, ids] {
        std::lock_guard lk(mu_);
        waiting_ = ids;
    });
    return true;
}

std::vector<int32_t> ResultQueuePart::waiting() const {
    std::lock_guard lk(mu_);
    return waiting_;
}

// Works on the copy from waiting(), so mu_ is not held while the messages are built.
void ResultQueuePart::login(std::vector<Message>& out) {
    for (int32_t id : waiting()) out.push_back({.type = C::ZRS_RACE_HRESULT_ID, .da1 = id});
}

// Holds mu_ before entering the core, the same order as answer; keep it that way in new code. Id 0
// is reserved to mean that there is no rider.
int32_t ResultQueuePart::raceEnd() {
    std::lock_guard lk(mu_);
    const int32_t rider = core_.with([](Record& r) -> int32_t {
        if (r.rhorse.empty() || !r.rhorse[0].is_object()) return 0;
        plat::Json& h = r.rhorse[0];
        // h refers into the live record, so the new counts are there before the client fetches the
        // result.
        h["num_race"] = Record::integer(h, "num_race") + 1;
        h["score"] = Record::integer(h, "score") + 1;
        return int32_t(Record::integer(h, "id"));
    });
    // A horse that races again before its result is fetched stays queued once, in its old
    // position, though its counts have risen twice.
    if (rider != 0 && std::find(waiting_.begin(), waiting_.end(), rider) == waiting_.end())
        waiting_.push_back(rider);
    return rider;
}

// A result can be fetched once: asking again for the same horse gives the clear message.
Message ResultQueuePart::answer(int32_t horse) {
    std::lock_guard lk(mu_);
    const auto it = std::find(waiting_.begin(), waiting_.end(), horse);
    std::string record;
    if (it != waiting_.end()) {
        const int64_t t = core_.now();
        // A horse that has left the stable yields an empty string, which selects the clear message
        // below.
        record = core_.with([&](Record& r) {
            const plat::Json* h = r.raceHorse(horse);
            return h ? plat::dumpJson(WorldCore::stamped(*h, t)) : std::string();
        });
        // Removed even when the horse is gone, so login does not announce it again. The iterator
        // is still valid because mu_ has been held since the search.
        waiting_.erase(it);
    }
    if (record.empty()) return {.type = C::ZRS_RACE_HRESULT_CLEAR, .da1 = horse};
    return {.type = C::ZRS_RACE_HRESULT_DATA, .da1 = horse, .payload = record};
}

void ResultQueuePart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_CL_RACE_END, [this](const Message&, int) {
        const int32_t rider = raceEnd();
        // Without a race horse the client gets an empty reply, not an id of 0.
        if (rider == 0) return Reply{};
        return Reply::of({{.type = C::ZRS_RACE_HRESULT_ID, .da1 = rider}});
    });
    srv.onMessage(C::ZRC_RACE_HRESULT_DATA,
                  [this](const Message& m, int) { return Reply::of({answer(m.da1)}); });
}

}  // namespace zrtools
