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
// Creation (StableWorldCreation.cpp): 102 stores a free name (state 1) -> 103(0), a taken one
// -> 103(280); 104 stores the silks (state 2) -> 108 with c_horse, 105(0); 106 makes the offered
// horse the first race horse under the sent name (state 3) -> 107(0), 6; 831 of a pushed
// choice row -> 832(0), then 553 with that horse (832(5) for an unknown row). pushChoice()
// sends 833 with the choice rows.
//
// Stable actions (StableWorldActions.cpp), each refused with its scripted code for the horse
// "refuse" names under its type: 556 -> 557(0), then 560 with the horse now breeding; 554 (keep
// flag in data) -> 555(0), the horse gone, its items off, the flag recorded; 567 -> 568(0), then 16
// with the cost ("ap_cash", "ap_point" of the settings, else 50 and 0) taken; 570 -> 571(0, tickets
// left, "sp_tr" of the record), a refusal carrying the count unchanged; 572 -> 573(0, the gelding's
// levels before and after, temper one up) then 16 with "spay_cash" and "spay_point" (200000, 25)
// taken; 561 (keep flag) -> 562(0). Free cash and points are spent first.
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
// Warehouse (StableWorldWarehouse.cpp): "rware" and "mware" hold up to six pages each of
// stored horses (whole horse objects, times relative like the lists'); the sizes are the
// record's "num_rware" / "num_mware". 621 (page in da1, mode in data) -> 622 with
// {"ware": [{"id", "n", "s", "i", "a", "r"}, ...]}, no text for an empty page; 623 (horse id,
// mode, the page as text) -> 624(0), the horse moved onto that page, or 624(393) when the
// warehouse is full (5: unknown horse or page); 625 (stored id, mode) -> 626(0), then 553 or
// 560 with the horse (5: not stored); 627 (mode) -> 628(0, new size) and 16 with the totals
// after ware_cash, or 628(398) at ware_max (settings, default 100); 629 (stored id) -> 630
// with the whole horse object (no text for an unknown id).
// History (StableWorldHistory.cpp): 565 (horse id in da1) -> four 566 of kinds 0..3, each
// {"h_h": [...]} or no text for an empty kind (default: three records; fifteen; none; one at
// place 5). 20 -> 21 {"title_list": [{"title_no"}, ...]}; 22 of an owned title -> 23(0) and
// the record's "title_no", of another -> 23(kTitleRefused). 422 (character id in da1) ->
// 423 with that profile, or 423(kNoProfile); pushProfile() sends one unasked. 405 -> 406(0)
// with the id as text; 315 -> 316(0).
//
// Equipment (StableWorldEquip.cpp): 601 (item instance id, the race horse id as text) -> 602(0),
// the item on the horse and the horse's other item of that type off, or 602(5) for an unknown
// item or horse, an item without a count, of no slot type or on another horse; 603 (horse id,
// slot type in data) -> 604(0), every item of the type off the horse (5: unknown horse). The
// "refuse" rules of 601 and 603 refuse a horse with their code, nothing changed.
//
// Races (StableWorldRaces.cpp), on the same clock: the login reply adds the server time 351,
// the ride reminders 752 and the watch reminders 754. Each level 0..6 has seven regular races
// 1000 + 100 * level + k (k 0..6) starting at A + L + (k - 3) * 300, A the clock at the first
// login, L the settings' "race_lead" (default 45), each finished "race_length" (default 420)
// after its start: the older ones started or finished by the
// clock, race 1003 (level 0) ridden by the player with his first race horse and reminded,
// race 1104 watched, race 1105 and the settings' "race_manual" ridden by their owners. 501 (level) -> 502
// with the level's races; 507 (highest number held, level in data) -> 508 with the newer ones; 505 (race) ->
// one 506 per runner (slot in data); 513 (race) -> 514(0) with the race record whose slot 0 is the player,
// 514(5) for an unknown race. pushRace() sends 512/516/517/518 (or any message naming a race) on demand,
// push() 63 and 64.
//
// Friends (FriendWorld.h): the friend list, the requests and the profiles of friends().
// when short.
// Mail (SocialWorld.h, StableWorldSocial.cpp): letters and gifts; claimed cash, points and
// items go to the record and the inventory, a claimed horse joins the race horses.
// Events (EventWorld.h, StableWorldEvents.cpp): 801, 803 and 806 of events(); a claimed
// reward's cash and points go to the record.
// Groups (GroupWorld.h, StableWorldGroups.cpp): 313, 328, 326, 320, 318, 301, 307 and 303 of
// groups(), on the record's level, balances ("gr_*" of the settings) and group.
// Entries and results (StableWorldSignup.cpp): 510 (race in da1, {"h_id", "j_no"}) -> 511(0)
// and the push 512, the player's runner then in slot 6 of the race's 506s, 513 and the field
// count; 511(5) for an unknown race, a text without both keys or a second entry, or the code
// setSignupRefusal() set. Race 1105 (level 1) is ridden by the owner, like 1003. 522 is
// recorded (views()), with no reply. 524 / 886 -> 525 / 887 with the result record of a
// finished race (type 0 / 1; the runners finish from slot 5 down, a signed-up player fourth,
// times 83456 ms + 1250 ms a place), 525(4) / 887(4) while the race runs or is to come, (5)
// for an unknown race. 528 -> 529 with the prize groups "p1", "p2", "p3", "pa".
// Bets (StableWorldBets.cpp), on the same clock: bet races 2000 + k (k 0..11, type 1, a field of 10)
// start at A + (k + 1) * 600 and are announced 3000 s before; the field forms 900 s before the
// start (race 2000 is open for bets at the first login, race 2001 forms 300 s later). 871 -> 872
// with the announced races, 884 (highest number held) -> 885 with the newer ones; every bet
// request's reply begins with the pushes 516/517/518 of the states the clock passed since
// the last one (pushBetClock() sends them unasked). 505 of a bet race -> its field (four
// sign-ups, ten once formed). 873 -> 874 (da1 the limit, names and odds) + 875 (the player's
// stakes), 874(5) for an unknown race; 876/878/880 ({"x"}, {"x","y"}, {"index"} with "cash")
// -> 877/879/881 (881 carries the index) with the new totals, 224 past the limit (bet_limit,
// default 100000), 226 once started, 166 short of cash; 882 -> 883 with the stakes refunded;
// 886 of a finished race -> 887 with its record (res_loc, res_time, r_host, r_horse) and the
// payout keys w_per, win, q_per, qin, b_sum, r_sum; 887(5) before the finish.
//
// Chat (StableWorldChat.cpp): 684 -> 685(1) with chatWorld() (60 lines, ids 1..60); 689 ->
// 690(1) with chatGroup() while the record names a group, else 690(1) with an empty list; 681
// and 686 are recorded (chatSent), never echoed; each 681 is answered by the next scripted
// speaker's 682 (chatSpeaker()). pushChat() and pushBan() send 682/687 and 691 on demand.
//
// Season (StableWorldSeason.cpp): "season": {"start", "end", "length", "rank"} in seconds
// relative to the first login's clock (default: began three days before, ends in four, seven
// days long, rank 25). A world that names its season adds 381 with "re_stsec" and "re_endsec"
// to the login reply; 380 -> 381, the seasons rolled on by "length" until the current one has
// not ended; 382 -> 383 with the rank.
//
// Series and battles (StableWorldSeries.cpp), on the same clock: crown races 3000 + k
// (type 6, special race 3101) and honor races 3200 + k (type 2, special race 4k), k 0..4,
// starting at A + (k - 2) * 1800 + 600 (two of each finished at the first login); 861 / 837 ->
// 862 / 838, each series reply begun by the pushes (516/517/518) its clock passed. 121 ->
// 122 with one personal battle (type 1, from a day before to six days after, hours 0-23, the
// banner address of attachWeb's stub, a description with {0} and {1}, escaped "reward" and
// "target" texts); 131 -> 132 with the group battle (StableWorldGroupBattle.cpp); 865 -> 866 (the
// crown leader), 123 -> 124 (the standing). attachWeb serves the banner PNG at kBannerPath.
//
// Challenges, ranking, schedule, swipe (StableWorldDare.cpp): 651 -> 652 with six challenge races
// 3501..3506 of types 0, 1, 2, 1, 0, 1 ("start_at" set once entered); 653 (race, {"h_id", "j_no"})
// -> 654(0, the player's slot 2 in data) with the race data (twelve hosts and horses, the player's
// entered horse in slot 2), 654(5) for an unknown race or a text without "h_id"; 656 -> 657(0) with
// the data and its results once entered, (4) before, (5) unknown. 388 -> 389 with 60 ranked
// entries, 386 -> 387 and 384 -> 385 with three dated entries each; 530 -> 531 (three today), 532
// (two past), 533 (six coming). 503 (race, mode, {"right", "min"}) -> 504 with the regular race named
// (race 0: the neighbour of "min" in the direction asked, "min" itself at a level's end) and its
// runners in "r_row" with "loc"; 504 without a payload for an unknown race.
// Cups and the derby (StableWorldCups.cpp), on the same clock: small cups 4000 + k (type 3, k
// 0..3) start at A + (k - 1) * 1800 + 900, large cups 4100 + k (type 4, stage k + 1, k 0..2) at
// A + (k - 1) * 3600 + 1800; derby heats 4201..4204 (stages 1..4, special races 5..8, heat 2
// bettable) start at A - 3600, A + 600, A + 2400, A + 4200 and the final 4205 (stage 99) at
// A + 7200; a field forms 900 s before its start. 851 -> 852, 811 -> 812; 505 of these races ->
// twelve runners "Cup runner n". 819 -> 820 {"race_no", "win", "total"} with the player's W-point
// stakes; 817 (race, runner) -> 818(0), "der_bet" taken from "wpoint" (415 short, 460 at
// "der_betlimit", 461 at "der_beteach", 226 once started, 5 unknown race or runner); 821 ->
// 822(0) with the stakes refunded (226 once started); 815 -> 816 with two winners; 813 (race,
// 99 for the final) -> 814 with that usData and "p1", "p2", "p3", "pa".
// Rankings (StableWorldRanks.cpp): 721, 723 .. 731 (ranking pages 1..6, tab in da1, mode in data)
// -> the page's reply (722 .. 732) with the same tab and mode and {key: 120 entries} under the
// key the page names that list by ({} for a tab or mode it does not have); the player's own name
// is in row 7, page 4's "r" is decimal text above 2^31, pages 5 and 6 carry places "o" with a
// tie in every ten. 12 -> 13 {"c_h": four last races}. 609 -> 610(0) for kGiftCode, else
// 610(kGiftCodeRefused).
// Standings (StableWorldStandings.cpp): 863 / 869 / 841 / 125 / 127 -> 864 / 870 / 842 / 126 /
// 128 with fixed rows (the battle rows' owner kBattleOwner has the social id kBattleOwnerFB,
// whose picture attachStandingsWeb serves, and a card for 422); 867 -> 868 (two prize
// blocks); 839 -> 840 with five honor titles, all held once setHonorComplete(true), and 843 ->
// 844 (0 then, else kClaimRefused); 593 -> 594 with three W-point items (8006, 8401, 1001),
// 591 -> 592 with the record's "wpoint", 595 -> 592 and 596(0) when the balance covers the
// price, else 596(kNoWPoint).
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
#include "tools/server/EventWorld.h"
#include "tools/server/FriendWorld.h"
#include "tools/server/GameServer.h"
#include "tools/server/GroupWorld.h"
#include "tools/server/HttpStub.h"
#include "tools/server/SocialWorld.h"
#include "tools/server/TeamWorld.h"
#include "tools/server/WorldCore.h"

