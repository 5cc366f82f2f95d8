// The class-race list the main map reloads and counts when it opens.
#pragma once

class zrUiCMatch {
public:
    virtual ~zrUiCMatch() = default;
    virtual void Load_ClRace() = 0;
    virtual void Refresh_Count() = 0;
};
