// The challenge races, the season ranking and the top-grade schedule of the stable world:
//
//   651 -> 652 with the six challenge races kDareRace.. of types 0, 1, 2, 1, 0, 1
//     ("start_at" set once entered)
//   653 (race, {"h_id", "j_no"}) -> 654(0, kDareSlot in data) with the race data (twelve
//     hosts and horses, the entered horse in kDareSlot), then 658(race) with the runners'
//     abilities; 654(kUnknown) alone for an unknown race or a text without "h_id"
//   656 -> 657(0) with the data and its results once entered, (kNotEntered) before, (kUnknown)
//     for an unknown race; kMailedChallenge counts as entered with the first race horse
//   the result mail's race (662, asked through core_.result) -> 663 as 657
//   388 -> 389 with 60 ranked entries; 386 -> 387 and 384 -> 385 with three dated entries each
//   530 -> 531 (three today), 532 (two past), 533 (six coming)
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tools/server/ChallengeRace.h"
#include "tools/server/WorldCore.h"

namespace zrtools {

class DarePart : public WorldPart {
public:
    static constexpr int32_t kDareRace = kChallengeRace;  // the first of the six challenge races
    static constexpr int32_t kDareSlot = kChallengeSlot;  // the player's slot in a challenge race
    static constexpr int32_t kUnknown = 5;                // unknown race or request
    static constexpr int32_t kNotEntered = 4;             // a result before the race was entered

    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;
    bool result(uint16_t reply, int type, int32_t race, std::vector<Message>& out) override;

private:
    plat::Json dareObject(int k) const;                // under mu_
    std::vector<Message> start(const Message& m);      // takes mu_
    int32_t ranHorse(int32_t race) const;              // under mu_; -1 for a race not run
    Message dareResult(uint16_t reply, int32_t race);  // takes mu_
    void attachRanking(GameServer& srv);

    mutable std::mutex mu_;
    std::map<int32_t, std::string> run_;  // race -> the date-time it was entered
    std::map<int32_t, int32_t> horse_;    // race -> the horse entered
};

}  // namespace zrtools
