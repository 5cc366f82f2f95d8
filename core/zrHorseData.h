// The horse record fields and equipment that the coat composition and its cache read.
// The stable subsystem grows these records; they sit in core/ because the
// texture cache keys on them. Keep the field names.
#pragma once

#include <cstdint>

// Equipment of one horse as item numbers, 0 for an empty slot.
struct zrHorseEQ {
    int32_t iMask = 0;
    int32_t iSock = 0;
    int32_t iNose = 0;
    int32_t iHoof = 0;
    int32_t iSeat = 0;
    int32_t iWhip = 0;
    int32_t iCloth = 0;
    int32_t iOther = 0;
};

struct zrHorseData {
    int32_t id = 0;  // names the icon file
    int16_t iSex = 0;
    int16_t iSkin = 0;
    int16_t iHair = 0;
    int16_t iTail = 0;
    int16_t iHead = 0;  // 0: no head layer
    int16_t iLeg = 0;   // 0: no leg layer
    zrHorseEQ ItemEQ;
    // Running abilities of a client race, sent before its course loads.
    float fPower = 0;
    float fTemper = 0;
    float fCurSpeed = 0;
    float fMinSpeed = 0;
    float fMaxSpeed = 0;
    float fMaxEnergy = 0;
};
