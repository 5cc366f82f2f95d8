// Daily challenge races.
#pragma once

#include "core/zrIManager.h"

class zrCMatchManager : public zrIManager {
public:
    // Asks for the challenge list once per server day.
    virtual void Load_ClRace() {}
    // Shows the count of open challenges on the main map.
    virtual void Refresh_Count() {}
};
