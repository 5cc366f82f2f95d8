// The race results the client fetches horse by horse after a race:
//
//   655 (race, {"loc", "time"}) -> 916 with the rider's id, the player's first race horse (a
//     client race's file seats no horse of the stable); its result waits from then on, the
//     record already taken: one race more ("num_race"), a point of "score"
//   917 (horse) -> 918 with the horse's record after its race (relative times made absolute,
//     the record keeps it) while its result waits and the horse is still in the stable;
//     919 otherwise (nothing to fetch: the client drops the horse from its queue)
//   login: 916 for every horse whose result still waits (a client's queue does not
//     outlive its run), the world's "hresult" ids first (races ended before this run)
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class ResultQueuePart : public WorldPart {
public:
    using WorldPart::WorldPart;
    bool load(const plat::Json& w, std::string* error, std::vector<std::function<void()>>& take) override;
    void attach(GameServer& srv) override;
    void login(std::vector<Message>& out) override;

    // The horses whose result waits, in announcement order.
    std::vector<int32_t> waiting() const;

private:
    // The rider of a client race that ended: its result waits from now on; 0 when the
    // player has no race horse.
    int32_t raceEnd();
    Message answer(int32_t horse);

    mutable std::mutex mu_;
    std::vector<int32_t> waiting_;
};

}  // namespace zrtools
