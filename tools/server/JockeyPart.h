// Jockey offers of the stable world: 520 (race in da1, the horse id as text) ->
// 521 {"h_id", "r_no", "jockey": five numbers drawn from "jockey", "seq": offers
// answered so far}; the race "jockey_refuse" names is answered with its code and {}.
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class JockeyPart : public WorldPart {
public:
    using WorldPart::WorldPart;
    bool load(const plat::Json& w, std::string* error, std::vector<std::function<void()>>& take) override;
    void attach(GameServer& srv) override;
    // The reply to an offer request.
    Message offer(int32_t race, const std::string& horse);

private:
    mutable std::mutex mu_;
    std::vector<int32_t> jockeys_{1, 2, 3, 4, 5, 6, 7};
    int32_t refuseRace_ = -1;
    int32_t refuseCode_ = 0;
    int offers_ = 0;
};

}  // namespace zrtools
