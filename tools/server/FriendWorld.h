// The friend side of the local game server's world.
//
//   401 -> 402 {"friends_list": the friends}: 601 "Ada" (shirt 12), 602 "Bram" (shirt 14, in
//          group 7), 603 "Cleo" (social id kSocialID, whose picture the HTTP stub serves).
//   408 -> 409 {"confirm_list": the open requests}: 701 "Dana", 702 "Eli", 703 "Finn".
//   410 (requester in da1) -> 411(0), then 413 with the new friend; 411(kRefused) for an id
//          that is no open request.
//   419 (requester in da1) -> 420(0), the request dropped.
//   414 drops the friend; 414, 426 and 441 are recorded (GameServer::received()).
//   424 (character in da1) -> 425(0) with the profile: three races in "c_h", the second on a
//          layout the course table lacks; 425(kRefused) for a player it does not know.
//   pushRefresh() sends 415, pushTargetDel(id) sends 417 with that id.
//
// Time stamps ("fupdated") are the clock's seconds minus a few minutes. Thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/io/Json.h"
#include "tools/server/GameServer.h"

namespace zrtools {

class FriendWorld {
public:
    static constexpr const char* kSocialID = "90001";
    static constexpr int32_t kRefused = 4;  // "This action is not available right now."

    FriendWorld();
    // Installs 401, 408, 410, 414, 419 and 424 on srv; clock gives epoch seconds.
    void attach(GameServer& srv, std::function<int64_t()> clock);
    bool pushRefresh();
    bool pushTargetDel(int32_t iCharID);
    // Current lists (copies).
    plat::Json friends() const;
    plat::Json requests() const;
    // The profile object of a known player (424's answer), null otherwise.
    plat::Json profile(int32_t iCharID) const;

private:
    plat::Json stamped(const plat::Json& list) const;

    mutable std::mutex mu_;
    plat::Json friends_;
    plat::Json requests_;
    std::function<int64_t()> clock_;
    GameServer* server_ = nullptr;
};

}  // namespace zrtools
