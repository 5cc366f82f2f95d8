// One row of the training table (zrTrainInfo.bytes): what one training item costs
// and what it does to a horse. A missing key reads as 0.
#pragma once

#include <cstdint>

#include "platform/io/Json.h"

class zrTrainData {
public:
    int16_t iType = 0;     // "type", stored only
    int32_t iTrainNo = 0;  // "train_no": the item number (8000..8799)
    int32_t iPrice = 0;    // "price": cash for one use
    int32_t iPoint = 0;    // "point"
    float fSpeed = 0, fEnergy = 0, fPower = 0, fTemper = 0, fGrass = 0, fMud = 0;
    float fFatigue = 0;  // seconds, the unit of the setting ap_max; negative rests the horse
    float fWeight = 0;   // pounds

    // Every key of the row; nothing for null.
    void Set_Data(const plat::Json* j);
    // Adds price, point and the eight effects into d (its type and number stay).
    void Add_Data(zrTrainData& d) const;
};
