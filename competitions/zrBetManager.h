// Bet races and stakes.
#pragma once

#include <cstdint>

#include "core/zrIManager.h"

class zrRaceData;

class zrBetManager : public zrIManager {
public:
    // The race record of that number that this manager holds; none until its lists are kept.
    const zrRaceData* Get_RaceData(int32_t iRaceNo) const {
        (void)iRaceNo;
        return nullptr;
    }
};
