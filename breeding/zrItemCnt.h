// One reward of an event: an item number and its count.
#pragma once

#include <cstdint>

#include "platform/io/Json.h"

struct zrItemCnt {
    int32_t iCnt = 0;
    int32_t iItemNo = 0;
    // Fills both from a JSON object ("cnt", "item_no"; a missing key gives 0); anything
    // else changes nothing.
    void Set_Data(const plat::Json& j);
};
