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
//     "jockey_refuse": {"r_no": 99, "code": 417},  // offers of that race are refused
//     "c_horse": [{"id": 901, ...}],        // first horses offered in creation (108)
//     "choose_horse": [{"id": 951, "name": "..", "skin": 2, ...}],  // rows of 833
//     "taken_names": ["Rider"],             // character names 102 refuses
//     "settings": {"node_enable": 1},       // sent as settings 50 first in the login reply
//     "refuse": {"567": {"id": 5, "code": 1513}, ...},  // stable actions refused for a horse
//     "history": [[record, ...] x 4],       // races of every horse by kind 0..3 (565)
//     "titles": [1000, 1001],               // titles the player owns (20, 22)
//     "profiles": [{"id": 601, "name": "..", ...}]  // other players' cards (422)
//   }
//
//
// Handlers: login 1 -> (50 with the settings) 101 with the creation state, 2 with the tag, then
// 6 with the record; relogin 3 -> 4; 7 -> 8 {"item": [...]}; 520 (race in da1, horse id as text) -> 521 with
// {"h_id", "r_no", "jockey": five numbers, "seq": replies so far}, or the refusal code with
// {} for the refused race; 551 -> 552 and 558 -> 559 in parts of part_size (flags 0, 1 .. 1, 2 when
// the list takes more than one part, else one part with flag 3). In a horse of the world,
// "work_time", "fatigue" and "sp_time" are seconds relative to the world's clock: each
// list sends them as clock + value. push() sends any message to the newest connection
// (tests: 11, 16, 18, 381, 383, 592, 563, 569, 916-919 ...).
//
//
//
// Thread-safe: handlers run on the server's reader threads, push on any thread.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/Json.h"
#include "tools/server/GameServer.h"
#include "tools/server/HttpStub.h"
#include "tools/server/WorldCore.h"

namespace zrtools {

// The world's parts, one line each: the class (its header <Class>.h) and the name of
// its getter. Handlers are installed and login messages collected in this order.
#define ZR_WORLD_PARTS(X)           \
    X(CreationPart, creation)       \
    X(ActionsPart, actions)         \
    X(WarehousePart, warehouse)     \
    X(HistoryPart, history)         \
    X(EquipPart, equip)             \
    X(StudPart, stud)               \
    X(TrainingPart, training)       \
    X(BreedingPart, breeding)       \
    X(RacesPart, races)             \
    X(DarePart, dare)               \
    X(TutorialPart, tutorial)       \
    X(BetsPart, bets)               \
    X(CupsPart, cups)               \
    X(SeasonPart, season)           \
    X(SeriesPart, series)           \
    X(GroupBattlePart, groupBattle) \
    X(StandingsPart, standings)     \
    X(GroupsPart, groups)           \
    X(EventsPart, events)           \
    X(FriendsPart, friends)         \
    X(SocialPart, social)           \
    X(StarPart, star)               \
    X(RanksPart, ranks)             \
    X(ShopPart, shop)               \
    X(ChatPart, chat)               \
    X(LuckyPart, lucky)             \
    X(TrialPart, trial)

#define ZR_WORLD_PART_CLASS(T, name) class T;
ZR_WORLD_PARTS(ZR_WORLD_PART_CLASS)
#undef ZR_WORLD_PART_CLASS

class StableWorld : public WorldCore {
public:
    StableWorld();
    ~StableWorld();
#define ZR_WORLD_PART_GETTER(T, name) \
    T& name() {                       \
        return *name##_;              \
    }
    ZR_WORLD_PARTS(ZR_WORLD_PART_GETTER)
#undef ZR_WORLD_PART_GETTER
    // False (with the reason) when the text is no JSON object or a list is no array of
    // objects; the world is unchanged then.
    bool load(const std::string& text, std::string* error = nullptr);
    // Replaces the settings sent as 50 in the login reply with a JSON object's
    // text; false (unchanged) when it is no object.
    bool setSettings(const std::string& text, std::string* error = nullptr);
    // The text of the default world (what --make-content writes as world.json).
    static std::string defaultWorld();
    // A world with no character yet and three first horses on offer (zrserver --world fresh).
    // A new player before creation; tState is the tutorial state it will have.
    static std::string freshWorld(int tState = 0);
    // The default world with a player of level 45 who can pay a group and the group
    // settings (zrserver --world group).
    static std::string groupWorld();
    // The default world with the friend points and invitation settings (zrserver --world friend).
    static std::string friendWorld();
    // The default world with 900 points, 3,500 cash (one single cash draw) and the draw
    // settings (zrserver --world lucky).
    static std::string luckyWorld();
    // The default world whose player leads a group (zrserver --world gbattle).
    static std::string groupBattleWorld();
    // Installs the handlers on srv (replacing scripts of those types; apply a script
    // afterwards for its rules to win). The world must outlive the server's use of them.
    void attach(GameServer& srv);

    // The list parts one request is answered with, at the clock's second now.
    std::vector<Message> raceParts() const {
        return parts(552, "rhorse", rec_.rhorse);
    }
    std::vector<Message> breedParts() const {
        return parts(559, "bhorse", rec_.bhorse);
    }
    // The player record's JSON text.
    std::string charText() const;
    // The inventory message's text.
    std::string itemText() const;
    // The reply to a jockey offer request (521).
    Message jockeyOffer(int32_t race, const std::string& horse);
    // Offer requests (520) answered so far.
    int jockeyRequests() const;

    void attachWeb(HttpStub& web);

    // The tutorial's settings (tu_point, tu_item, acce_*) as a world's "settings".
    static plat::Json tutorialSettings();
    // The fresh world of a player at the tutorial start: what its steps use.
    static void tutorialStart(plat::Json& w);

    // ---- star upgrades ----
    // The default world's items for the upgrade (ids 31-33).
    static plat::Json starItems();

private:
    std::vector<Message> parts(uint16_t type, const char* key, const plat::Json& list) const;
    // A balance of a record, stored as a number or as decimal text (0 when absent).
    static int64_t decimal(const plat::Json& j, const char* key);
    // Reads the action keys of a world into refuse (the world is not touched).
    static bool loadActions(const plat::Json& w, plat::Json& refuse, std::string* error);
    // The scripted refusal of a stable action for a horse, 0 when it goes through.
    int32_t refusal(uint16_t type, int32_t id) const;
    // The record's balances after taking a cost; false (nothing taken) when short.
    bool spend(int64_t cash, int64_t point);
    std::string balanceText() const;
    int64_t setting(const char* key, int64_t def) const;
    int64_t loginTag_ = 1001;
    size_t partSize_ = 2;
    std::vector<int32_t> jockeys_{1, 2, 3, 4, 5, 6, 7};
    int32_t refuseRace_ = -1;
    int32_t refuseCode_ = 0;
    int jockeyRequests_ = 0;
#define ZR_WORLD_PART_MEMBER(T, name) std::unique_ptr<T> name##_;
    ZR_WORLD_PARTS(ZR_WORLD_PART_MEMBER)
#undef ZR_WORLD_PART_MEMBER
};

}  // namespace zrtools
