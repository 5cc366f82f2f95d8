/*
 * Keeps the player's letters and gifts, pays claimed gifts into the core's record and offers the
 * advert reward. Lists, counters and logs are guarded by mu_, which is released before each call
 * into core_. A claim takes the gift off the list under the lock and pays afterwards, so two
 * requests for one gift cannot both be paid. Times are stored as offsets from the present and
 * become clock seconds only in the copy that is sent. Horse gifts need a name and have their own
 * claim path; the other claims leave them alone.
 */
#include "tools/server/SocialPart.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "core/CommonForms.h"
#include "tools/server/ChallengeRace.h"

namespace zrtools {

namespace {

namespace C = Common;

// Gives 0 for a row that is no object or has no id, so such rows do not affect a search for the
// highest id.
int64_t idOf(const plat::Json& j) {
    return j.is_object() ? j.value("id", int64_t(0)) : 0;
}

// A missing key or a value that is not an integer reads as 0, so a gift without "p1" is claimed
// like a mail that pays nothing.
int64_t integer(const plat::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The age in seconds is stored negated: 30 becomes -30, which stamped turns into the clock's
// second minus 30.
plat::Json letter(int id, int type, const char* title, const char* message, int enable, int64_t age) {
    return {{"id", id}, {"type", type}, {"title", title}, {"message", message}, {"json", "0"},
            {"p1", 2},  {"p2", 0},      {"src_id", 0},    {"created_at", -age}, {"enable", enable}};
}

// p1 decides what a claim does: 1 to 99 is a horse with p3 as its skin, 100 or 103 is cash, 101 or
// 104 is points, and 1000 or more is an item number. For those three p2 is the amount. With other
// values, such as the 0 of the result mails, the claim only removes the gift.
plat::Json gift(int id, const char* title, const char* message, int p1, int p2, int p3, const char* json,
                int64_t age) {
    return {{"id", id},    {"title", title}, {"message", message}, {"expiry_date", "2027/01/31"},
            {"p1", p1},    {"p2", p2},       {"p3", p3},           {"created_at", -age},
            {"json", json}};
}

}  // namespace

SocialPart::SocialPart(WorldCore& core)
    : WorldPart(core), letters_(defaultLetters()), gifts_(defaultGifts()) {}

plat::Json SocialPart::defaultLetters() {
    plat::Json l = plat::Json::array();
    // The doubled backslash leaves a backslash and an n in the text, not a line break.
    l.push_back(letter(101, 3, "Welcome", "Welcome to the stable.\\nGood luck!", 1, 30));
    l.push_back(letter(102, 4, "Rival", "Nice race yesterday.", 1, 600));
    l.push_back(letter(103, 6, "Rival", "Rival asks to join your group.", 0, 7200));
    l.push_back(letter(104, 7, "Fast Hooves", "Fast Hooves invites you.", 1, 90000));
    l.push_back(letter(105, 8, "Fast Hooves", "Group race on Sunday.", 0, 100000));
    l.push_back(letter(106, 11, "Notice", "Maintenance on Monday.", 2, 200000));
    l.push_back(letter(107, 12, "Team Blue", "Team Blue invites you.", 0, 300000));
    // These go by position, so they depend on the order above: rows 1 and 2 are letters 102 and
    // 103, row 3 is 104 and row 6 is 107.
    l[1]["src_id"] = 601, l[2]["src_id"] = 601, l[3]["p2"] = 202, l[6]["p2"] = 88;
    return l;
}

plat::Json SocialPart::defaultGifts() {
    plat::Json g = plat::Json::array();
    g.push_back(gift(kCashGift, "Race prize", "500,000 cash", 103, 500000, 0, "", 120));
    g.push_back(gift(2, "Daily points", "20 points", 101, 20, 0, "", 4000));
    g.push_back(gift(kItemGift, "Supplies", "50 carrots", kOwnedItem, 50, 0, "", 9000));
    g.push_back(gift(kHorseGift, "A foal", "Name your new horse", 1, 1, 3, "", 20000));
    g.push_back(gift(5, "Starter gear", "A mask", 1003, 1, 0, "", 50000));
    g.push_back(gift(kRaceGift, "Race result", "Your race has finished", 0, 0, 0, "Race:1000", 200));
    const std::string challenge = "CRace:" + std::to_string(kMailedChallenge);
    // gift copies the text into the row, so the local string need not live longer than this
    // function.
    g.push_back(gift(7, "Challenge result", "Your challenge has finished", 0, 0, 0, challenge.c_str(), 300));
    g.push_back(gift(8, "Bet result", "Your bet has been settled", 0, 0, 0, "Bet:2000", 400));
    return g;
}

void SocialPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_MAIL_NOTE_LIST, [this](const Message&, int) {
        // The clock is read before mu_ is taken, which keeps core calls outside the lock.
        const int64_t t = core_.now();
        std::lock_guard lk(mu_);
        return Reply::of({{.type = C::ZRS_MAIL_NOTE_LIST,
                           .payload = plat::Json{{"message", stamped(letters_, t)}}.dump()}});
    });
    srv.onMessage(C::ZRC_MAIL_GIFT_LIST, [this](const Message& m, int) {
        const int64_t t = core_.now();
        {
            // The block ends the lock before giftText, which takes mu_ itself.
            std::lock_guard lk(mu_);
            giftSort_ = m.da1;
            ++giftLists_;
        }
        return Reply::of({{.type = C::ZRS_MAIL_GIFT_LIST, .payload = giftText(m.da1, t)}});
    });
    srv.onMessage(C::ZRC_MAIL_GIFT_RECV, [this](const Message& m, int) { return Reply::of({claim(m.da1)}); });
    srv.onMessage(C::ZRC_MAIL_GIFT_RECV_ALL, [this](const Message&, int) { return Reply::of({claimAll()}); });
    srv.onMessage(C::ZRC_MAIL_GIFT_HORSE_RECV,
                  [this](const Message& m, int) { return Reply::of(claimHorse(m.da1, m.payload)); });
    // A result mail's race record (kind 0 regular, 1 bet) from the part that holds the race.
    static const struct {
        uint16_t request, reply;
        int kind;
    } results[] = {{C::ZRC_MATCH_RESULT_MAIL, C::ZRS_MATCH_RESULT_MAIL, 0},
                   {C::ZRC_CL_RACE_RESULT_MAIL, C::ZRS_CL_RACE_RESULT_MAIL, 0},
                   {C::ZRC_BET_RESULT_MAIL, C::ZRS_BET_RESULT_MAIL, 1}};
    for (const auto& r : results)
        srv.onMessage(r.request, [this, r](const Message& m, int) {
            // Forwarded to the core because this part holds no races; da1 is the race number.
            return Reply::of(core_.result(r.reply, r.kind, m.da1));
        });
    attachLetters(srv);
    srv.onMessage(C::ZRC_ADS_GET, [this](const Message&, int) {
        {
            std::lock_guard lk(mu_);
            // Counted even when no offer is set and the answer is empty.
            ++adsClaims_;
        }
        const int64_t amount = core_.setting("ads_offer", 0);
        if (amount <= 0) return Reply::of({});
        // Kind 1 pays cash and any other kind pays points, the same split that screen announces.
        const bool cash = core_.setting("ads_kind", 1) == 1;
        return Reply::of({{.type = C::ZRS_CHAR_CASH_POINT,
                           .payload = core_.credit(cash ? amount : 0, cash ? 0 : amount)}});
    });
}

