/*
 * Holds the player's events as a JSON array, serves them to the client and turns a claim into
 * credit on the player's record. The array starts as defaultEvents() and can be replaced while
 * running; handlers and pushes read it under mu_, so a claim shows in later lists. claim() checks
 * and marks an event under the lock, then credits and answers from a copy after releasing it.
 */
#include "tools/server/EventsPart.h"

#include <vector>

namespace zrtools {

namespace {

namespace C = Common;

int64_t num(const plat::Json& e, const char* key) {
    auto it = e.find(key);
    return it != e.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

plat::Json item(int no, int cnt) {
    return {{"item_no", no}, {"cnt", cnt}};
}

// Types that claimable() turns down even at their goal, such as event 202 with 5 of 5.
bool counterType(int64_t type) {
    return type == 2 || type == 15 || type == 18 || (type >= 20 && type <= 30);
}

}  // namespace

EventsPart::EventsPart(WorldCore& core) : WorldPart(core), events_(defaultEvents()) {}

plat::Json EventsPart::defaultEvents() {
    return plat::Json::array({
        {{"no", kCalendar}, {"type", 1}, {"task", 0}, {"name", "Daily sign-in"}},
        {{"no", 201},
         {"type", 2},
         {"task", 2},
         {"name", "Win five races"},
         {"num", 3},
         {"need_num", 5},
         {"item", {item(100, 300)}}},
        {{"no", 202},
         {"type", 15},
         {"task", 3},
         {"name", "Train five times"},
         {"num", 5},
         {"need_num", 5},
         {"up_at", "2026-12-20"},
         {"item", {item(101, 10)}}},
        {{"no", 301},
         {"type", 5},
         {"task", 1},
         {"name", "Ride the first race"},
         {"num", 1},
         {"need_num", 1},
         {"item", {item(100, 200)}}},
        {{"no", kClaimable},
         {"type", 6},
         {"task", 2},
         {"name", "Enter four races"},
         {"num", 4},
         {"need_num", 4},
         {"get", 0},
         {"end", 0},
         {"item", {item(100, 500), item(103, 1000), item(101, 20), item(1001, 1)}}},
        {{"no", 303},
         {"type", 7},
         {"task", 3},
         {"name", "Buy a horse"},
         {"num", 1},
         {"need_num", 1},
         {"get", 1},
         {"end", 1},
         {"up_at", "2026-12-18"},
         {"item", {item(103, 2000)}}},
    });
}

// Affects the 801 answer only; the events stay stored and can still be claimed or pushed.
void EventsPart::setEmpty(bool empty) {
    std::lock_guard lk(mu_);
    empty_ = empty;
}

bool EventsPart::setEvents(const plat::Json& events) {
    // Only the outer array is checked. The new events replace the old ones whole, including their
    // claimed marks.
    if (!events.is_array()) return false;
    std::lock_guard lk(mu_);
    events_ = events;
    return true;
}

// Returns a copy, so callers can use it without the lock. With duplicate numbers the first one
// wins.
plat::Json EventsPart::event(int32_t no) const {
    std::lock_guard lk(mu_);
    for (const auto& e : events_)
        if (num(e, "no") == no) return e;
    return nullptr;
}

int EventsPart::claims() const {
    std::lock_guard lk(mu_);
    return claims_;
}

bool EventsPart::claimable(const plat::Json& e) {
    // The n != 0 test matters because num() reads missing fields as 0: an event with neither "num"
    // nor "need_num" would otherwise pass as 0 >= 0.
    const int64_t n = num(e, "num");
    return num(e, "task") != 0 && num(e, "task") != 1 && !counterType(num(e, "type")) && num(e, "get") == 0 &&
           n != 0 && n >= num(e, "need_num");
}

std::vector<Message> EventsPart::claim(int32_t no) {
    int64_t cash = 0, point = 0;
    plat::Json done;
    {
        std::lock_guard lk(mu_);
        // Counted before the search, so refused claims are included.
        ++claims_;
        for (auto& e : events_) {
            if (num(e, "no") != no || !claimable(e)) continue;
            if (auto it = e.find("item"); it != e.end() && it->is_array())
                for (const auto& i : *it) {
                    const int64_t k = num(i, "item_no"), c = num(i, "cnt");
                    // Items 100 and 103 add to cash, 101 and 104 to points, and others are not
                    // credited. Event 302 gives 500 + 1000 = 1500 cash and 20 points.
                    if (k == 100 || k == 103) cash += c;
                    if (k == 101 || k == 104) point += c;
                }
            // Marked under the same lock as the check, so a second claim finds "get" at 1 and is
            // refused, even from another thread.
            e["get"] = 1;
            e["end"] = 1;
            e["up_at"] = "2026-12-27";
            done = e;
            break;
        }
    }
    // done stays null when no claimable event had the number; nothing is credited then.
    if (done.is_null()) return {{.type = C::ZRS_EVENT_GET, .da1 = kRefused}};
    return {{.type = C::ZRS_EVENT_GET, .payload = core_.credit(cash, point)},
            {.type = C::ZRS_EVENT_DATA, .da1 = no, .payload = done.dump()}};
}

void EventsPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_EVENT_LIST, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        // A copy, so the move into the reply does not empty events_.
        plat::Json list = empty_ ? plat::Json::array() : events_;
        return Reply::of(
            {{.type = C::ZRS_EVENT_LIST, .payload = plat::Json{{"event", std::move(list)}}.dump()}});
    });
    srv.onMessage(C::ZRC_EVENT_LOAD_DATA, [this](const Message& m, int) {
        const plat::Json e = event(m.da1);
        if (e.is_null() || num(e, "type") != 1) return Reply::of(std::vector<Message>{});
        plat::Json days = plat::Json::array();
        // Items 1001 to 1010, with "day" 1 for the first three.
        for (int d = 0; d < 10; ++d) days.push_back({{"item", 1001 + d}, {"day", d < 3 ? 1 : 0}});
        return Reply::of({{.type = C::ZRS_EVENT_LOAD_DATA,
                           .da1 = m.da1,
                           .payload = plat::Json{{"type", 1}, {"data", days}}.dump()}});
    });
    srv.onMessage(C::ZRC_EVENT_GET, [this](const Message& m, int) { return Reply::of(claim(m.da1)); });
}

bool EventsPart::pushEvent(int32_t no) {
    // event() has released mu_ by the time the push runs, so sending does not hold up the
    // handlers.
    const plat::Json e = event(no);
    return !e.is_null() && core_.push(C::ZRS_EVENT_DATA, no, e.dump());
}

}  // namespace zrtools