namespace zrtools {

// The world's parts, one line each: the class (its header <Class>.h) and the name of
// its getter. Handlers are installed and login messages collected in this order.
#define ZR_WORLD_PARTS(X)     \
    X(StudPart, stud)         \
    X(TrainingPart, training) \
    X(BreedingPart, breeding) \
    X(StarPart, star)         \
    X(ShopPart, shop)         \
    X(LuckyPart, lucky)       \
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
    // The group battle entry of 131 at the clock's second now.
    plat::Json groupBattle() const;
    // Moves the group battle's start to now + iStart seconds (default an hour ahead).
    void setGroupBattleStart(int64_t iStart);
    // Switches a member's sign-up as the server would and pushes 143 for it.
    bool pushGroupSelect(int32_t charId);
    // Sends 833 with the world's choice rows to the newest connection.
    bool pushChoice();
    // The creation state a login is answered with now.
    int32_t createState() const;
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
    // The keep flag of the last deletion of that horse (554 or 561); -1 when none.
    int keepFlag(int32_t id) const;
    // Ids of the world's race or breeding horses, in list order.
    std::vector<int32_t> raceIds() const;
    std::vector<int32_t> breedIds() const;

    // ---- races ----
    // The race objects of a level (or every level for -1) at the clock's second now.
    plat::Json races(int level) const;
    // The first login's clock second the schedule hangs on (0 before any login).
    int64_t raceAnchor() const;
    static constexpr int32_t kRideRace = 1003;
    static constexpr int32_t kWatchRace = 1104;
    static constexpr int32_t kSignupRace = 1105;  // ridden by the owner, open for entries
    // Entries the world took (510), in order; watch requests (522).
    struct Signup {
        int32_t race = 0;
        int32_t horse = 0;
        int32_t jockey = 0;
    };
    std::vector<Signup> signups() const;
    std::vector<int32_t> views() const;
    // Every later 510 is refused with code (0: taken again).
    void setSignupRefusal(int32_t code);
    // Sends a race push (512, 516, 517, 518) with the race in da1.
    bool pushRace(uint16_t type, int32_t race) {
        return push(type, race);
    }

