/*
 * Reads the race time now, turns remaining distance into extra time and formats times.
 */
#include "race/zrRaceClock.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/zrObjectManager.h"

int32_t zrRaceClock::Now(int64_t iStartTick) {
    auto* om = zrObjectManager::Get_Current();
    return om ? Time(om->Get_TickCount(), iStartTick) : 0;
}

int32_t zrRaceClock::Left_Time(int32_t iTotalDistance, float fDistance) {
    const float t = std::trunc((static_cast<float>(iTotalDistance) - fDistance) * 60.0f);
    // Values that are not a number or too large are handled first, since casting them to int would
    // be undefined.
    if (std::isnan(t)) return 0;
    if (t < -2.0e9f) return std::numeric_limits<int32_t>::min();
    if (t > 2.0e9f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(t);
}

std::string zrRaceClock::Text(int32_t iTime) {
    const int32_t t = iTime < 0 ? 0 : iTime;
    char buf[32];
    // Digits are cut, not rounded: 83,456 reads 01:23:45.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t / 60000, t / 1000 % 60, t % 1000 / 10);
    return buf;
}
