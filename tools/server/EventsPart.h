// The event side of the local game server's world: the player's events and tasks.
//
//   801 -> 802 {"event": [...]}: a sign-in calendar (type 1, event 101), counter tasks of
//          types 2 (201, 3 of 5) and 15 (202, 5 of 5: finished), a task of kind 1 (301, at its
//          goal, never claimable), a claimable task of kind 2 (302, 4 of 4, rewards 500 free
//          cash, 1,000 cash, 20 points and item 1001) and one of kind 3 finished and claimed
//          (303); {"event": []} while setEmpty(true).
//   803 of a calendar event -> 804 (the number in da1) {"type": 1, "data": ten days of
//          {"item", "day"}, the first three taken}; of any other number nothing.
//   806 of a claimable task -> 807(0) with the player's new totals (the rewards' cash and
//          points credited to the record), then 805 with the event now finished and
//          claimed; of anything else 807(kRefused) without payload.
//   pushEvent(no) sends 805 with an event as it stands.
//
// Thread-safe: handlers run on the server's reader threads, pushEvent on any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/io/Json.h"
#include "tools/server/WorldCore.h"

namespace zrtools {

class EventsPart : public WorldPart {
public:
    static constexpr int32_t kCalendar = 101;
    static constexpr int32_t kClaimable = 302;
    static constexpr int32_t kRefused = 1801;  // "This reward cannot be claimed yet."

    explicit EventsPart(WorldCore& core);
    static plat::Json defaultEvents();
    void attach(GameServer& srv) override;
    // While on, 801 is answered with an empty list.
    void setEmpty(bool empty);
    // Replaces the events (an array of event objects); false when it is none.
    bool setEvents(const plat::Json& events);
    // The event object of that number, null when there is none.
    plat::Json event(int32_t no) const;
    // Sends 805 with that event to the newest connection; false without one or the event.
    bool pushEvent(int32_t no);
    // Claims (806) answered so far, refusals included.
    int claims() const;

private:
    static bool claimable(const plat::Json& e);
    std::vector<Message> claim(int32_t no);

    mutable std::mutex mu_;
    plat::Json events_;
    bool empty_ = false;
    int claims_ = 0;
};

}  // namespace zrtools