    // ---- equipment ----
    // 602's and 604's codes, the world's inventory changed on 0.
    int32_t equip(int32_t item, const std::string& horseText);
    int32_t unequip(int32_t horse, int32_t type);

    // ---- bets ----
    static constexpr int32_t kBetRace = 2000;    // open for bets at the first login
    static constexpr int32_t kBetSignup = 2001;  // its field forms 300 s after the first login
    // Announced bet race objects numbered above after, at the clock's second now.
    plat::Json betRaces(int32_t after = 0) const;
    // Sends the pushes of the bet race states the clock passed; how many went.
    int pushBetClock();
    void setBetLimit(int64_t limit);
    // A win stake on runner x placed elsewhere (the player's other device).
    void betStake(int32_t race, int x, int64_t cash);
    // Everything the player staked on a race.
    int64_t betTotal(int32_t race) const;

    // ---- challenges ----
    static constexpr int32_t kDareRace = 3501;  // the first of the six challenge races
    static constexpr int32_t kDareSlot = 2;     // the player's slot in a challenge race

    // ---- season ----
    // The current season's start and end (epoch seconds) at the clock's second now.
    std::pair<int64_t, int64_t> season() const;

    // ---- warehouse ----
    // Stored horses of a mode (0 race, 1 breeding) and page (0..5); null out of range.
    plat::Json warePage(int mode, int page) const;

