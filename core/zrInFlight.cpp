#include "core/zrInFlight.h"

#include "core/zrInFlightList.h"

const std::vector<zrInFlight::Line>& zrInFlight::Lines() {
    using namespace Common;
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
    if (Find(usType)) _Sent[usType] = now;
    for (const Line& l : Lines())
        for (uint16_t r : l.Reads)
            if (r != 0 && r == usType) {
                _ReadArgs[usType] = {dwDa1, usData};
                return;
            }
}

void zrInFlight::On_Recv(uint16_t usType) {
    if (_Sent.empty()) return;
    for (const Line& l : Lines())
        if (l.usReply == usType) _Sent.erase(l.usRequest);
}

uint16_t zrInFlight::Oldest(int64_t& iSec) const {
    uint16_t type = 0;
    for (const auto& [t, sec] : _Sent)
        if (type == 0 || sec < iSec) {
            type = t;
            iSec = sec;
        }
    return type;
}

void zrInFlight::Restart(int64_t now) {
    for (auto& e : _Sent) e.second = now;
}

std::vector<const zrInFlight::Line*> zrInFlight::Take() {
    std::vector<const Line*> out;
    for (const Line& l : Lines())
        if (_Sent.count(l.usRequest)) out.push_back(&l);
    _Sent.clear();
    return out;
}

std::pair<int32_t, uint16_t> zrInFlight::Read_Args(uint16_t usRead) const {
    auto it = _ReadArgs.find(usRead);
    return it == _ReadArgs.end() ? std::pair<int32_t, uint16_t>{0, 0} : it->second;
}
