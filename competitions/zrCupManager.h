// Cups and the derby.
#pragma once

#include <cstdint>

#include "core/zrIManager.h"

class zrRaceData;

class zrCupManager : public zrIManager {
public:
    // The next race of a cup type (3 small, 4 large), else the last one; null for other types.
    const zrRaceData* Get_TypeRace(int32_t iType) const {
        (void)iType;
        return nullptr;
    }
};
