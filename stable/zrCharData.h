// The player's character record.
#pragma once

#include <cstdint>
#include <string>

struct zrCharData {
    int32_t iCharID = 0;
    int32_t iUserID = 0;
    std::string stName;
    int64_t iCash64 = 0;
    int32_t iFreeCash = 0;
    int32_t iPoint = 0;
    int32_t iFreePoint = 0;
    int32_t iStone = 0;
    int32_t iWPoint = 0;
    int16_t iLevel = 0;
    int32_t iTitleNo = 0;
    int16_t iTuState = 0;
    std::string stGroupName;
    int32_t iBonus = 0;
    int32_t iSpTr = 0;
};