void SocialPart::screen(uint16_t form, int32_t, std::vector<Message>& out) {
    const int64_t amount = core_.setting("ads_offer", 0);
    // The amount travels in the 32-bit da1, so a larger one is not announced at all instead of
    // being cut short.
    if (form != C::ZR_FORM_MAIN_MAP || amount <= 0 || amount > INT32_MAX) return;
    out.push_back({.type = C::ZRS_ADS_DATA,
                   .data = uint16_t(core_.setting("ads_kind", 1) == 1 ? 1 : 2),
                   .da1 = int32_t(amount)});
}

// Adds to the first row with this item number, or else appends a row. Search and change run in one
// core_.with call, so two threads cannot both append the same item.
void SocialPart::addItem(int32_t no, int32_t cnt) {
    core_.with([&](Record& r) {
        // Highest id seen so far: rows 3 and 7 give the new row 8, and an empty list gives 1.
        int64_t top = 0;
        for (auto& it : r.item) {
            top = std::max(top, idOf(it));
            if (it.value("item_no", 0) == no) {
                it["cnt"] = it.value("cnt", 0) + cnt;
                return;
            }
        }
        r.item.push_back({{"id", top + 1},
                          {"item_no", no},
                          {"cnt", cnt},
                          {"status", 0},
                          {"star", 0},
                          {"max_star", 5},
                          {"horse_id", 0}});
    });
}

