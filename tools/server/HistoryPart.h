// The periphery of the stable world: horse histories, titles, another player's profile
// pushed unasked, and the group invitation sent from a profile.
//
//   565 (horse id in da1) -> four 566 of kinds 0..3 (kind in data), each {"h_h": [...]} or no
//       text for an empty kind (default: three records; fifteen; none; one at place 5)
//   20 -> 21 {"title_list": [{"title_no"}, ...]}
//   22 of an owned title -> 23(0), the record's "title_no" set; of another -> 23(kTitleRefused)
//   315 -> 316(0)
//   pushProfile() sends 423 with a card of the record's profiles unasked
//
// A profile asked for (422) and a friend request from it (405) are the friends' to answer,
// from the same cards.
//
// The world's "history" (races by kind), "titles" (owned titles) and "profiles" (the
// record's other players' cards) are read on load.
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class HistoryPart : public WorldPart {
public:
    static constexpr int32_t kTitleRefused = 4;  // "not available"

    using WorldPart::WorldPart;
    bool load(const plat::Json& w, std::string* error, std::vector<std::function<void()>>& take) override;
    void attach(GameServer& srv) override;

    // The four history replies (566) for a horse.
    std::vector<Message> historyReplies(int32_t horse) const;
    // Sends 423 with that profile to the newest connection; false without one.
    bool pushProfile(int32_t charID);
    // The default races of every horse by kind.
    static plat::Json defaultHistory();

private:
    mutable std::mutex mu_;
    plat::Json history_ = defaultHistory();
    std::vector<int32_t> titles_{1000, 1001, 1002};
};

}  // namespace zrtools
