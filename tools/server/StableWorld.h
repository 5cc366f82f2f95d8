// A stateful stand-in for the stable side of the game server, seeded from a JSON world:
//
//   {
//     "create_state": 3,            // answered to a login (101), default 3
//     "login_tag": 1001,            // payload of the accepted login (2)
//     "part_size": 2,               // horses per list part, at least 1
//     "char": {"name": "Rider", "cash": "1500000", ...},   // the player record (6)
//     "rhorse": [{"id": 1, "work_time": -600, ...}],        // race horses (552)
//     "bhorse": [{"id": 11, ...}],                          // breeding horses (559)
//     "item": [{"id": 1, "item_no": 1001, "cnt": 1, "horse_id": 1, ...}],  // inventory (8)
//     "jockey": [1, 2, 3, 4, 5, 6, 7],   // jockey numbers offers are drawn from
//     "jockey_refuse": {"r_no": 99, "code": 417}   // offers of that race are refused
//   }
//
// Handlers: login 1 -> 101 with the creation state, 2 with the tag, then 6 with the record;
// relogin 3 -> 4; 7 -> 8 {"item": [...]}; 520 (race in da1, horse id as text) -> 521 with
// {"h_id", "r_no", "jockey": five numbers, "seq": replies so far}, or the refusal code with
// {} for the refused race; 551 -> 552 and 558 -> 559 in parts of part_size (flags 0, 1 .. 1, 2 when
// the list takes more than one part, else one part with flag 3). In a horse of the world,
// "work_time", "fatigue" and "sp_time" are seconds relative to the world's clock: each
// list sends them as clock + value. push() sends any message to the newest connection
// (tests: 11, 16, 18, 381, 383, 592, 563, 569, 916-919 ...).
//
// Thread-safe: handlers run on the server's reader threads, push on any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "tools/server/GameServer.h"

namespace zrtools {

class StableWorld {
public:
    // False (with the reason) when the text is no JSON object or a list is no array of
    // objects; the world is unchanged then.
    bool load(const std::string& text, std::string* error = nullptr);
    // The text of the default world (what --make-content writes as world.json).
    static std::string defaultWorld();
    // Installs the handlers on srv (replacing scripts of those types; apply a script
    // afterwards for its rules to win). The world must outlive the server's use of them.
    void attach(GameServer& srv);
    // Sends one message to the newest connection of the attached server.
    bool push(uint16_t type, int32_t da1 = 0, const std::string& payload = "", uint16_t data = 0);
    // The world's clock in epoch seconds (default: the system clock).
    void setClock(std::function<int64_t()> clock);

    // The list parts one request is answered with, at the clock's second now.
    std::vector<Message> raceParts() const { return parts(552, "rhorse", rhorse_); }
    std::vector<Message> breedParts() const { return parts(559, "bhorse", bhorse_); }
    // The player record's JSON text.
    std::string charText() const;
    // The inventory message's text.
    std::string itemText() const;
    // The reply to a jockey offer request (521).
    Message jockeyOffer(int32_t race, const std::string& horse);
    // Offer requests (520) answered so far.
    int jockeyRequests() const;

private:
    std::vector<Message> parts(uint16_t type, const char* key, const plat::Json& list) const;
    int64_t now() const;

    mutable std::mutex mu_;
    int32_t createState_ = 3;
    int64_t loginTag_ = 1001;
    size_t partSize_ = 2;
    plat::Json char_ = plat::Json::object();
    plat::Json rhorse_ = plat::Json::array();
    plat::Json bhorse_ = plat::Json::array();
    plat::Json item_ = plat::Json::array();
    std::vector<int32_t> jockeys_{1, 2, 3, 4, 5, 6, 7};
    int32_t refuseRace_ = -1;
    int32_t refuseCode_ = 0;
    int jockeyRequests_ = 0;
    std::function<int64_t()> clock_;
    GameServer* server_ = nullptr;
};

}  // namespace zrtools
