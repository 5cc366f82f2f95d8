// What the stable world's parts share, and the shape of a part.
//
// The core holds the player's state (record, horses, items, taken names, other
// players' cards) under one lock, the world's clock and settings, the scripted
// refusals, the first login's clock second, and the server to push on. A part
// keeps its own state under its own lock and reaches the core only through this
// interface: never another part's state. Lock order: a part's lock, then the
// core's; the core never calls a part while it holds its own.
//
// A new part: a class deriving WorldPart in <Feature>Part.h/.cpp, one line in
// ZR_WORLD_PARTS (StableWorld.h); handlers name messages by the client's ids
// (Common::ZRC_* / ZRS_*).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tools/server/GameServer.h"
#include "tools/server/HttpStub.h"

namespace zrtools {

// The player's state every part may read and change, only inside WorldCore::with.
struct Record {
    plat::Json player = plat::Json::object();   // the player record (6)
    plat::Json rhorse = plat::Json::array();    // race horses
    plat::Json bhorse = plat::Json::array();    // breeding horses
    plat::Json item = plat::Json::array();      // the inventory
    std::vector<std::string> taken;             // names the world refuses as taken
    plat::Json profiles = plat::Json::array();  // other players' cards (422)
    int32_t createState = 3;                    // the creation state a login is answered with (101)

    // Takes a cost, free cash and free points first; false (nothing taken) when short.
    bool spend(int64_t cash, int64_t point);
    // Pays cash and points in.
    void credit(int64_t cash, int64_t point);
    // Every total the player has, as each currency reply carries them: "cash"
    // (decimal text), "free_cash", "point", "free_point", "stone", "wpoint".
    plat::Json totals() const;
    std::string totalsText() const { return totals().dump(); }
    // A horse of either list by id; null when there is none.
    plat::Json* raceHorse(int32_t id);
    plat::Json* breedHorse(int32_t id);
    // A race horse's name; "" for an unknown id.
    std::string horseName(int32_t id) const;
    // What a race record's horse row shows of a race horse: "horse_name", "skin",
    // "hair", "tail"; an unknown id gets no name and the looks of runner 0.
    plat::Json runnerHorse(int32_t id) const;
    // The coat, mane and tail of the world's own runner in a slot.
    static plat::Json runnerLooks(int slot);
    // A record's balance stored as a number or as decimal text (0 when absent).
    static int64_t decimal(const plat::Json& j, const char* key);
    // An integer member, def when it is missing or of another kind (never throws on a
    // request's text).
    static int64_t integer(const plat::Json& j, const char* key, int64_t def = 0);
};

class WorldPart;

class WorldCore {
public:
    // Runs f(Record&) under the core's lock; f must not call the core.
    template <class F>
    decltype(auto) with(F&& f) {
        std::lock_guard lk(mu_);
        return f(rec_);
    }
    template <class F>
    decltype(auto) with(F&& f) const {
        std::lock_guard lk(mu_);
        return f(static_cast<const Record&>(rec_));
    }
    // Pays cash and points in; the totals after.
    std::string credit(int64_t cash, int64_t point);
    // The totals now.
    std::string totalsText() const;

