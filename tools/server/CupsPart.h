// The cups, the derby and the player's W-point stakes of the stable world, on the world's
// clock (A the first login's clock second): small cups 4000 + k (type 3, k 0..3) start at
// A + (k - 1) * 1800 + 900, large cups 4100 + k (type 4, stage k + 1, k 0..2) at
// A + (k - 1) * 3600 + 1800; derby heats 4201..4204 (stages 1..4, special races 5..8, heat 2
// bettable) start at A - 3600, A + 600, A + 2400, A + 4200 and the final 4205 (stage 99) at
// A + 7200; a field forms 900 s before its start.
//
//   851 -> 852 with the cups
//   811 -> 812 with the derby heats and the final
//   505 of these races -> twelve runners "Cup runner n"
//   819 -> 820 {"race_no", "win", "total"} with the player's W-point stakes
//   817 (race, runner) -> 818(0) with the totals, "der_bet" taken from "wpoint" (415 short,
//     460 at "der_betlimit", 461 at "der_beteach", 226 once started, 5 unknown race or runner)
//   821 -> 822(0) with the stakes refunded and the totals (226 once started, 5 unknown race)
//   815 -> 816 with two winners, their "sp_race" the derby's name in the message table and
//     their courses in the path table
//   813 (race, 99 for the final) -> 814 with that usData and "p1", "p2", "p3", "pa"
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class CupsPart : public WorldPart {
public:
    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;
    bool runners(int32_t race, std::vector<Message>& out) override;

private:
    Message stake(int32_t race, uint16_t runner);
    Message clear(int32_t race);

    mutable std::mutex mu_;
    std::map<int32_t, std::array<int32_t, 12>> stakes_;  // W points by derby race and runner
};

}  // namespace zrtools
