/*
 * Shifts the stored running style by the worn item's number, then clamps it: item 9005 on style 1
 * gives 1 - 2 = -1, so 0.
 */
#include "stable/zrHorse.h"

#include <algorithm>

int32_t zrHorse::Ex_RunType(int32_t iOther) const {
    int32_t shift = 0;
    if (iOther >= 9001 && iOther <= 9003)
        shift = iOther - 9000;
    else if (iOther >= 9004 && iOther <= 9006)
        shift = -(iOther - 9003);
    return std::clamp(_HorseData.iRunType + shift, 0, 3);
}
