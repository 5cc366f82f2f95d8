// The stable actions of the stable world, each refused with the code the world's
// "refuse" names for the horse under its type (core_.refusal):
//
//   556 -> 557(0), then 560 with the horse now breeding (its times at the clock)
//   554 (keep flag in data) -> 555(0), the horse gone, its items off, the flag recorded
//   567 -> 568(0), then 16 with the totals after the cost ("ap_cash", "ap_point" of the
//          settings, else 50 and 0); 568(kShortCash) when short
//   570 -> 571(0, tickets left in data, "sp_tr" of the record); a refusal carries the count
//          unchanged
//   572 -> 573(0, the gelding's levels before and after, temper one up), then 16 with the
//          totals after "spay_cash" and "spay_point" (200000, 25); 573(kShortCash) when short
//   561 (keep flag) -> 562(0), the breeding horse gone, the flag recorded
// kUnknown for a horse the lists lack (572: or no male). Free cash and points are spent first.
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class ActionsPart : public WorldPart {
public:
    static constexpr int32_t kUnknown = 5;
    static constexpr int32_t kShortCash = 166;

    using WorldPart::WorldPart;
    bool load(const plat::Json& w, std::string* error, std::vector<std::function<void()>>& take) override;
    void attach(GameServer& srv) override;

    // The keep flag of the last deletion of that horse (554 or 561); -1 when none.
    int keepFlag(int32_t id) const;
    // Ids of the world's race or breeding horses, in list order.
    std::vector<int32_t> raceIds() const;
    std::vector<int32_t> breedIds() const;

private:
    void keep(int32_t id, int flag);

    mutable std::mutex mu_;
    std::vector<std::pair<int32_t, int>> keeps_;
};

}  // namespace zrtools
