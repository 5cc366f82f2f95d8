// One fuzz input through the race controller's readers of outside input: the
// first byte picks the reader (even: a position packet 1012; 1, 3, 5 modulo
// 6: the abilities 909, the whip or push flags 1018/1019, the speeds 1023).
// A packet input is: runner count (byte 1 modulo 13), relay flag (byte 2),
// count (bytes 3-4, little-endian), then the payload; it is offered twice.
// Aborts when an accepted packet holds frames per packet of 0 or less, a value
// that is not finite or another runner count, when a copy is taken twice with
// relay nodes, or when a reader answers a value that is not finite.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "race/zrRaceMsg.h"
#include "race/zrRacePos.h"

namespace racepos_fuzz {

inline bool Finite(const zrBoidPos& p) {
    if (p.iFPS <= 0 || !std::isfinite(p.fDist)) return false;
    for (int32_t k = 0; k < p.iNum; ++k)
        for (float v :
             {p.Pos[size_t(k)].r[0], p.Pos[size_t(k)].r[1], p.Pos[size_t(k)].p[0], p.Pos[size_t(k)].p[1]})
            if (!std::isfinite(v)) return false;
    return true;
}

inline void Run_One(const uint8_t* data, size_t size) {
    if (size == 0) return;
    if (data[0] % 2 == 0) {
        if (size < 5) return;
        const int32_t n = data[1] % 13;
        const bool bNode = data[2] & 1;
        const uint16_t count = uint16_t(data[3] | data[4] << 8);
        const uint8_t* payload = data + 5;
        const size_t len = std::min<size_t>(size - 5, 0xffff);
        zrBoidPosFilter f;
        const zrBoidPosFilter::Local local{3, n, bNode, 0, 0, 0};
        for (int pass = 0; pass < 2; ++pass) {
            zrBoidPos out;
            const auto r = f.Accept(local, 3, count, payload, uint16_t(len), out);
            const bool taken = r == zrBoidPosFilter::Result::Glide || r == zrBoidPosFilter::Result::Snap;
            if (taken && (!Finite(out) || out.iNum != n)) std::abort();
            if (pass == 1 && bNode && r != zrBoidPosFilter::Result::Ignored) std::abort();
            if (r != zrBoidPosFilter::Result::Ignored && f.Get_Count() != count) std::abort();
        }
        return;
    }
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 6) {
        case 1:
            if (auto a = zrRaceMsg::Read_BoidData(&text))
                for (float v :
                     {a->fPower, a->fTemper, a->fCurSpeed, a->fMinSpeed, a->fMaxSpeed, a->fMaxEnergy})
                    if (!std::isfinite(v)) std::abort();
            break;
        case 3:
            (void)zrRaceMsg::Read_Flags(&text, (data[0] / 6) % 2 ? "push" : "hit");
            break;
        default:
            if (auto s = zrRaceMsg::Read_Speed(&text)) {
                for (float v : s->s)
                    if (!std::isfinite(v)) std::abort();
                for (float v : s->e)
                    if (!std::isfinite(v)) std::abort();
            }
            break;
    }
}

}  // namespace racepos_fuzz
