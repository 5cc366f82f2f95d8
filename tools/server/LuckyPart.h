// The lucky draws of the stable world, each priced by its "ld_*" setting:
//
//   481 / 483 -> 482 / 484   horses, single / ten ("horse"; the second horse a mare)
//   485 / 487 -> 486 / 488   cash items ("citem", paid in cash)
//   489 / 491 -> 490 / 492   point items ("pitem")
//   493       -> 494         point training items ("pitem")
//   495       -> 496(kRefused)
//
// A draw answers "mode" (0 single, 1 ten), every total after the price (free cash or
// points first) and the prize array: every other item numbered above 8000, the third card
// of a ten-draw and the prize of every second single draw of a pool with "msg" 1;
// kShortCash / kShortPoint when short.
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <map>

#include "tools/server/WorldCore.h"

namespace zrtools {

class LuckyPart : public WorldPart {
public:
    static constexpr int32_t kShortCash = 166;
    static constexpr int32_t kShortPoint = 139;
    static constexpr int32_t kRefused = 5;

    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;

private:
    // The single draws paid, by draw (taken under the core's lock).
    std::map<uint16_t, int> singles_;
};

}  // namespace zrtools
