/*
 * Answers the game's letter and gift requests from two JSON arrays held in memory, which start
 * with a fixed set of defaults. Handlers registered on the server look up or remove entries, then
 * build the reply; crediting money, adding items, making horses and fetching race results are left
 * to the hooks handed to attach(). The arrays, hooks, counters and logs share one mutex. The claim
 * paths change the lists under it and release it before they call a hook. Stored stamps are
 * offsets from the clock and become absolute only in the copies that are sent.
 */
#include "tools/server/SocialWorld.h"

#include <algorithm>

namespace zrtools {

namespace {

// Reads a missing key or a value that is no JSON integer as 0, so the text "103" counts as 0 too.
// Callers therefore treat a gift without a usable p1 as one that carries no cash, points, item or
// horse.
int64_t integer(const plat::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The age is given in seconds and stored negated: 30 becomes a created_at of -30, which stamped()
// later adds to the clock.
plat::Json letter(int id, int type, const char* title, const char* message, int enable, int64_t age) {
    return {{"id", id}, {"type", type}, {"title", title}, {"message", message}, {"json", "0"},
            {"p1", 2},  {"p2", 0},      {"src_id", 0},    {"created_at", -age}, {"enable", enable}};
}

plat::Json gift(int id, const char* title, const char* message, int p1, int p2, int p3, const char* json,
                int64_t age) {
    return {{"id", id},    {"title", title}, {"message", message}, {"expiry_date", "2027/01/31"},
            {"p1", p1},    {"p2", p2},       {"p3", p3},           {"created_at", -age},
            {"json", json}};
}

}  // namespace

SocialWorld::SocialWorld() : letters_(defaultLetters()), gifts_(defaultGifts()) {}

plat::Json SocialWorld::defaultLetters() {
    plat::Json l = plat::Json::array();
    // The doubled backslash stores a backslash followed by the letter n in the text, not a line
    // break.
    l.push_back(letter(101, 3, "Welcome", "Welcome to the stable.\\nGood luck!", 1, 30));
    l.push_back(letter(102, 4, "Rival", "Nice race yesterday.", 1, 600));
    l.push_back(letter(103, 6, "Rival", "Rival asks to join your group.", 0, 7200));
    l.push_back(letter(104, 7, "Fast Hooves", "Fast Hooves invites you.", 1, 90000));
    l.push_back(letter(105, 8, "Fast Hooves", "Group race on Sunday.", 0, 100000));
    l.push_back(letter(106, 11, "Notice", "Maintenance on Monday.", 2, 200000));
    l.push_back(letter(107, 12, "Team Blue", "Team Blue invites you.", 0, 300000));
    // Patches letters by their position in the array, so inserting or reordering entries above
    // means changing these indexes as well.
    l[1]["src_id"] = 601, l[2]["src_id"] = 601, l[3]["p2"] = 202, l[6]["p2"] = 88;
    return l;
}

// The p1 value decides what a claim does: 1 to 99 is a horse with its icon in p3, 100 and 103 are
// cash, 101 and 104 points, 1000 and above an item number, with the amount in p2. The result mails
// have p1 0 and carry their reference in json.
plat::Json SocialWorld::defaultGifts() {
    plat::Json g = plat::Json::array();
    g.push_back(gift(kCashGift, "Race prize", "500,000 cash", 103, 500000, 0, "", 120));
    g.push_back(gift(2, "Daily points", "20 points", 101, 20, 0, "", 4000));
    g.push_back(gift(kItemGift, "Supplies", "50 carrots", kOwnedItem, 50, 0, "", 9000));
    g.push_back(gift(kHorseGift, "A foal", "Name your new horse", 1, 1, 3, "", 20000));
    g.push_back(gift(5, "Starter gear", "A mask", 1003, 1, 0, "", 50000));
    g.push_back(gift(kRaceGift, "Race result", "Your race has finished", 0, 0, 0, "Race:1000", 200));
    g.push_back(gift(7, "Challenge result", "Your challenge has finished", 0, 0, 0, "CRace:1001", 300));
    g.push_back(gift(8, "Bet result", "Your bet has been settled", 0, 0, 0, "Bet:2000", 400));
    return g;
}

// Stores the hooks before any handler is registered, so no request handled here can run ahead of
// them. The handlers capture this, so the world must outlive the server's use of them.
void SocialWorld::attach(GameServer& srv, Hooks hooks) {
    {
        std::lock_guard lk(mu_);
        hooks_ = std::move(hooks);
    }
    srv.onMessage(451, [this](const Message&, int) {
        // now() locks mu_ itself, so the clock is read before the lock is taken here.
        const int64_t t = now();
        std::lock_guard lk(mu_);
        return Reply::of({{.type = 452, .payload = plat::Json{{"message", stamped(letters_, t)}}.dump()}});
    });
    srv.onMessage(453, [this](const Message& m, int) {
        const int64_t t = now();
        {
            // The inner scope ends the lock before giftText(), which takes mu_ again.
            std::lock_guard lk(mu_);
            giftSort_ = m.da1;
            ++giftLists_;
        }
        return Reply::of({{.type = 454, .payload = giftText(m.da1, t)}});
    });
    srv.onMessage(460, [this](const Message& m, int) { return Reply::of({claim(m.da1)}); });
    srv.onMessage(462, [this](const Message&, int) { return Reply::of({claimAll()}); });
    srv.onMessage(464, [this](const Message& m, int) { return Reply::of(claimHorse(m.da1, m.payload)); });
    // One handler serves three request types, and the captured type tells the hook which one it is
    // answering.
    for (uint16_t type : {uint16_t(526), uint16_t(662), uint16_t(888)})
        srv.onMessage(type, [this, type](const Message& m, int) {
            std::function<Message(uint16_t, int32_t)> result;
            {
                // Copies the hook out so that it runs without mu_ held and may call back into this
                // object.
                std::lock_guard lk(mu_);
                result = hooks_.result;
            }
            // Without a result hook the request is still answered, with the type one above it: 526
            // gets 527 carrying kNoGift.
            if (!result) return Reply::of({{.type = uint16_t(type + 1), .da1 = kNoGift}});
            return Reply::of({result(type, m.da1)});
        });
    attachLetters(srv);
    srv.onMessage(60, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        // Only counts the claim; no balance changes here.
        ++adsClaims_;
        return Reply::of({});
    });
}

int64_t SocialWorld::now() const {
    std::function<int64_t()> clock;
    {
        std::lock_guard lk(mu_);
        clock = hooks_.now;
    }
    // Without a clock hook the time is 0, and stamps go out as the bare negative offsets.
    return clock ? clock() : 0;
}

// Takes the list by value, so the stored offsets stay relative and can be stamped again for the
// next request. At clock 1000000 an offset of -120 is sent as 999880. Entries without an integer
// created_at are left as they are.
plat::Json SocialWorld::stamped(plat::Json list, int64_t t) {
    for (auto& e : list)
        if (auto it = e.find("created_at"); it != e.end() && it->is_number_integer())
            *it = t + it->get<int64_t>();
    return list;
}

std::string SocialWorld::giftText(int32_t sort, int64_t t) const {
    plat::Json g;
    {
        std::lock_guard lk(mu_);
        g = stamped(gifts_, t);
    }
    // Sorting works on the stamped copy after the lock is gone, so the order held in gifts_ never
    // changes.
    std::vector<plat::Json> v(g.begin(), g.end());
    // 1 oldest first, 2 by item number, anything else newest first.
    auto before = [sort](const plat::Json& x, const plat::Json& y) {
        if (sort == 1) return integer(x, "created_at") < integer(y, "created_at");
        if (sort == 2) return integer(x, "p1") < integer(y, "p1");
        return integer(x, "created_at") > integer(y, "created_at");
    };
    // Stability keeps equal keys in stored order. By item number the default result mails, all
    // with p1 0, come first as 6, 7, 8, then the horse with 1, the points with 101 and the cash
    // with 103.
    std::stable_sort(v.begin(), v.end(), before);
    return plat::Json{{"message", plat::Json(v)}}.dump();
}

Message SocialWorld::claim(int32_t id) {
    std::unique_lock lk(mu_);
    auto it = std::find_if(gifts_.begin(), gifts_.end(),
                           [&](const plat::Json& g) { return integer(g, "id") == id; });
    // A horse gift is refused like an unknown id, because it needs a name and has to go through
    // claimHorse().
    if (it == gifts_.end() || (integer(*it, "p1") >= 1 && integer(*it, "p1") <= 99))
        return {.type = 461, .da1 = kNoGift};
    const int64_t p1 = integer(*it, "p1"), p2 = integer(*it, "p2");
    // The values are read first because erasing invalidates the iterator. Erasing under the lock,
    // before anything is credited, means a second claim of the same id finds no gift and cannot
    // pay twice.
    gifts_.erase(it);
    Hooks h = hooks_;
    lk.unlock();
    int64_t cash = 0, point = 0;
    if (p1 == 100 || p1 == 103) cash = p2;
    if (p1 == 101 || p1 == 104) point = p2;
    if (p1 >= 1000 && h.addItem) h.addItem(int32_t(p1), int32_t(p2));
    // The credit hook is called even when both amounts are 0, since its text is the reply's
    // payload.
    return {.type = 461, .payload = h.credit ? h.credit(cash, point) : std::string()};
}

// Sorts the gifts into those kept and those claimed in one pass, and makes a single credit call
// with the sums. The defaults give 500000 cash, 20 points and two item entries; the horse stays,
// and the result mails go without paying anything.
Message SocialWorld::claimAll() {
    std::unique_lock lk(mu_);
    int64_t cash = 0, point = 0;
    std::vector<std::pair<int32_t, int32_t>> items;
    plat::Json kept = plat::Json::array();
    bool any = false;
    for (auto& g : gifts_) {
        const int64_t p1 = integer(g, "p1"), p2 = integer(g, "p2");
        if (p1 >= 1 && p1 <= 99) {
            kept.push_back(g);
            continue;
        }
        any = true;
        if (p1 == 100 || p1 == 103) cash += p2;
        if (p1 == 101 || p1 == 104) point += p2;
        if (p1 >= 1000) items.emplace_back(int32_t(p1), int32_t(p2));
    }
    // Returns before gifts_ is replaced, so a list of horses alone, or an empty one, is left
    // untouched.
    if (!any) return {.type = 463, .da1 = kNoGift};
    gifts_ = std::move(kept);
    Hooks h = hooks_;
    lk.unlock();
    if (h.addItem)
        for (auto& [no, cnt] : items) h.addItem(no, cnt);
    return {.type = 463, .payload = h.credit ? h.credit(cash, point) : std::string()};
}

std::vector<Message> SocialWorld::claimHorse(int32_t id, const std::string& name) {
    std::unique_lock lk(mu_);
    auto it = std::find_if(gifts_.begin(), gifts_.end(),
                           [&](const plat::Json& g) { return integer(g, "id") == id; });
    // The opposite test to claim(): only a p1 from 1 to 99 passes.
    if (it == gifts_.end() || integer(*it, "p1") < 1 || integer(*it, "p1") > 99)
        return {{.type = 465, .da1 = kNoGift}};
    // A refused name leaves the gift in place, so the player can try again with another one.
    if (name.empty() || name == kTakenName) return {{.type = 465, .da1 = kNameTaken}};
    const int32_t skin = int32_t(integer(*it, "p3"));
    gifts_.erase(it);
    horseNames_.push_back(name);
    Hooks h = hooks_;
    lk.unlock();
    // The acceptance goes first and the new horse's message follows it; without an addHorse hook
    // the acceptance goes alone.
    std::vector<Message> out{{.type = 465}};
    if (h.addHorse) out.push_back(h.addHorse(name, skin));
    return out;
}

int32_t SocialWorld::lastGiftSort() const {
    std::lock_guard lk(mu_);
    return giftSort_;
}

int SocialWorld::giftLists() const {
    std::lock_guard lk(mu_);
    return giftLists_;
}

void SocialWorld::attachLetters(GameServer& srv) {
    for (uint16_t type : {uint16_t(457), uint16_t(458), uint16_t(459)})
        srv.onMessage(type, [this](const Message& m, int) {
            std::lock_guard lk(mu_);
            // Logged before the lists are touched, so a request for an id that is not held is
            // recorded as well, for example "457/999".
            letterLog_.push_back(std::to_string(m.type) + "/" + std::to_string(m.da1));
            if (m.type == 459) letters_ = plat::Json::array();
            for (auto it = letters_.begin(); m.type == 458 && it != letters_.end(); ++it)
                if (it->value("id", 0) == m.da1) {
                    // The erase invalidates the iterator, so the loop must stop here; only the
                    // first letter with that id goes.
                    letters_.erase(it);
                    break;
                }
            for (auto& l : letters_)
                if (m.type == 457 && l.value("id", 0) == m.da1) l["enable"] = 0;
            return Reply{};
        });
    srv.onMessage(323, [this](const Message& m, int) {
        // A refused applicant returns before the log, which therefore holds accepted ones only.
        if (m.da1 != kApplicant) return Reply::of({{.type = 324, .da1 = kNoApplicant}});
        std::lock_guard lk(mu_);
        letterLog_.push_back("323/" + std::to_string(m.da1));
        return Reply::of({{.type = 324}});
    });
}

std::vector<std::string> SocialWorld::letterLog() const {
    std::lock_guard lk(mu_);
    return letterLog_;
}

int SocialWorld::adsClaims() const {
    std::lock_guard lk(mu_);
    return adsClaims_;
}

std::vector<std::string> SocialWorld::horseNames() const {
    std::lock_guard lk(mu_);
    return horseNames_;
}

plat::Json SocialWorld::gifts() const {
    std::lock_guard lk(mu_);
    return gifts_;
}

// Swaps both lists under one lock, so no request sees new letters with old gifts. Counters, logs
// and the last sort index keep their values.
void SocialWorld::setLists(plat::Json letters, plat::Json gifts) {
    std::lock_guard lk(mu_);
    letters_ = std::move(letters);
    gifts_ = std::move(gifts);
}

}  // namespace zrtools
