// The cup race card as the main map fills it before opening it.
#pragma once

class zrRaceData;

class zrUiRaceCard {
public:
    virtual ~zrUiRaceCard() = default;
    virtual void Set_RaceData(const zrRaceData* r) = 0;
};
