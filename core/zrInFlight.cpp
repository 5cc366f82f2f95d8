/*
 * Tracks requests by message type in ordered maps: On_Sent stores a send second, On_Recv erases
 * it, and On_Bound restarts it while counting the miss. Take empties _Sent but leaves _Bounds
 * alone, so a resend found in _Taken goes on with its old count, which Given_Up reads.
 */
#include "core/zrInFlight.h"

#include <algorithm>

#include "core/zrInFlightList.h"

const std::vector<zrInFlight::Line>& zrInFlight::Lines() {
    using namespace Common;
    // Built once from the macro list on first use; Find and Take hand out pointers into it, so it
    // must not change afterwards.
    static const std::vector<Line> lines = {
#define ZR_INFLIGHT_LINE(req, rep, form, r1, r2, r3) \
    {uint16_t(req), uint16_t(rep), int32_t(form), {uint16_t(r1), uint16_t(r2), uint16_t(r3)}},
        ZR_INFLIGHT_EXCHANGES(ZR_INFLIGHT_LINE)
#undef ZR_INFLIGHT_LINE
    };
    return lines;
}

const zrInFlight::Line* zrInFlight::Find(uint16_t usRequest) {
    for (const Line& l : Lines())
        if (l.usRequest == usRequest) return &l;
    return nullptr;
}

void zrInFlight::On_Sent(uint16_t usType, int32_t dwDa1, uint16_t usData, int64_t now) {
    if (Find(usType)) {
        // Only the relogin's own resend carries the count of bounds on.
        auto t = std::find(_Taken.begin(), _Taken.end(), usType);
        if (t == _Taken.end())
            _Bounds.erase(usType);
        else
            _Taken.erase(t);
        _Sent[usType] = now;
    }
    for (const Line& l : Lines())
        for (uint16_t r : l.Reads)
            if (r != 0 && r == usType) {
                // Arguments are kept per read type, not per line, so the first match is enough.
                _ReadArgs[usType] = {dwDa1, usData};
                return;
            }
}

void zrInFlight::On_Recv(uint16_t usType) {
    if (_Sent.empty()) return;
    for (const Line& l : Lines())
        if (l.usReply == usType) {
            _Sent.erase(l.usRequest);
            _Bounds.erase(l.usRequest);
        }
}

uint16_t zrInFlight::Oldest(int64_t& iSec) const {
    uint16_t type = 0;
    for (const auto& [t, sec] : _Sent)
        if (type == 0 || sec < iSec) {
            // Type 0 marks "none yet", so the caller's iSec is not read before it is set; with
            // nothing in flight it stays untouched.
            type = t;
            iSec = sec;
        }
    return type;
}

void zrInFlight::On_Bound(int64_t now) {
    for (auto& [type, sec] : _Sent) {
        ++_Bounds[type];
        sec = now;
    }
}

bool zrInFlight::Given_Up(uint16_t usRequest) const {
    auto it = _Bounds.find(usRequest);
    // With a limit of 2, one missed bound gives false and the second in a row gives true.
    return it != _Bounds.end() && it->second >= BOUNDS_GIVE_UP;
}

std::vector<const zrInFlight::Line*> zrInFlight::Take() {
    std::vector<const Line*> out;
    _Taken.clear();
    for (const Line& l : Lines())
        if (_Sent.count(l.usRequest)) {
            out.push_back(&l);
            _Taken.push_back(l.usRequest);
        }
    _Sent.clear();
    return out;
}

std::pair<int32_t, uint16_t> zrInFlight::Read_Args(uint16_t usRead) const {
    auto it = _ReadArgs.find(usRead);
    return it == _ReadArgs.end() ? std::pair<int32_t, uint16_t>{0, 0} : it->second;
}
