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
// Studs (StableWorldStud.cpp): 771 (breeding horse, {"price","p","g","f","day"}) -> 772(0) with the
// balances, the horse busy for day x 86,400 s, or 772(5) for an unknown horse or a day other
// than 1, 3, 7 ("refuse" of 771 refuses a horse); 782 (breeding horse) -> 783 {"log": the
// world's "mat_log" rows} ("log" empty for an unknown horse).
//
// Training (StableWorldTraining.cpp): 631 (race horse in da1, {"train": five item numbers})
// -> 632(0) with the result ({"mode", "cash", "free_cash", "hs".."hm", "hf", "hw", "ss".."sm",
// "s".."m", "f", "w"}): the items of the content's training table taken (one unit each, 255
// unlimited), their price spent, the effects (x tp_*/100) and fatigue on the horse, which is
// then trained ("train" 1); 632 with the "refuse" code for "631", 246 for a trained horse
// without tp_debug, 166 when short of cash, 5 for an unknown horse, item or request.
//
// Breeding (StableWorldBreeding.cpp): 778 -> 779 {"p_list"}, 776 -> 777 {"f_list"}, 774 ->
// 775 {"g_list"} with the default offers (three public studs, one friend's, no group's); 780
// (mare in da1, {"mode","sel_id","h1","h2","h3"}) -> 781(0) with the foal ("pm", "pf", marks
// "a_s", "a_gn" 1 and "a_p" 2), the hormones' counts lowered, then 16 with "mat_cash" (1000) +
// the stud's "mat_p" and "mat_point" (5) taken; 781(5) for an unknown mare or sire, 781(166)
// when short. 453 is recorded (its gift sort order) and not answered.
//
// Star upgrades (StableWorldStar.cpp): 605 (item number, data 1 with a stone) -> 606 with the
// totals, "cnt" and "stone" (one copy, the step's cash "m{level+1}" and the stone taken; data 1
// when the crystal took: by the star row's rate "r{star+1}" plus the stone's "sr1".."sr3" against
// the world's generator, seeded 1 unless seedStar(), or as scriptStar() queued); 606(5) for an
// item neither owned nor in the star table, 606(190) for one copy, 606(188) at the top level,
// 606(166) short of cash. 607 (count) -> 608 with the totals, "stone" and "wpoint" ("pt_stone"
// points a stone, default 10), 608(139) short of points, 608(5) for no count. The default world
// owns starItems().
//
// Shop (StableWorldShop.cpp): 701 -> 702 with five market horses (every row key and the 30
// ancestor names), kept until a refresh; 703 -> 704(0) with the points after "m_refresh"
// (default 2), the offer dropped, or 704(139); 705 (market id, currency mode, name) ->
// 706(0), the horse a race horse under that name, and 707 with a new horse at its index and
// the totals; 706(280, data 0) for a taken name, 706(166, data 1) when short; 353 -> 354
// with defaultProducts(), 366 -> 367 {"type": 1}; 355 (a store receipt naming its product
// in "Payload") -> 356(0) with the totals and that "TransactionID", the product's points
// credited once per "TransactionID", 356(5) for an unknown product; dropBeforeIapAnswer() drops the line on
// the next 355s instead. 369 -> 370 with defaultPackages(); 371 -> 372(0) then 16, 372(139)
// when short; 361 (points) -> 362(0) with the totals after points x "pt_cash" (400).
// Lucky draws (StableWorldLucky.cpp): 481..495 (odd) -> the next type with "mode", the
// balances after the "ld_*" price and the prize array (card 3 of a ten-draw has "msg" 1, the
// second horse "sex" 1, every other item above 8000), 139/166 when short; 495 is refused (5).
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
    X(RanksPart, ranks)             \
    X(ChatPart, chat)               \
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

    // ---- studs ----
    // 772's code, the horse busy for the period on 0; the texts of the offers taken.
    int32_t offerStud(int32_t horse, const std::string& text);
    std::vector<std::string> studOffers() const;
    static plat::Json defaultMatLog();

    // ---- breeding ----
    // Requests of a type the breeding handlers took so far (774, 776, 778, 780).
    int breedingRequests(uint16_t type) const;
    // The last mating request (780) as "mare/text"; "" before any.
    std::string lastMating() const;
    // The stud offers: {"p_list", "f_list", "g_list"}.
    static plat::Json defaultOffers();
    void attachWeb(HttpStub& web);

    // The tutorial's settings (tu_point, tu_item, acce_*) as a world's "settings".
    static plat::Json tutorialSettings();
    // The fresh world of a player at the tutorial start: what its steps use.
    static void tutorialStart(plat::Json& w);

    // ---- star upgrades ----
    // The default world's items for the upgrade (ids 31-33).
    static plat::Json starItems();
    // The outcomes of the next attempts (1 success, 0 failure) before the generator's.
    void scriptStar(std::vector<int> outcomes);
    void seedStar(uint32_t seed);
    // Attempts answered with code 0 so far.
    int starAttempts() const;
    // ---- shop ----
    static plat::Json defaultProducts();
    static plat::Json defaultPackages();
    // The texts of every 355 received, in order.
    std::vector<std::string> receipts() const;
    // The next `times` receipts (355) close the line instead of being answered.
    void dropBeforeIapAnswer(int times);

private:
    std::vector<Message> parts(uint16_t type, const char* key, const plat::Json& list) const;
    // A balance of a record, stored as a number or as decimal text (0 when absent).
    static int64_t decimal(const plat::Json& j, const char* key);
    static bool readStud(const plat::Json& w, plat::Json& log, std::string* error);
    void attachStud(GameServer& srv);
    plat::Json matLog_ = defaultMatLog();
    std::vector<std::string> studOffers_;  // the texts of the 771s received
    // Reads the action keys of a world into refuse (the world is not touched).
    static bool loadActions(const plat::Json& w, plat::Json& refuse, std::string* error);
    // The scripted refusal of a stable action for a horse, 0 when it goes through.
    int32_t refusal(uint16_t type, int32_t id) const;
    // The record's balances after taking a cost; false (nothing taken) when short.
    bool spend(int64_t cash, int64_t point);
    std::string balanceText() const;
    int64_t setting(const char* key, int64_t def) const;
    // ---- star upgrades (under mu_ unless said) ----
    void attachStar(GameServer& srv);
    Message starReply(int32_t no, bool bStone);  // takes mu_
    Message stoneReply(int32_t count);           // takes mu_
    std::string starTotals() const;
    std::mt19937 starRng_{1};
    std::deque<int> starScript_;
    int starAttempts_ = 0;
    // ---- training ----
    void attachTraining(GameServer& srv);
    Message trainReply(int32_t horse, const std::string& payload);

    // ---- breeding ----
    void attachBreeding(GameServer& srv);
    Message mating(const Message& m);  // under mu_
    std::map<uint16_t, int> breedCount_;
    std::string lastMating_;
    int64_t foals_ = 0;
    plat::Json offers_ = defaultOffers();

    // ---- lucky draws (StableWorldLucky.cpp) ----
    void attachLucky(GameServer& srv);

    // ---- shop (under mu_) ----
    void attachShop(GameServer& srv);
    Message marketList();                              // takes mu_
    std::vector<Message> marketBuy(const Message& m);  // takes mu_
    std::vector<plat::Json> market_;
    int32_t marketSerial_ = 3000;
    std::vector<std::string> receipts_;
    std::vector<std::string> transactions_;
    int iapDrops_ = 0;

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
