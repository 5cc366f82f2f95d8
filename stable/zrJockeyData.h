// One row of the jockey table; the race record keeps one per runner.
#pragma once

#include <cstdint>
#include <string>

#include "platform/io/Json.h"

class zrJockeyData {
public:
    int32_t iPrice = 0;  // cash cost, a 16-bit signed quantity
    int32_t iPoint = 0;  // points cost, a 16-bit signed quantity
    int32_t iJockeyNo = 0;
    bool bEnable = false;
    int16_t iR1 = 0, iR2 = 0, iR3 = 0, iR4 = 0;  // ratings shown as markers
    int16_t iASpeed = 0;
    int16_t iAEnergy = 0;
    int16_t iAPower = 0;
    int16_t iATemper = 0;
    int16_t iAGrass = 0;
    int16_t iAMud = 0;
    int16_t iDAdd = 0;
    int16_t iDSub = 0;
    int16_t iDMin = 0;  // distance range of the jockey
    int16_t iDMax = 0;
    std::string stName;  // "name_en"
    std::string stDesc;  // "desc_en"

    // Every key; absent ones give 0 or "". "price" and "point" keep their low 16
    // bits sign-extended, with an error line when the file's value did not fit.
    void Set_Data(const plat::Json* j);
};

// One cached jockey offer of the server, for a race and a horse.
class zrJockeyBuffer {
public:
    int32_t iHorID = 0;   // "h_id"
    int32_t iRaceNo = 0;  // "r_no"
    std::string StrJson;  // the reply as it came
};
