// A stateful stand-in for the game server, seeded from a JSON world: the core every
// part shares (WorldCore.h: the record, horses, items, balances, clock, settings,
// refusals) and the list of its parts, one per feature, each in <Part>.h with its
// messages at the top. The core's own keys and messages:
//
//   {
//     "create_state": 3,            // answered to a login (101), default 3
//     "login_tag": 1001,            // payload of the accepted login (2)
//     "part_size": 2,               // horses per list part, at least 1
//     "char": {"name": "Rider", "cash": "1500000", ...},   // the player record (6)
//     "rhorse": [{"id": 1, "work_time": -600, ...}],        // race horses (552)
//     "bhorse": [{"id": 11, ...}],                          // breeding horses (559)
//     "item": [{"id": 1, "item_no": 1001, "cnt": 1, "horse_id": 1, ...}],  // inventory (8)
//     "settings": {"node_enable": 1},       // sent as settings 50 first in the login reply
//     "refuse": {"567": {"id": 5, "code": 1513}, ...}   // requests refused for a horse or item
//   }
//
//   1 -> (50 with the settings) 101 with the creation state, 2 with the tag, 6 with the
//        record, then each part's login messages in list order
//   3 -> 4; 7 -> 8 {"item": [...]}; 14 -> 15, 16 with every total, 18 with the group
//   551 -> 552 and 558 -> 559 in parts of part_size (flags 0, 1 .. 1, 2 when the list takes
//        more than one part, else one part with flag 3); "work_time", "fatigue" and
//        "sp_time" of a horse are seconds relative to the world's clock, sent as clock + value
//   505 -> the runners, 524 -> 525 and 886 -> 887 from the part that holds the race
// push() sends any message to the newest connection.
//
// Thread-safe: handlers run on the server's reader threads, push on any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "tools/server/GameServer.h"
#include "tools/server/HttpStub.h"
#include "tools/server/WorldCore.h"

namespace zrtools {

// The world's parts, one line each: the class (its header tools/server/<Class>.h,
// included by StableWorld.cpp) and the name of its getter. Handlers are installed
// and login messages collected in this order.
#define ZR_WORLD_PARTS(X)           \
    X(CreationPart, creation)       \
    X(ActionsPart, actions)         \
    X(WarehousePart, warehouse)     \
    X(HistoryPart, history)         \
    X(EquipPart, equip)             \
    X(StudPart, stud)               \
    X(TrainingPart, training)       \
    X(BreedingPart, breeding)       \
    X(JockeyPart, jockey)           \
    X(LevelPart, level)             \
    X(RacesPart, races)             \
    X(ResultQueuePart, resultQueue) \
    X(ServerRacePart, serverRace)   \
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
    X(TrialPart, trial)             \
    X(AccountPart, account)         \
    X(NoticePart, notice)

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

    // False (with the reason) when the text is no JSON object, a list is no array of
    // objects or a part refuses its keys; the world is unchanged then.
    bool load(const std::string& text, std::string* error = nullptr);
    // Replaces the settings sent as 50 in the login reply with a JSON object's
    // text; false (unchanged) when it is no object.
    bool setSettings(const std::string& text, std::string* error = nullptr);
    // Installs the core's and every part's handlers on srv (replacing scripts of those
    // types; apply a script afterwards for its rules to win). The world must outlive
    // the server's use of them.
    void attach(GameServer& srv);
    // Every part's pictures on the web stub.
    void attachWeb(HttpStub& web);

    // The list parts one request is answered with, at the clock's second now.
    std::vector<Message> raceParts() const;
    std::vector<Message> breedParts() const;
    // The player record's JSON text.
    std::string charText() const;
    // The inventory message's text.
    std::string itemText() const;

    // ---- seed worlds (StableWorldSeeds.cpp) ----
    // The default world (what --make-content writes as world.json).
    static std::string defaultWorld();
    // A new player before creation, three first horses on offer; tState
    // is the tutorial state it will have.
    static std::string freshWorld(int tState = 0);
    // A player of level 45 who can pay a group, with the group settings.
    static std::string groupWorld();
    // The friend points and invitation settings.
    static std::string friendWorld();
    // 900 points, 3,500 cash (one single cash draw), the draw settings and the race an hour
    // on.
    static std::string luckyWorld();
    // A player who leads a group.
    static std::string groupBattleWorld();
    // Race results waiting from before the run, one of a horse gone.
    static std::string resultsWorld();
    // The default world's player at level 12 with the wins of level 13.
    static std::string levelWorld();
    // The default world whose season ended a minute before the login.
    static std::string seasonWorld();
    // The default world with two horses to choose from, offered at login.
    static std::string choiceWorld();
    // A named seed world (zrserver --world NAME): its name, one line about it, its maker.
    struct Seed {
        const char* name;
        const char* about;
        std::string (*make)();
    };
    // Every named seed world, in the order zrserver --help lists them.
    static const std::vector<Seed>& seeds();
    // The tutorial's settings (tu_point, tu_item, acce_*) as a world's "settings".
    static plat::Json tutorialSettings();
    // The fresh world of a player at the tutorial start: what its steps use.
    static void tutorialStart(plat::Json& w);
    // The default world's items for the star upgrade (ids 31-33).
    static plat::Json starItems();

private:
    std::vector<Message> parts(uint16_t type, const char* key, const plat::Json& list) const;
    // Reads the refusal rules of a world (the world is not touched).
    static bool loadActions(const plat::Json& w, plat::Json& refuse, std::string* error);
    int64_t loginTag_ = 1001;
    size_t partSize_ = 2;
#define ZR_WORLD_PART_MEMBER(T, name) std::unique_ptr<T> name##_;
    ZR_WORLD_PARTS(ZR_WORLD_PART_MEMBER)
#undef ZR_WORLD_PART_MEMBER
};

}  // namespace zrtools