Message SocialPart::addHorse(const std::string& name, int32_t skin) {
    const int64_t t = core_.now();
    const plat::Json foal = core_.with([&](Record& r) {
        // Race and breeding lists are both searched, so the new id is free in either.
        int64_t top = 0;
        for (const auto& h : r.rhorse) top = std::max(top, idOf(h));
        for (const auto& h : r.bhorse) top = std::max(top, idOf(h));
        // The first race horse serves as a template, so keys not set below keep its values. With
        // no race horse the row starts with only the keys set here.
        plat::Json h = r.rhorse.empty() ? plat::Json::object() : r.rhorse[0];
        h["id"] = top + 1;
        h["horse_name"] = name;
        h["skin"] = skin;
        h["age"] = 24;
        h["level"] = 0;
        h = WorldCore::weighed(std::move(h));
        r.rhorse.push_back(h);
        return h;
    });
    // The record keeps the horse unstamped; only the copy in the message is stamped.
    return {.type = C::ZRS_RACE_HORSE_ADD,
            .payload = plat::Json{{"add_rhorse", {WorldCore::stamped(foal, t)}}}.dump()};
}

bool SocialPart::mail(const std::string& title, const std::string& text, int32_t item, int32_t count) {
    std::lock_guard lk(mu_);
    // One above the highest id in the list, so it differs from each gift still there; an empty
    // list starts at 1.
    int64_t id = 0;
    for (const auto& g : gifts_) id = std::max(id, idOf(g));
    // Age 0 stores an offset of 0, so the gift carries the time of whichever listing shows it.
    gifts_.push_back(gift(int(id + 1), title.c_str(), text.c_str(), item, count, 0, "", 0));
    return true;
}

// Works on its own copy, so the stored offsets survive. Stamping the stored list itself would add
// the clock again at each listing. Rows without an integer "created_at" pass unchanged.
plat::Json SocialPart::stamped(plat::Json list, int64_t t) {
    for (auto& e : list)
        if (auto it = e.find("created_at"); it != e.end() && it->is_number_integer())
            *it = t + it->get<int64_t>();
    return list;
}

std::string SocialPart::giftText(int32_t sort, int64_t t) const {
    plat::Json g;
    {
        std::lock_guard lk(mu_);
        // Only the copy is made under the lock; sorting and dumping work on local data.
        g = stamped(gifts_, t);
    }
    std::vector<plat::Json> v(g.begin(), g.end());
    // 1 oldest first, 2 by item number, anything else newest first.
    auto before = [sort](const plat::Json& x, const plat::Json& y) {
        if (sort == 1) return integer(x, "created_at") < integer(y, "created_at");
        if (sort == 2) return integer(x, "p1") < integer(y, "p1");
        return integer(x, "created_at") > integer(y, "created_at");
    };
    // Equal keys keep their list order, so under sort 2 the result mails with p1 0 come first in
    // the order they were added.
    std::stable_sort(v.begin(), v.end(), before);
    return plat::Json{{"message", plat::Json(v)}}.dump();
}

Message SocialPart::claim(int32_t id) {
    std::unique_lock lk(mu_);
    auto it = std::find_if(gifts_.begin(), gifts_.end(),
                           [&](const plat::Json& g) { return integer(g, "id") == id; });
    // A horse gift is refused as if it were absent and stays in the list, since it can be claimed
    // only with a name.
    if (it == gifts_.end() || (integer(*it, "p1") >= 1 && integer(*it, "p1") <= 99))
        return {.type = C::ZRS_MAIL_GIFT_RECV, .da1 = kNoGift};
    // Read before the erase, which invalidates the iterator.
    const int64_t p1 = integer(*it, "p1"), p2 = integer(*it, "p2");
    gifts_.erase(it);
    // The gift is already gone, so a second request finds nothing while this one pays.
    lk.unlock();
    int64_t cash = 0, point = 0;
    if (p1 == 100 || p1 == 103) cash = p2;
    if (p1 == 101 || p1 == 104) point = p2;
    if (p1 >= 1000) addItem(int32_t(p1), int32_t(p2));
    // Cash and points may both be 0, as for an item; credit still supplies the text of the answer.
    return {.type = C::ZRS_MAIL_GIFT_RECV, .payload = core_.credit(cash, point)};
}

Message SocialPart::claimAll() {
    std::unique_lock lk(mu_);
    int64_t cash = 0, point = 0;
    std::vector<std::pair<int32_t, int32_t>> items;
    plat::Json kept = plat::Json::array();
    // Tells "nothing claimable" from "claimed but worth nothing": a list holding only result mails
    // is emptied and answered with success.
    bool any = false;
    for (auto& g : gifts_) {
        const int64_t p1 = integer(g, "p1"), p2 = integer(g, "p2");
        if (p1 >= 1 && p1 <= 99) {
            // Copied, not moved, so that gifts_ is still whole if the function leaves early below.
            kept.push_back(g);
            continue;
        }
        any = true;
        // Sums are paid in one credit: gifts of 103 with 500000 and 101 with 20 give
        // credit(500000, 20).
        if (p1 == 100 || p1 == 103) cash += p2;
        if (p1 == 101 || p1 == 104) point += p2;
        if (p1 >= 1000) items.emplace_back(int32_t(p1), int32_t(p2));
    }
    if (!any) return {.type = C::ZRS_MAIL_GIFT_RECV_ALL, .da1 = kNoGift};
    gifts_ = std::move(kept);
    lk.unlock();
    // Items wait until the lock is released because addItem enters the core.
    for (auto& [no, cnt] : items) addItem(no, cnt);
    return {.type = C::ZRS_MAIL_GIFT_RECV_ALL, .payload = core_.credit(cash, point)};
}

