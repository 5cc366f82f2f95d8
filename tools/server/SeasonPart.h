// The regular season of the stable world:
//
//   load: "season": {"start", "end", "length", "rank"} in seconds relative to the core's
//     anchor (default: began three days before, ends in four, seven days long, rank 25)
//   login: 381 with "re_stsec" and "re_endsec" when the world names its season
//   380 -> 381, the seasons rolled on by "length" until the current one has not ended
//   382 -> 383 with the rank
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class SeasonPart : public WorldPart {
public:
    using WorldPart::WorldPart;
    bool load(const plat::Json& w, std::string* error, std::vector<std::function<void()>>& take) override;
    void attach(GameServer& srv) override;
    void login(std::vector<Message>& out) override;

    // The current season's start and end (epoch seconds) at the clock's second now.
    std::pair<int64_t, int64_t> season() const;

private:
    struct Season {
        int64_t start = -3 * 86400, end = 4 * 86400, length = 7 * 86400;
        int32_t rank = 25;
        bool bGiven = false;  // the world names it: the login reply carries it
    };
    // 381 with the current season; bRoll moves past seasons that have ended.
    Message seasonData(bool bRoll);                          // takes mu_
    std::pair<int64_t, int64_t> seasonNow(int64_t t) const;  // under mu_

    mutable std::mutex mu_;
    Season season_;
    int64_t shift_ = 0;  // seasons rolled on since the anchor's
};

}  // namespace zrtools
