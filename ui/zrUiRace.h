// What the interface asks of the race: its map's forms, building the map and
// releasing the race.
#pragma once

#include <cstdint>

class zrIFormBase;

class zrUiRace {
public:
    virtual ~zrUiRace() = default;
    virtual void Create_Map() = 0;
    virtual void Release() = 0;
    virtual zrIFormBase* Get_MapForm(int32_t iFormID) const = 0;
};
