// The equipment of one horse as item numbers (0: empty slot).
#pragma once

#include <cstdint>

struct zrHorseEQ {
    int32_t iMask = 0, iSock = 0, iNose = 0, iHoof = 0, iSeat = 0, iWhip = 0, iCloth = 0, iOther = 0;
};
