// The world's chat: the whole world and group lists, the player's lines recorded and never
// echoed, scripted speakers answering a world line and a member a group line, pushes and a
// speaking ban on demand.
//
//   684 -> 685(1) with chatWorld() (60 lines, ids 1..60)
//   689 -> 690(1) with chatGroup() while the record names a group, else with an empty list
//   681 is recorded (chatSent(false)) -> 682 with the next scripted speaker's line (chatSpeaker());
//   with the ban_speak setting (seconds) above 0, 681 -> 691 with it, the line dropped
//   686 is recorded (chatSent(true)) -> 687 with a member's answer (groupAnswer(), ids from 201)
//   pushChat() sends 682 (world) or 687 (group), pushBan() 691 with the seconds
//
// Thread-safe: handlers run on the server's reader threads, push on any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class ChatPart : public WorldPart {
public:
    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;

    static plat::Json chatWorld();
    static plat::Json chatGroup();
    // The scripted speakers' lines in turn: a system post ("char_id" 0), then players.
    plat::Json chatSpeaker();
    // A group member's answer to the player's group line, with message id id.
    static plat::Json groupAnswer(int64_t id);
    bool pushChat(bool bGroup, const plat::Json& line);
    bool pushBan(int32_t iSec);
    // The texts of the 681 (world) or 686 (group) received so far.
    std::vector<std::string> chatSent(bool bGroup) const;

private:
    mutable std::mutex mu_;
    std::vector<std::string> worldSent_, groupSent_;
    int next_ = 0;
};

}  // namespace zrtools
