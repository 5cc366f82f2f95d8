// The creation of a new character in the stable world: name, silks and first horse,
// and the later horse choice.
//
//   102 of a free name -> 103(0), the name stored (state 1); a taken or empty one -> 103(kNameTaken)
//   104 (silks) -> 108 with c_horse, then 105(0) (state 2); a text that is no object -> 105(kUnknown)
//   106 (offered horse in da1, its name) -> 107(0) and 6, the horse the first race horse under the
//       sent name (state 3); 107(kUnknown) for a horse not offered or no name
//   831 of a pushed choice row -> 832(0), then 553 with that horse, the offer spent (every row
//       goes); 832(kUnknown) for another row
//   login: 833 with the choice rows while some are on offer to a created character (state 3),
//       when the world's "choose_login" is true
//   pushChoice() sends 833 with the choice rows
//
// The world's "c_horse" (the first horses offered), "choose_horse" (the choice rows),
// "choose_login" (whether a login offers them, default false) and
// "taken_names" (the record's taken names, also the shop's) are read on load.
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "tools/server/WorldCore.h"

namespace zrtools {

class CreationPart : public WorldPart {
public:
    static constexpr int32_t kNameTaken = 280;
    static constexpr int32_t kUnknown = 5;

    using WorldPart::WorldPart;
    bool load(const plat::Json& w, std::string* error, std::vector<std::function<void()>>& take) override;
    void attach(GameServer& srv) override;
    void login(std::vector<Message>& out) override;

    // A horse as creation offers it (also the seed worlds' first horses).
    static plat::Json offered(int id, const std::string& name, int skin, int style);
    // Sends 833 with the world's choice rows to the newest connection.
    bool pushChoice();
    // The creation state a login is answered with now.
    int32_t createState() const;

private:
    // The choice rows as 833 sends them; under mu_.
    std::string choiceText() const;

    mutable std::mutex mu_;
    plat::Json cHorse_ = plat::Json::array();
    plat::Json choice_ = plat::Json::array();
    bool offerAtLogin_ = false;
};

}  // namespace zrtools
