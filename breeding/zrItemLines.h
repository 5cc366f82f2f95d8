// What the item screens share: the lookups of an item by number, and two
// drawings, a row of five star sprites and the bonus lines of an item, a set or
// a sum.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "stable/zrItemData.h"

namespace plat {
class Node;
}
class zrIFormBase;
class zrPItemData;

namespace zrItemLines {

inline constexpr int STARS = 5;
inline constexpr int STATS = 7;

// The player's own item of that number, or null (none owned, no item lists).
zrPItemData* Owned(int32_t iItemNo);
// The item's table row, or null (none, no item table).
std::shared_ptr<const zrItemData> Row(int32_t iItemNo);
// The item's name from its row; none for a number without a row (horses,
// currencies).
std::string Name(int32_t iItemNo);

// Five sprites from first (under parent when given): sprite i shows while
// i < iMaxStar, "star_s" while i < iStar / 6, else "star_blank_s".
void Stars(zrIFormBase& f, int32_t first, int32_t iStar, int32_t iMaxStar, plat::Node* parent = nullptr);

// The line of one stat: fmt with {0} the stat's name (messages 61..67) and {1}
// its value.
std::string Line(const std::string& fmt, int stat, int32_t value);

// Blanks iBlank labels from first, then writes one line in fmt for each stat
// above 0 (speed, energy, power, temper, grass, mud, genetic) into consecutive
// labels from first. Answers the number of lines written.
int Bonus(zrIFormBase& f, int32_t first, const zrItemAbility& Ab, const std::string& fmt, int iBlank,
          plat::Node* parent = nullptr);

// The seven values in line order.
inline int32_t Stat(const zrItemAbility& Ab, int stat) {
    switch (stat) {
        case 0:
            return Ab.iSpeed;
        case 1:
            return Ab.iEnergy;
        case 2:
            return Ab.iPower;
        case 3:
            return Ab.iTemper;
        case 4:
            return Ab.iGrass;
        case 5:
            return Ab.iMud;
        case 6:
            return Ab.iGenetic;
        default:
            return 0;
    }
}

}  // namespace zrItemLines
