// Cups and the derby.
#pragma once

#include <cstdint>

#include "core/zrIManager.h"

class zrRaceData;

class zrCupManager : public zrIManager {
public:
    // The race record of that number that this manager holds; none until its lists are kept.
    const zrRaceData* Get_RaceData(int32_t iRaceNo) const {
        (void)iRaceNo;
        return nullptr;
    }
    // The next race of a cup type (3 small, 4 large), else the last one; null for other types.
    const zrRaceData* Get_TypeRace(int32_t iType) const {
        (void)iType;
        return nullptr;
    }
};
