// The bet races and the player's stakes of the stable world, on the world's clock: bet
// races 2000 + k (k 0..11, type 1, a field of 10) start at A + (k + 1) * 600, A the first
// login's clock second less the setting "bet_past" (default 0), and are announced 3000 s
// before; the field forms 900 s before the start (the setting "bet_form") and a race is over
// 420 s after it ("bet_run"); by default race 2000 is open for bets at the first login and
// race 2001 forms 300 s later. Every
// reply below begins with the pushes 516/517/518 of the states the clock passed since the
// last one (pushBetClock() sends them unasked):
//
//   871 -> 872 with the announced races
//   884 (highest number held) -> 885 with the newer ones
//   505 of a bet race -> its field (four sign-ups, ten once formed)
//   873 -> 874 (da1 the limit, names and odds) + 875 (the player's stakes); 874(5) for an unknown race
//   876/878/880 ({"x"}, {"x","y"}, {"index"} with "cash") -> 877/879/881 (881 carries the index)
//     with the totals; 224 past the limit (setBetLimit, default 100000), 226 once started,
//     166 short of cash, 5 for an unknown race or stake
//   882 -> 883(0) with the stakes refunded (226 once started, 5 unknown), with the totals
//   886 of a finished race -> 887 with its record (res_loc, res_time, r_host, r_horse) and the
//     payout keys w_per, win, q_per, qin, b_sum, r_sum; 887(5) before the finish
//
// Thread-safe: handlers run on the server's reader threads, push on any thread.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class BetsPart : public WorldPart {
public:
    static constexpr int32_t kBetRace = 2000;    // open for bets at the first login
    static constexpr int32_t kBetSignup = 2001;  // its field forms 300 s after the first login

    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;
    bool runners(int32_t race, std::vector<Message>& out) override;
    bool result(uint16_t reply, int type, int32_t race, std::vector<Message>& out) override;

    // Announced bet race objects numbered above after, at the clock's second now.
    plat::Json betRaces(int32_t after = 0) const;
    // Sends the pushes of the bet race states the clock passed; how many went.
    int pushBetClock();
    void setBetLimit(int64_t limit);
    // A win stake on runner x placed elsewhere (the player's other device).
    void betStake(int32_t race, int x, int64_t cash);
    // Everything the player staked on a race.
    int64_t betTotal(int32_t race) const;

private:
    struct Stakes {
        std::array<int64_t, 12> win{};
        std::array<int64_t, 66> qin{};
        int64_t total() const;
    };
    // The pushes of the states the clock passed since the last call, then reply.
    std::vector<Message> clocked(std::vector<Message> reply);
    int64_t anchor() const;                     // A
    int stage(int64_t start, int64_t t) const;  // 0 announced .. 3 finished
    std::vector<Message> clock();               // takes mu_
    std::vector<Message> info(int32_t race);
    Message place(uint16_t type, int32_t race, const std::string& text);
    Message clear(int32_t race);
    Message record(uint16_t reply, int32_t race);
    std::vector<Message> field(int32_t race);

    mutable std::mutex mu_;
    std::map<int32_t, int> stage_;
    std::map<int32_t, Stakes> stakes_;
    int64_t limit_ = 100000;
};

}  // namespace zrtools
