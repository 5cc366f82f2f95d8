// The races the server plays itself (zrserver --race: a RaceTimeline each) and their results:
//
//   524 / 886 (the result hook) of a played race -> 525 / 887(0) with the record of the places
//     sent so far: "type" (0 / 1 by the request), "rec_time" the winner's time, "res_loc" the
//     runners' slots and "res_time" their times, first place first, 12 entries (0 past the
//     last place), and the runners given to play ("r_host", "r_horse"); (kNotOver) before its
//     first place
//   the first decided 524 of a race (not a late 911) also counts it in the player's races run ("num_zr"):
//     9 after the 525 with the new count
//   a relogin (3) from inside such a race -> 65 after the 4: 0 while no place is decided
//     (the client follows the race again), kRaceOver once one is (the places sent while the
//     line was down are lost: the client leaves for the result)
//
// play(race, runners, places) makes a race one of these; places() is read at each request.
//
// Thread-safe: handlers run on the server's reader threads, play on any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "tools/server/RaceTimeline.h"
#include "tools/server/WorldCore.h"

namespace zrtools {

class ServerRacePart : public WorldPart {
public:
    static constexpr int32_t kNotOver = 4;   // the result of a race that has no place yet
    static constexpr int kPlaces = 12;       // entries of a result record
    static constexpr int32_t kRaceOver = 1;  // 65's code: the race cannot be followed again
    using Places = std::function<std::vector<RaceTimeline::Place>()>;

    using WorldPart::WorldPart;
    void attach(GameServer&) override {}
    bool result(uint16_t reply, int type, int32_t race, std::vector<Message>& out) override;
    bool relogin(int32_t race, std::vector<Message>& out) override;

    // Race `race` is run by the server from now on: its runners (an object whose "r_host" and
    // "r_horse" the records carry) and its places as they are decided. An empty function
    // forgets it.
    void play(int32_t race, plat::Json runners, Places places);

private:
    // The race counted in the player's record once: 9 with the new count, none after.
    std::vector<Message> count(int32_t race);  // takes mu_, then the core's lock
    struct Played {
        plat::Json runners;
        Places places;
    };
    mutable std::mutex mu_;
    std::map<int32_t, Played> races_;
    std::set<int32_t> counted_;  // races in the player's count
};

}  // namespace zrtools
