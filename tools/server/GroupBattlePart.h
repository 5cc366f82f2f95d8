// The group battle of the stable world, on the world's clock:
//
//   131 -> 132 with the battle entry (type 3, from now + the start: setGroupBattleStart, else the
//   gb_start setting, else an hour; for two days, hours 20-22, the banner's address, the escaped
//   prize table)
//   133 -> 134 with the group's standing
//   139 -> 140 with the sign-up list (four members, the player among them, one still to sign up)
//   141 (member, flag in data) -> 142(0) with the member's sign-up switched, 142(kNotMember)
//   for someone not in the list; pushGroupSelect() switches one and pushes 143
//   135 -> 136 with four groups, 137 -> 138 with two past battles, 144 -> 145 with the members'
//   scores
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "tools/server/WorldCore.h"

namespace zrtools {

class GroupBattlePart : public WorldPart {
public:
    static constexpr int32_t kNotMember = 4;  // a switch for someone not in the list

    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;

    // The group battle entry of 131 at the clock's second now.
    plat::Json groupBattle() const;
    // Moves the group battle's start to now + iStart seconds (default an hour ahead).
    void setGroupBattleStart(int64_t iStart);
    // Switches a member's sign-up as the server would and pushes 143 for it.
    bool pushGroupSelect(int32_t charId);

private:
    plat::Json& members();  // under mu_

    mutable std::mutex mu_;
    plat::Json members_ = plat::Json::array();
    std::optional<int64_t> start_;  // else the gb_start setting
};

}  // namespace zrtools
