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
//          group that exists, 302(308) below gr_nelevel, 302(166) when short, 302(kNoGroup)
//          for a text without the three keys
//   307 (logo in da1) -> 308(0), the own group's logo changed and gr_iccash / gr_icpoint taken,
//          then 16; 308(166) when short, 308(kNoGroup) without a group or for a logo
//          outside 1..27
//   303 -> 304 with the own group's info record ({} without a group)
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "tools/server/GameServer.h"

namespace zrtools {

class GroupWorld {
public:
    static constexpr int32_t kNoGroup = 269;    // "No group"
    static constexpr int32_t kNameTaken = 280;  // "This name is already taken."
    static constexpr int32_t kSearchGroup = 201;

    // What the group side needs of the player's record.
    struct Account {
        std::function<int64_t()> level;
        // Takes the costs; false (nothing taken) when short. balance: the totals after.
        std::function<bool(int64_t cash, int64_t point, std::string* balance)> pay;
        std::function<void(int32_t pos, const std::string& name)> join;
        std::function<int64_t(const char* key, int64_t def)> setting;
    };

    GroupWorld();
    static plat::Json defaultGroups();
    void attach(GameServer& srv, Account account);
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
    std::vector<Message> join(int32_t id);

    mutable std::mutex mu_;
    plat::Json groups_;
    plat::Json own_;  // null without a group
    std::vector<int32_t> applied_;
    Account account_;
};

}  // namespace zrtools