    // The world's clock in epoch seconds (default: the system clock).
    void setClock(std::function<int64_t()> clock);
    int64_t now() const;
    // The first login's clock second the schedules hang on (0 before any login).
    int64_t anchor() const;
    // Sets the anchor at the first login (later ones keep it). With the setting "login_sec"
    // (0..59) the clock first moves on by under a minute, so that the login falls on that
    // second of its minute and the minute's polls come at a known time after it.
    void anchorLogin();
    // An integer setting (what the world sends as 50), def when absent.
    int64_t setting(const char* key, int64_t def) const;
    plat::Json settings() const;
    // The scripted refusal code of a request type for a horse or item, 0 when it goes through.
    int32_t refusal(uint16_t type, int32_t id) const;
    // A horse object with its relative times ("work_time", "fatigue", "sp_time") made absolute at t.
    static plat::Json stamped(plat::Json h, int64_t t);
    // The horse with its weights in pounds, spread by its id: "st_weight" its standard
    // (1000 to 1060, the client reads 800 and up), "weight" a few pounds off it.
    static plat::Json weighed(plat::Json h);
    // Serves a small picture at the social picture address of `socialId` ("/graph/ID/picture").
    static void servePicture(HttpStub& web, const std::string& socialId);
    // The race-state pushes (516 field formed with `field` places, 517 ready, 518 finished)
    // of the stages a race passed since `seen` last held it; the first sight of a race
    // sends none (the list the client asks for carries its state).
    static void stagePushes(std::map<int32_t, int>& seen, int32_t race, int stage, int field,
                            std::vector<Message>& out);
    // A card of the world's profiles as JSON text; "" when there is none.
    std::string profileText(int32_t charID) const;
    // "yyyy-mm-dd hh:mm:ss" of an epoch second at UTC+8, as the dated lists show it.
    static std::string localDate(int64_t sec);
    // The text with a backslash before every '/', as the battle lists carry addresses.
    static std::string escapeSlashes(const std::string& s);
    // The battle banner's address on the web stub, which the battle lists name ("" before
    // a part serves it).
    void setBanner(std::string url);
    std::string banner() const;

    // Sends one message to the newest connection of the attached server.
    bool push(uint16_t type, int32_t da1 = 0, const std::string& payload = "", uint16_t data = 0);

    // The runners (505) of a race, from the part that holds it; empty when none does.
    std::vector<Message> runners(int32_t race);
    // The result reply (type `reply`, kind 0 regular or 1 bet record) of a race from the
    // part that holds it, with what that part sends before it; kNoRace when none does.
    static constexpr int32_t kNoRace = 5;
    std::vector<Message> result(uint16_t reply, int type, int32_t race);
    // Mails a gift of `count` of item `item` to the player's mailbox, from the part that
    // holds it; false when none does.
    bool mail(const std::string& title, const std::string& text, int32_t item, int32_t count);

protected:
    mutable std::mutex mu_;
    Record rec_;
    plat::Json settingsJson_ = plat::Json::object();
    std::string settings_;  // settings 50 of the login reply; empty: none
    plat::Json refuse_ = plat::Json::object();
    int64_t anchor_ = 0;
    std::string banner_;
    std::function<int64_t()> clock_;
    std::atomic<int64_t> shift_{0};  // seconds the clock was moved on by (login_sec)
    GameServer* server_ = nullptr;
    std::vector<WorldPart*> parts_;  // set once, before the server runs
};

class WorldPart {
public:
    explicit WorldPart(WorldCore& core) : core_(core) {}
    virtual ~WorldPart() = default;
    WorldPart(const WorldPart&) = delete;
    WorldPart& operator=(const WorldPart&) = delete;

    // Reads this part's keys of a world being loaded; false, with the reason, when one
    // is wrong. What it read is taken by the step added to `take`, run only once every
    // part accepted the world (the world is unchanged otherwise).
    virtual bool load(const plat::Json&, std::string*, std::vector<std::function<void()>>&) { return true; }
    // Installs this part's handlers.
    virtual void attach(GameServer& srv) = 0;
    // Adds this part's messages to a login reply, after the record.
    virtual void login(std::vector<Message>&) {}
    // Serves this part's pictures on the web stub.
    virtual void web(HttpStub&) {}
    // The runners (505) of a race this part holds into out; false for another's race.
    virtual bool runners(int32_t, std::vector<Message>&) { return false; }
    // The result reply of a race this part holds into out; false for another's race.
    virtual bool result(uint16_t, int, int32_t, std::vector<Message>&) { return false; }
    // Takes a gift (title, text, item number, count) into the mailbox this part holds;
    // false when it holds none.
    virtual bool mail(const std::string&, const std::string&, int32_t, int32_t) { return false; }
    // The race notice (65) of a relogin from inside race `race` into out; false for another's race.
    virtual bool relogin(int32_t, std::vector<Message>&) { return false; }
    // Adds this part's messages to the answer of a screen report (8005: the form shown,
    // its race number).
    virtual void screen(uint16_t, int32_t, std::vector<Message>&) {}

protected:
    WorldCore& core_;
};

}  // namespace zrtools
