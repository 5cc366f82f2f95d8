// The group side of the local game server's world: the groups on offer and the
// player's own group.
//
//   313 -> 314 {"group_list": [{"id","icon","group_name","level","num_m","max_m","aim"}, ...]}
//   328 (group id in da1, or da1 0 and the name as plain text) -> 329(0) with the group's card
//          {"g_id","icon","group_name","level","num_m","max_m","p1","p2","p3","aim"};
//          329(kNoGroup) for an unknown id or name
//   326 (group id) -> 327(0) with the card, 327(kNoGroup) for an unknown id
//   320 (group id) -> 321(0), the application recorded; 321(kNoGroup) for an unknown id
//   318 (group id) -> 319(0), the player a member (position 3), then 18 {"g_pos","group_name"};
//          319(kNoGroup) for an unknown id
//   301 {"icon","aim","name"} -> 302(0), the player the leader of the new group, then 16 with
//          the balances after gr_necash / gr_nepoint and 18; 302(kNameTaken) for the name of a
//          group that exists, 302(kLowLevel) below gr_nelevel, 302(kShortCash) when short, 302(kNoGroup)
//          for a text without the three keys
//   307 (logo in da1) -> 308(0), the own group's logo changed and gr_iccash / gr_icpoint taken,
//          then 16; 308(kShortCash) when short, 308(kNoGroup) without a group or for a logo
//          outside 1..27
//   303 -> 304 with the own group's info record ({} without a group)
// The own group is the play group (playGroup: level 3, lv_bo 90, item_bo 500, five
// members of every position with the player the leader), made by 301 or lead():
//   341 -> 342(0) {"level","lv_bo","max_m"} one level up at the price of the shipped group level
//          row (cash, point; its bonus taken from lv_bo, max_m from the next row), then 16;
//          342(kNoGroup) without a group, 342(kTopLevel) at the table's top, 342(kLowLevelBonus)
//          below the row's bonus, 342(kShortCash) when short. The settings' gr_lvbonus, when
//          given, is the play group's lv_bo.
//   305 (aim as plain text) -> 306(0); 309 -> 310 the notice as plain text;
//   311 (notice) -> 312(0); 339 -> 340(0), the group left, then 18 {"g_pos":0,"group_name":""}
//   330 -> 331 {"member_list": [{"id","name","g_pos","level","sum_bo","fb","pa_shirt","updated"}]}
//   333 (member id) -> 334(0) the member gone; 336 (member id, position in usData) ->
//          337(0), then 332; the leadership (position 1) costs gr_p1cash / gr_p1point: 16 and 18
//          after 337, 337(kShortCash) when short; 334 / 337 (kNoGroup) for an id not in the roster
//   344 -> 345 {"gitem": 23 offers}: training items, 8002 with "cnt" 255 (owned),
//          8055 above the group's level; 346 (offer id) -> 347(0), then 348 with the
//          item bonus left; 347(kShortBonus) when short, 347(kNoGroup) for an unknown offer
//
// The team side (TeamWorld.h) lives in this part: teams(); while the settings' team_enable
// is on, the login reply carries its 151.
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "tools/server/TeamWorld.h"
#include "tools/server/WorldCore.h"

namespace zrtools {

class GroupsPart : public WorldPart {
public:
    static constexpr int32_t kNoGroup = 269;    // "No group"
    static constexpr int32_t kNameTaken = 280;  // "This name is already taken."
    static constexpr int32_t kSearchGroup = 201;
    static constexpr const char* kMemberSocialID = "100200300";  // a member whose picture the web stub serves
    static constexpr int32_t kPlayerId = 501;                    // the world's char_id
    static constexpr int32_t kLowLevel = 308;
    static constexpr int32_t kShortCash = 166;
    static constexpr int32_t kShortBonus = 431;
    static constexpr int32_t kTopLevel = 325;       // "Your group is at the highest level."
    static constexpr int32_t kLowLevelBonus = 326;  // "Your group needs {0} bonus points for this."

    explicit GroupsPart(WorldCore& core);
    static plat::Json defaultGroups();
    void attach(GameServer& srv) override;
    void web(HttpStub& web) override;
    // The team's 151 while the settings' team_enable is on.
    void login(std::vector<Message>& out) override;
    TeamWorld& teams() { return teams_; }
    // Makes the play group of that name the player's own, the player its leader.
    void lead(const std::string& name);
    // The play group's info record, roster and offers.
    static plat::Json playGroup(int32_t id, const std::string& name, int32_t icon, const std::string& aim);
    static plat::Json playMembers(int64_t now);
    static plat::Json playOffers();
    // Group ids applied to (320), in order.
    std::vector<int32_t> applications() const;
    // The own group's info record; null without one.
    plat::Json ownGroup() const;

private:
    plat::Json card(const plat::Json& g) const;
    const plat::Json* find(int32_t id) const;                   // under mu_
    const plat::Json* findName(const std::string& name) const;  // under mu_
    std::vector<Message> create(const std::string& text);
    std::vector<Message> changeIcon(int32_t icon);
    std::vector<Message> levelUp();
    std::vector<Message> join(int32_t id);
    void attachPages(GameServer& srv);
    void attachRoster(GameServer& srv);
    void attachItems(GameServer& srv);
    plat::Json* member(int32_t id);  // under mu_
    // The record's group position and name.
    void join(int32_t pos, const std::string& name);
    // Takes the costs of two settings; the totals after, or "" (nothing taken) when short.
    std::string pay(const char* cashKey, int64_t cash, const char* pointKey, int64_t point);

    mutable std::mutex mu_;
    plat::Json groups_;
    plat::Json own_;  // null without a group
    plat::Json members_ = plat::Json::array();
    std::string note_;
    std::vector<int32_t> applied_;
    TeamWorld teams_;
};

}  // namespace zrtools
