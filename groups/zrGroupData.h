// One row of the group level table (zrGroupInfo.bytes).
#pragma once

#include <cstdint>

#include "core/zrPayload.h"
#include "platform/io/Json.h"

class zrGroupData {
public:
    int32_t iLevel = 0;
    int32_t iMaxMember = 0;  // member limit of the level
    int32_t iCash = 0;       // price of rising to the next level
    int32_t iPoint = 0;
    int32_t iBonus = 0;  // level bonus needed before rising

    // Reads the five keys of a row; a missing key gives 0, a null row leaves zeros.
    void Set_Data(const plat::Json* j) {
        if (!j || !j->is_object()) return;
        iLevel = zrPayload::Int<int32_t>(*j, "level").value_or(0);
        iMaxMember = zrPayload::Int<int32_t>(*j, "max_m").value_or(0);
        iCash = zrPayload::Int<int32_t>(*j, "cash").value_or(0);
        iPoint = zrPayload::Int<int32_t>(*j, "point").value_or(0);
        iBonus = zrPayload::Int<int32_t>(*j, "bonus").value_or(0);
    }
};
