// The requests of core/zrInFlightList.h still waiting for their reply, kept
// by the socket manager on the main thread: marked as they are sent, cleared
// as their reply is dispatched. One bound holds for all of them; what is
// still waiting when a relogin is accepted was lost with the line and is
// taken whole, to be read again. A request the relogin itself sends again
// keeps its count of bounds passed unanswered in a row; at BOUNDS_GIVE_UP it
// is given up for the run.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class zrInFlight {
public:
    struct Line {
        uint16_t usRequest;
        uint16_t usReply;
        int32_t iForm;                  // form to close, 0 none
        std::array<uint16_t, 3> Reads;  // reads to send again, 0 none
    };
    // Every line of the list.
    static const std::vector<Line>& Lines();
    static const Line* Find(uint16_t usRequest);

    // A message went out: a request of the list is in flight from now on; a
    // read of the list keeps its arguments for the time it is sent again.
    void On_Sent(uint16_t usType, int32_t dwDa1, uint16_t usData, int64_t now);
    // A message was dispatched: the request it answers is done.
    void On_Recv(uint16_t usType);
    bool Empty() const { return _Sent.empty(); }
    // The request waiting longest, 0 when none; its send second in iSec.
    uint16_t Oldest(int64_t& iSec) const;
    // The bound passed for everything in flight (the line is closed): each
    // counts one more bound in a row, and the bound runs again from now.
    void On_Bound(int64_t now);
    // What is in flight, in list order; nothing is after. The relogin begins:
    // a request of these sent before End_Relogin is the relogin's own resend.
    std::vector<const Line*> Take();
    void End_Relogin() { _Taken.clear(); }
    // The request was sent and waits for its reply.
    bool Waiting(uint16_t usRequest) const { return _Sent.count(usRequest) != 0; }
    // The request, sent again by each relogin, passed BOUNDS_GIVE_UP bounds in
    // a row unanswered: it is not sent again this run.
    bool Given_Up(uint16_t usRequest) const;
    static constexpr int BOUNDS_GIVE_UP = 2;
    // The arguments a read went with last ({0, 0} before any).
    std::pair<int32_t, uint16_t> Read_Args(uint16_t usRead) const;

private:
    std::map<uint16_t, int64_t> _Sent;                           // request -> send second
    std::map<uint16_t, int> _Bounds;                             // request -> bounds in a row
    std::vector<uint16_t> _Taken;                                // taken by the relogin under way
    std::map<uint16_t, std::pair<int32_t, uint16_t>> _ReadArgs;  // read -> last arguments
};