    static constexpr int32_t kTitleRefused = 4;  // "not available"
    static constexpr int32_t kNoProfile = 4;
    // The four history replies (566) for a horse.
    std::vector<Message> historyReplies(int32_t horse) const;
    // Sends 423 with that profile to the newest connection; false without one.
    bool pushProfile(int32_t charID);
    // The default races of every horse by kind.
    static plat::Json defaultHistory();

    // ---- events ----
    EventWorld& events() {
        return events_;
    }
    // ---- groups (GroupWorld.h, StableWorldGroups.cpp) ----
    GroupWorld& groups() {
        return groups_;
    }
    // ---- teams (TeamWorld.h, StableWorldGroups.cpp); 151 at login while team_enable is on ----
    TeamWorld& teams() {
        return teams_;
    }
    // ---- friends (FriendWorld.h), on the world's clock ----
    FriendWorld& friends() {
        return friends_;
    }
    // ---- mail ----
    SocialWorld& social() {
        return social_;
    }
    // ---- rankings ----
    static constexpr uint16_t kRankRequest = 721;  // page n asks with 721 + 2 (n - 1)
    static constexpr int kRankEntries = 120;
    static constexpr int kRankOwnRow = 6;
    static constexpr const char* kGiftCode = "SPRING-2026";
    static constexpr int32_t kGiftCodeRefused = 1701;
    // The entries of a page's list (page 1..6) as the world sends them.
    plat::Json rankEntries(int page, int tab, int mode) const;
    // Ranking requests of a type taken so far.
    int rankRequests(uint16_t type) const;

