// The regular races of the stable world, their entries and results:
//
//   login: 351 (the clock second), 752 (the ride reminder of kRideRace), 754 (the watch
//     reminder of kWatchRace)
//   501 (level) -> 502 with the level's races; 507 (highest number held, level in data)
//     -> 508 with the newer ones
//   505 (the runners hook) -> one 506 per runner (slot in data), a signed-up player in slot 6
//   513 (race) -> 514(0) with the race record whose slot 0 is the player; 514(kNoRace) unknown
//   510 (race, {"h_id", "j_no"}) -> 511(0) and 512; 511(kNoRace) for an unknown race, a
//     text without both keys or a second entry, or the code setSignupRefusal() set
//   522 is recorded (views()), with no reply
//   524 / 886 (the result hook) -> 525 / 887 with the result record of a finished race (type
//     0 / 1; the runners finish from slot 5 down, a signed-up player fourth, times 83456 ms +
//     1250 ms a place), (kNotOver) while the race runs or is to come
//   528 -> 529 with the prize groups "p1", "p2", "p3", "pa"
//   503 (race, {"right", "min"}) -> 504 with the race (race 0: the neighbour of "min" in the
//     direction asked, "min" itself at a level's end) and its runners in "r_row" with "loc";
//     504 without a payload for an unknown race
//
// Each level 0..6 has seven races 1000 + 100 * level + k (k 0..6) starting at A + L + (k - 3)
// * 300, A the core's anchor, L the settings' "race_lead" (default 45), each finished
// "race_length" (default 420) after its start. kRideRace, kSignupRace and the settings'
// "race_manual" are ridden by their owners. With the setting "race_ahead" the lists (502,
// 508) hold a race only from that many seconds before its start on: a later race comes
// with the minute's check.
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class RacesPart : public WorldPart {
public:
    static constexpr int32_t kRideRace = 1003;    // ridden by the player with the first race horse
    static constexpr int32_t kWatchRace = 1104;   // watched
    static constexpr int32_t kSignupRace = 1105;  // ridden by the owner, open for entries
    static constexpr int32_t kNoRace = 5;         // unknown race
    static constexpr int32_t kNotOver = 4;        // the result of a race that has not finished

    struct Signup {
        int32_t race = 0;
        int32_t horse = 0;
        int32_t jockey = 0;
    };

    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;
    void login(std::vector<Message>& out) override;
    bool runners(int32_t race, std::vector<Message>& out) override;
    bool result(uint16_t reply, int type, int32_t race, std::vector<Message>& out) override;

    // The race objects of a level (or every level for -1) at the clock's second now.
    plat::Json races(int level) const;
    // Entries the world took (510), in order; watch requests (522).
    std::vector<Signup> signups() const;
    std::vector<int32_t> views() const;
    // Every later 510 is refused with code (0: taken again).
    void setSignupRefusal(int32_t code);

private:
    static bool knownRace(int32_t race);
    // A race's start and how long after it it counts as finished (no lock of this part needed).
    int64_t raceStart(int32_t race) const;
    int64_t raceLength() const;
    plat::Json raceObject(int level, int k, int64_t t) const;  // under mu_
    std::optional<Signup> signupOf(int32_t race) const;        // under mu_
    std::vector<Message> cards(int32_t race) const;            // takes mu_
    Message raceRecord(int32_t race) const;                    // takes mu_
    std::string resultText(int32_t race, int type) const;      // takes mu_
    std::vector<Message> signup(const Message& m);             // takes mu_
    void attachEntries(GameServer& srv);                       // 510, 522, 528 (RacesPartEntries.cpp)
    Message swipe(const Message& m) const;                     // takes mu_

    mutable std::mutex mu_;
    std::vector<Signup> signups_;
    std::vector<int32_t> views_;
    int32_t signupRefusal_ = 0;
};

}  // namespace zrtools
