// What the race scene needs of the regular matches: the result slot the
// result page shows, handed over when a race scene is left.
#pragma once

class zrRaceData;

class zrRaceMatch {
public:
    virtual ~zrRaceMatch() = default;
    virtual void Set_RaceResult(const zrRaceData& r) = 0;
};