    // ---- series and battles ----
    static constexpr int32_t kCrownRace = 3000;  // first crown race
    static constexpr int32_t kHonorRace = 3200;  // first honor race
    static constexpr const char* kBannerPath = "/battle/banner.png";
    // Serves the battle banner on web and names it in the battle list.
    void attachWeb(HttpStub& web);
    // The series race objects (crown or honor) at the clock's second now.
    plat::Json seriesRaces(bool bHonor) const;
    // Requests of a type the series handlers took so far (121, 123, 131, 837, 861, 865).
    int seriesRequests(uint16_t type) const;

    // ---- chat ----
    static plat::Json chatWorld();
    static plat::Json chatGroup();
    // The scripted speakers' lines in turn: a system post ("char_id" 0), then players.
    plat::Json chatSpeaker();
    bool pushChat(bool bGroup, const plat::Json& line);
    bool pushBan(int32_t iSec);
    // The texts of the 681 (world) or 686 (group) received so far.
    std::vector<std::string> chatSent(bool bGroup) const;

    // ---- tutorial (StableWorldTutorial.cpp) ----
    // 641 stores "t_state" (a later login resumes there); 642 stores "t_action";
    // 659 (challenge race, {"h_id", "j_no"}) -> 660(0, the player's slot in data)
    // with the race's data, 660(5) for an unknown race or a horse the player lacks;
    // 661 is recorded. Each is kept as (type, da1, payload) in tutorialLog().
    struct TutorialMsg {
        uint16_t type;
        int32_t da1;
        std::string payload;
    };
    std::vector<TutorialMsg> tutorialLog() const;
    // The tutorial's settings (tu_point, tu_item, acce_*) as a world's "settings".
    static plat::Json tutorialSettings();
    // The fresh world of a player at the tutorial start: what its steps use.
    static void tutorialStart(plat::Json& w);
    // Refuses the next 659 with this code (0: answer as usual), or answers
    // with this payload and slot instead.
    void setTutorialRefusal(int32_t iCode, const std::string& payload = {}, int iSlot = -1);

