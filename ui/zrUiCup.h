// The next cup race of a size (3 small, 4 large), or null. The interface only
// passes the record on to the race card.
#pragma once

#include <cstdint>

class zrRaceData;

class zrUiCup {
public:
    virtual ~zrUiCup() = default;
    virtual zrRaceData* Get_TypeRace(int32_t iType) const = 0;
};
