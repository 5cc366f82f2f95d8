// Rows of the three item tables and the stat bonus they share. Item numbers:
// 0 none, 1-99 horses (drawn with a coat), 100-106 currencies, 1000-11999 table
// items whose type is the number / 1000 (1 mask .. 7 cloth, 8 training, 9 other
// gear, 10 random box, 11 hormone).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/io/Json.h"

// The stat bonus of an item, a set or a star level: seven 16-bit values.
class zrItemAbility {
public:
    int16_t iSpeed = 0;
    int16_t iEnergy = 0;
    int16_t iPower = 0;
    int16_t iTemper = 0;
    int16_t iGrass = 0;
    int16_t iMud = 0;
    int16_t iGenetic = 0;

    // "speed", "energy", "power", "temper", "grass", "mud", "genetic", with the
    // star level 1..5 appended when iLevel is not 0 ("speed1"); missing keys give
    // 0, wider values keep their low 16 bits. Nothing for null.
    void Set_Data(const plat::Json* j, int iLevel = 0);
    // Adds Ab field by field (16-bit sums); nothing for null.
    void Add_Ability(const zrItemAbility* Ab);
    bool operator==(const zrItemAbility&) const = default;
};

// One row of zrItemInfo.bytes.
class zrItemData {
public:
    bool bEnable = false;
    int32_t iItemNo = 0;
    int16_t iMaxStar = 0;
    std::string stName;  // "name_en"
    std::string stDesc;  // "desc"
    zrItemAbility Ab;

    void Set_Data(const plat::Json* j);
};

// One row of zrItemSet.bytes: up to eight member item numbers (0 for an empty place).
class zrItemSet {
public:
    int32_t i1 = 0, i2 = 0, i3 = 0, i4 = 0, i5 = 0, i6 = 0, i7 = 0, i8 = 0;
    std::string stName;
    zrItemAbility Ab;

    void Set_Data(const plat::Json* j);
    // True when iItemNo (not 0) is one of the members.
    bool Has(int32_t iItemNo) const;
};

// One row of zrItemStar.bytes: the star upgrade data of one item.
class zrItemStar {
public:
    static constexpr int RATES = 30;

    int32_t id = 0;
    int32_t iItemNo = 0;
    int32_t iM1 = 0, iM2 = 0, iM3 = 0, iM4 = 0, iM5 = 0;  // cash of the step into star level 1..5
    int16_t iStarRate1 = 0, iStarRate2 = 0, iStarRate3 = 0, iStarRate4 = 0, iStarRate5 = 0;
    std::array<int16_t, RATES> _Rate{};     // "r1".."r30": percent for the n-th crystal
    zrItemAbility Ab1, Ab2, Ab3, Ab4, Ab5;  // "speed1".."genetic5": bonus at star level 1..5

    void Set_Data(const plat::Json* j);
    // The percent for an item holding `index` crystals: r(index + 1), 0 outside 0..29.
    int16_t Get_Rate(int index) const;
    // The bonus of star level 1..5; null for any other level.
    const zrItemAbility* Get_Ab(int iLevel) const;
};