    // ---- star upgrades ----
    // The default world's items for the upgrade (ids 31-33).
    static plat::Json starItems();
    // ---- standings ----
    static constexpr int32_t kBattleOwner = 601;
    static constexpr const char* kBattleOwnerFB = "7001";
    static constexpr int32_t kClaimRefused = 474;
    static constexpr int32_t kNoWPoint = 415;
    void attachStandingsWeb(HttpStub& web);
    void setHonorComplete(bool bComplete);
    // Requests of a type the standings handlers took so far.
    int standingRequests(uint16_t type) const;
    static plat::Json wpointItems();
    // Requests of a type the cup and derby handlers took so far.
    int cupRequests(uint16_t type) const;

private:
    void attachSeries(GameServer& srv);
    std::vector<Message> seriesClock(bool bHonor);  // takes mu_
    std::map<int32_t, int> seriesStage_;
    std::map<uint16_t, int> seriesCount_;
    std::string bannerUrl_;
    void attachStandings(GameServer& srv);
    std::map<uint16_t, int> standingCount_;
    bool honorComplete_ = false;
    void attachGroupBattle(GameServer& srv);
    plat::Json& gbMembers();  // takes no lock; callers hold mu_
    plat::Json gbMembers_ = plat::Json::array();
    int64_t gbStart_ = 3600;
    void attachGroups(GameServer& srv);
    GroupWorld groups_;
    TeamWorld teams_;
    void attachSocial(GameServer& srv);
    SocialWorld social_;
    void attachEvents(GameServer& srv);
    EventWorld events_;
    FriendWorld friends_;
    void attachRanks(GameServer& srv);
    std::map<uint16_t, int> rankRequests_;
    std::vector<Message> parts(uint16_t type, const char* key, const plat::Json& list) const;
    // A balance of a record, stored as a number or as decimal text (0 when absent).
    static int64_t decimal(const plat::Json& j, const char* key);
    // Reads the creation keys of a world (already checked to be an object).
    bool loadCreation(const plat::Json& w, std::string* error);
    void attachCreation(GameServer& srv);
    // ---- races ----
    void attachRaces(GameServer& srv);
    // 351, 752 and 754 of a login reply; the first one fixes the schedule.
    std::vector<Message> raceLogin();
    plat::Json raceObject(int level, int k, int64_t t) const;
    std::vector<Message> runners(int32_t race) const;
    // A race number of the schedule, its start, and how long after it it counts as
    // finished (under mu_).
    static bool knownRace(int32_t race);
    int64_t raceStart(int32_t race) const;
    int64_t raceLength() const;
    Message raceRecord(int32_t race) const;
    // ---- entries and results (under mu_) ----
    void attachSignup(GameServer& srv);
    const Signup* signupOf(int32_t race) const;
    std::string horseName(int32_t id) const;
    void addSignupRunner(int32_t race, std::vector<Message>& out) const;
    std::string resultText(int32_t race, int type) const;
    // The reply (525 or 887) to a result request of a regular race; locks mu_.
    Message regularResult(uint16_t reply, int type, int32_t race) const;
    std::vector<Signup> signups_;
    std::vector<int32_t> views_;
    int32_t signupRefusal_ = 0;
    // ---- bets (under mu_ unless said) ----
    struct Stakes {
        std::array<int64_t, 12> win{};
        std::array<int64_t, 66> qin{};
    };
    void attachBets(GameServer& srv);
    int64_t betStart(int32_t race) const;
    bool betKnown(int32_t race, int64_t t) const;
    plat::Json betObject(int32_t race, int64_t t) const;
    std::vector<Message> betClock();                                                          // takes mu_
    std::vector<Message> betInfo(int32_t race);                                               // takes mu_
    Message betPlace(uint16_t type, int32_t race, const std::string& text, uint16_t& index);  // takes mu_
    Message betClear(int32_t race);                                                           // takes mu_
    Message betResult(int32_t race);                                                          // takes mu_
    std::vector<Message> betRunners(int32_t race) const;                                      // takes mu_
    std::map<int32_t, int> betStage_;
    std::map<int32_t, Stakes> betStakes_;
    int64_t betLimit_ = 100000;
    // ---- challenges, ranking, schedule, swipe ----
    void attachDare(GameServer& srv);
    plat::Json dareObject(int k) const;                                    // under mu_
    plat::Json dareData(int32_t race, int32_t horse, bool bResult) const;  // under mu_
    plat::Json rankData() const;
    Message swipe(const Message& m) const;  // takes mu_
    std::map<int32_t, std::string> dareRun_;
    std::map<int32_t, int32_t> dareHorse_;
    // ---- season ----
    struct Season {
        int64_t start = -3 * 86400, end = 4 * 86400, length = 7 * 86400;
        int32_t rank = 25;
        bool bGiven = false;  // the world names it: the login reply carries it
    };
    static bool loadSeason(const plat::Json& w, Season& out, std::string* error);
    void attachSeason(GameServer& srv);
    // 381 with the current season; bRoll moves past seasons that have ended.
    Message seasonData(bool bRoll);
    std::optional<Message> seasonLogin();
    std::optional<Message> teamLogin();
    std::pair<int64_t, int64_t> seasonNow(int64_t t) const;  // under mu_
    Season season_;
    int64_t seasonShift_ = 0;
    // ---- warehouse ----
    using Ware = std::array<std::array<plat::Json, 6>, 2>;  // mode, page: arrays of horses
    static bool readWarehouse(const plat::Json& w, Ware& out, std::string* error);
    void attachWarehouse(GameServer& srv);
    void attachEquip(GameServer& srv);
    Ware ware_;
    // Reads the action keys of a world into refuse (the world is not touched).
    static bool loadActions(const plat::Json& w, plat::Json& refuse, std::string* error);
    void attachActions(GameServer& srv);
    // The scripted refusal of a stable action for a horse, 0 when it goes through.
    int32_t refusal(uint16_t type, int32_t id) const;
    // The record's balances after taking a cost; false (nothing taken) when short.
    bool spend(int64_t cash, int64_t point);
    std::string balanceText() const;
    int64_t setting(const char* key, int64_t def) const;
    struct History {
        plat::Json history;
        std::vector<int32_t> titles;
        plat::Json profiles;
    };
    // Reads the history keys of a world into out; false, with the reason, when one is wrong.
    bool loadHistory(const plat::Json& w, History& out, std::string* error);
    void takeHistory(History&& h);  // under mu_
    void attachHistory(GameServer& srv);
    void attachChat(GameServer& srv);
    void attachTutorial(GameServer& srv);
    std::vector<TutorialMsg> tutorialLog_;                    // under mu_
    int32_t tuRefuse_ = 0;                                    // under mu_
    std::string tuPayload_;                                   // under mu_
    int tuSlot_ = -1;                                         // under mu_
    std::vector<std::string> chatWorldSent_, chatGroupSent_;  // under mu_
    int chatNext_ = 0;                                        // under mu_
    // ---- cups and the derby (under mu_) ----
    void attachCups(GameServer& srv);
    std::vector<Message> cupRunners(int32_t race) const;  // takes mu_; empty for other races
    std::map<int32_t, std::array<int32_t, 12>> derbyStakes_;
    std::map<uint16_t, int> cupCount_;

    int32_t createState_ = 3;
    int64_t loginTag_ = 1001;
    std::vector<std::pair<int32_t, int>> keeps_;
    size_t partSize_ = 2;
    std::vector<int32_t> jockeys_{1, 2, 3, 4, 5, 6, 7};
    int32_t refuseRace_ = -1;
    int32_t refuseCode_ = 0;
    int jockeyRequests_ = 0;
    plat::Json cHorse_ = plat::Json::array();
    plat::Json choice_ = plat::Json::array();
    plat::Json history_ = defaultHistory();
    std::vector<int32_t> titles_{1000, 1001, 1002};
#define ZR_WORLD_PART_MEMBER(T, name) std::unique_ptr<T> name##_;
    ZR_WORLD_PARTS(ZR_WORLD_PART_MEMBER)
#undef ZR_WORLD_PART_MEMBER
};

}  // namespace zrtools
