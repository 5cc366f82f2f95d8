// What the race scene needs of the result page it opens after a race: the
// level check asked for when the page closes.
#pragma once

class zrRaceResultPage {
public:
    virtual ~zrRaceResultPage() = default;
    // Ask the server for a level check when the page closes.
    virtual void Set_CheckLevel(bool bLevelUp) = 0;
};
