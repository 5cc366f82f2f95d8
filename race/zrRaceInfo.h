// The race header: number, kind, course and layout, timing and entry rules.
#pragma once

#include <cstdint>
#include <string>

#include "platform/io/Json.h"

class zrRaceInfo {
public:
    int16_t iType = 0;  // Common::ZR_RACE_TYPE_*
    int32_t iRaceNo = 0;
    int32_t iSpRace = 0;
    int16_t iSpIndex = 0;
    bool bStart = false;
    bool bFinish = false;
    bool bCreateAi = false;
    bool bClServer = false;  // the device runs the whole race; set by the lists that need it
    int32_t iFee = 0;
    int32_t iSchID = 0;  // never filled
    int32_t iPoint = 0;
    int32_t iReward = 0;
    int32_t iPrizeGID = 0;
    int16_t iMapNo = 0;  // 1..3 the first course scene, else the second
    int16_t iWayNo = 0;
    int16_t iSignUp = 0;
    int16_t iSignMax = 0;
    int16_t iControl = 0;  // 0 automatic, else ridden
    std::string stRaceName;
    int16_t iLevel = 0;
    int16_t iTerrain = 0;
    int16_t iWeather = 0;  // 0 fine, else rain
    int16_t iHour = 0;
    int16_t iMinute = 0;
    int32_t iStSec = 0;    // start, server seconds
    int32_t iRecTime = 0;  // record time, race-clock milliseconds
    std::string stEndDate;
    std::string stStartDate;

    // Reads every header key of a race-list object; a missing key gives 0, false or "".
    // Nothing for null.
    void Set_Data(const plat::Json* j);
};