std::vector<Message> SocialPart::claimHorse(int32_t id, const std::string& name) {
    std::unique_lock lk(mu_);
    auto it = std::find_if(gifts_.begin(), gifts_.end(),
                           [&](const plat::Json& g) { return integer(g, "id") == id; });
    if (it == gifts_.end() || integer(*it, "p1") < 1 || integer(*it, "p1") > 99)
        return {{.type = C::ZRS_MAIL_GIFT_HORSE_RECV, .da1 = kNoGift}};
    // Tested before the gift is removed, so after a refused name the client can ask again with
    // another.
    if (name.empty() || name == kTakenName) return {{.type = C::ZRS_MAIL_GIFT_HORSE_RECV, .da1 = kNameTaken}};
    const int32_t skin = int32_t(integer(*it, "p3"));
    gifts_.erase(it);
    horseNames_.push_back(name);
    lk.unlock();
    // The acceptance comes first and the message with the new horse follows it.
    return {{.type = C::ZRS_MAIL_GIFT_HORSE_RECV}, addHorse(name, skin)};
}

int32_t SocialPart::lastGiftSort() const {
    std::lock_guard lk(mu_);
    return giftSort_;
}

int SocialPart::giftLists() const {
    std::lock_guard lk(mu_);
    return giftLists_;
}

void SocialPart::attachLetters(GameServer& srv) {
    // One handler serves the three requests and tells them apart by m.type, so each step below
    // checks the type it belongs to.
    for (uint16_t type : {C::ZRC_MAIL_NOTE_ENABLE, C::ZRC_MAIL_NOTE_DEL, C::ZRC_MAIL_NOTE_DEL_ALL})
        srv.onMessage(type, [this](const Message& m, int) {
            std::lock_guard lk(mu_);
            // Logged as "type/da1" even when no letter has that id.
            letterLog_.push_back(std::to_string(m.type) + "/" + std::to_string(m.da1));
            if (m.type == C::ZRC_MAIL_NOTE_DEL_ALL) letters_ = plat::Json::array();
            for (auto it = letters_.begin(); m.type == C::ZRC_MAIL_NOTE_DEL && it != letters_.end(); ++it)
                if (it->value("id", 0) == m.da1) {
                    letters_.erase(it);
                    // The erase invalidates the iterator, so the loop must end here.
                    break;
                }
            for (auto& l : letters_)
                if (m.type == C::ZRC_MAIL_NOTE_ENABLE && l.value("id", 0) == m.da1) l["enable"] = 0;
            return Reply{};
        });
    srv.onMessage(C::ZRC_GROUP_APPLY_REPLY, [this](const Message& m, int) {
        // An unknown applicant is refused before the log, so letterLog holds accepted replies
        // only.
        if (m.da1 != kApplicant) return Reply::of({{.type = C::ZRS_GROUP_APPLY_REPLY, .da1 = kNoApplicant}});
        std::lock_guard lk(mu_);
        letterLog_.push_back(std::to_string(m.type) + "/" + std::to_string(m.da1));
        return Reply::of({{.type = C::ZRS_GROUP_APPLY_REPLY}});
    });
}

std::vector<std::string> SocialPart::letterLog() const {
    std::lock_guard lk(mu_);
    return letterLog_;
}

int SocialPart::adsClaims() const {
    std::lock_guard lk(mu_);
    return adsClaims_;
}

std::vector<std::string> SocialPart::horseNames() const {
    std::lock_guard lk(mu_);
    return horseNames_;
}

// Returns the stored rows, so "created_at" is an offset from the present and not a clock second.
plat::Json SocialPart::gifts() const {
    std::lock_guard lk(mu_);
    return gifts_;
}

// Both lists are replaced under one lock. "created_at" must be given as an offset, such as -60 for
// a minute ago, because listing adds the clock to it.
void SocialPart::setLists(plat::Json letters, plat::Json gifts) {
    std::lock_guard lk(mu_);
    letters_ = std::move(letters);
    gifts_ = std::move(gifts);
}

}  // namespace zrtools
