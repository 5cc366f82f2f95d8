// The race clock: race times are real milliseconds since the start times
// ZR_SEC_RACE_SEED, truncated. Computed here alone, in single precision, so
// the controller, the race forms and the tools read the same value (45 ms
// reads 63; ten seconds read 14,000).
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonConst.h"

namespace zrRaceClock {

// Race time of tick iTick for a race started at tick iStartTick (milliseconds
// of zrObjectManager::Get_TickCount); 0 before the start.
inline int32_t Time(int64_t iTick, int64_t iStartTick) {
    if (iTick <= iStartTick) return 0;
    return static_cast<int32_t>(static_cast<float>(iTick - iStartTick) * Common::ZR_SEC_RACE_SEED);
}

// A race time as shown: "{minutes:00}:{seconds:00}:{hundredths:00}"
// ("00:14:00" for 14,000); a negative time reads as 0.
std::string Text(int32_t iTime);

// Race time now (zrObjectManager::Get_TickCount); 0 without an object manager.
int32_t Now(int64_t iStartTick);

// Time a runner still running at the end is given beyond the clock: 60 per
// metre left of a race of iTotalDistance, truncated (single precision, within
// the int range).
int32_t Left_Time(int32_t iTotalDistance, float fDistance);

}  // namespace zrRaceClock
