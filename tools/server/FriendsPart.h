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
// Friend points, search and invitations (FriendsPartPoints.cpp):
//   581 -> 582(points, {"frpoint_list": [602]}); the player starts at kStartPoints.
//   583 (friend in da1) -> 584(points + kGivePoints), the friend listed for today.
//   585 -> 586(kGiftItem, the threshold taken off) at kThreshold or more, else 586(0).
//   403 -> 404 {"rand_list"}: 801 "Gus", 802 "Hana" (pending), 803 "Ivo", 804 "Jun" and
//          601 "Ada" (a friend, pending). 443 -> 444 {"fb_list"}: 811 "Kit" and 603 "Cleo"
//          (a friend, pending). 407 (candidate in da1) is recorded and makes it pending.
//   405 (character in da1) -> 406(0, the id as text); 406(kRefused) for a friend or an
//          unknown id (a card of the core's profiles is accepted first). 422 -> 423(0, the card
//          {"id", "name", ...}; the core's profile card first) by character id
//          (usData 1) or by user id (usData 0, user id = kUserBase + character id);
//          423(kRefused) for nobody. pushInviteDelete(id) sends 420 and clears the mark.
//   431 -> 432(code count, {"inv": tiers 5/1001x1, 10/6002x2, 20/9001x1}).
//   433 (code as text) -> 434(0, count + 1) for kKnownCode, else 434(kRefused).
//   435 -> 436(code count). 447 -> 448(kClumpCount). 445 ({"to": ids}) -> 446(number of
//          ids), then 449(kClumpItem) and 466; 446(0) and 449(0) for no ids.
//   57 (social id as text) -> 58(0); 58(kRefused) for no id.
// A friend gift (585's kGiftItem, 445's kClumpItem) is mailed (WorldCore::mail): 466 follows
// its reply when a mailbox took it.
// With the setting "friend_news" the first 581 is followed by the news of other players:
// 417(kLeaver), the friend gone from the list, and 415 with kAsker "Gil" a new request.
//
// Time stamps ("fupdated") are the world clock's seconds minus a few minutes. Thread-safe.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/io/Json.h"
#include "tools/server/WorldCore.h"

namespace zrtools {

class FriendsPart : public WorldPart {
public:
    static constexpr const char* kSocialID = "90001";
    static constexpr const char* kKitSocialID = "90011";
    static constexpr int32_t kRefused = 4;  // "This action is not available right now."
    static constexpr int32_t kStartPoints = 90, kGivePoints = 5, kThreshold = 100, kGiftItem = 1001;
    static constexpr int32_t kUserBase = 100000;
    static constexpr const char* kKnownCode = "FRIEND7";
    static constexpr int32_t kStartCodes = 12, kClumpCount = 12, kClumpItem = 9001;
    static constexpr int32_t kLeaver = 602, kAsker = 704;  // Bram; Gil

    explicit FriendsPart(WorldCore& core);
    // Installs 401, 408, 410, 414, 419 and 424 on srv (and the handlers of FriendsPartPoints.cpp).
    // 422 and 405 look at the core's player cards (core_.profileText) before this part's players.
    void attach(GameServer& srv) override;
    void web(HttpStub& web) override;
    bool pushRefresh();
    bool pushTargetDel(int32_t iCharID);
    // Current lists (copies).
    plat::Json friends() const;
    plat::Json requests() const;
    // The profile object of a known player (424's answer), null otherwise.
    plat::Json profile(int32_t iCharID) const;
    // Sends 420 for that candidate and makes it requestable again.
    bool pushInviteDelete(int32_t iCharID);
    int32_t points() const;
    int32_t codeCount() const;

private:
    plat::Json stamped(const plat::Json& list) const;
    static plat::Json newRequest();
    // Takes that friend off the list; the caller holds mu_.
    void dropFriend(int32_t iCharID);
    // out with 466 after it when the gift of that item went to the mailbox.
    std::vector<Message> mailed(std::vector<Message> out, const char* title, int32_t item);
    void attachSocial(GameServer& srv);
    // The card of a candidate, friend or requester (423's answer), null for nobody.
    plat::Json card(int32_t iCharID) const;

    mutable std::mutex mu_;
    plat::Json friends_;
    plat::Json requests_;
    int32_t points_ = kStartPoints;
    plat::Json pointList_ = plat::Json::array({602});
    plat::Json rand_;
    plat::Json fb_;
    int32_t codes_ = kStartCodes;
    bool newsSent_ = false;
};

}  // namespace zrtools
