// The team side of the local game server's world: the player's team, one team
// that invites the player (kInviteTeam), the race list and the ranking.
//
//   151 pushed after the login (the player's team; no payload without one)
//   153 {"name"} -> 154(0), the player leader of a new team with members 2 and 3, then 151;
//          154(kNameTaken) for kTakenName, 154(kNoTeam) for a text without "name"
//   155 -> 156 {"p1","p2","p3","ary":[{"char_id","ltime"}]}: member 2 active 89 s ago,
//          member 3 90 s ago, the player now
//   157 (user id / 100) -> 158(0), recorded (invites()); 158(kNoUser) for 0
//   164 -> 165(0), 166 (slot) -> 167(0), 169 -> 170(0), each then 151; kNoTeam without a team
//   160 (team id) -> 161(0) with the card {"id","team_name","m1".."m3","ltime1".."ltime3"};
//          161(kNoTeam) for another id
//   162 (team id) -> 163(0), the player a member of that team, then 151; 163(kNoTeam) otherwise
//   172 -> 173 [race list entries]; 174 -> 175 [ranking entries]
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/Json.h"
#include "tools/server/WorldCore.h"

namespace zrtools {

class TeamWorld {
public:
    static constexpr int32_t kNoTeam = 269;
    static constexpr int32_t kNameTaken = 280;
    static constexpr int32_t kNoUser = 487;
    static constexpr int32_t kInviteTeam = 88;
    static constexpr int32_t kMember2 = 7002, kMember3 = 7003;
    static inline const char* kTakenName = "Red Team";

    // The player's id and name and the clock come from the world's core.
    explicit TeamWorld(WorldCore& core) : core_(core) {}
    TeamWorld(const TeamWorld&) = delete;
    TeamWorld& operator=(const TeamWorld&) = delete;
    void attach(GameServer& srv);
    // The user ids (without check digits) invited with 157, in order.
    std::vector<int32_t> invites() const;
    // The player's team record; null without one.
    plat::Json team() const;
    // The 151 the world sends now.
    Message teamInfo() const;

private:
    std::vector<Message> create(const std::string& text);
    std::vector<Message> left(uint16_t reply, bool whole);
    Message online() const;
    // The record's char_id and name.
    std::pair<int32_t, std::string> player() const;

    mutable std::mutex mu_;
    plat::Json team_;  // null without a team
    std::vector<int32_t> invites_;
    WorldCore& core_;
};

}  // namespace zrtools
