// Regular races.
#pragma once

#include "core/zrIManager.h"
#include "race/zrRaceData.h"

class zrSMatchManager : public zrIManager {
public:
    // Race messages that arrive after the race scene was left (outside the race
    // mode) are taken here so that no interface form sees them.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

    // The race the result page shows; handed over when a race scene is left.
    zrRaceData _RaceResult;
};
