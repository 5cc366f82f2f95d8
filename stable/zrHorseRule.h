// Which horse may enter a race with a special number: pure functions of the number,
// the horse record, the setting "lc_sec" and the server second.
//
// sp / 4 is the race kind, sp % 4 the stage (1 entry, 2 final). Ranges: condition
// races 1000-1091, two-stage races 4-75 and 500-571, crown 2000-2999, derby
// 3000-3999, honor 4000-4999; any other number admits nobody.
#pragma once

#include <cstdint>

#include "core/zrHorseData.h"

namespace zrHorseRule {

// One horse condition; every part must hold. A kind's rule is one row of a table.
struct Rule {
    enum Age : uint8_t { ANY_AGE, Y2, Y3, Y4, Y5, Y6, MIN3, MIN4 };
    enum Sex : uint8_t { ANY_SEX, MALE, FEMALE, GELDING, NOT_FEMALE, NOT_GELDING };
    enum Tri : uint8_t { ANY, YES, NO };
    int16_t iScore = 0;  // at least this score
    Age eAge = ANY_AGE;
    Sex eSex = ANY_SEX;
    int8_t iGrow = -1;    // this growth type; -1 any
    int8_t iLevel = -1;   // this class level; -1 any
    Tri ePasture = ANY;   // pasture-bred
    Tri eZR = ANY;        // has grade-1 wins
    Tri eWins = ANY;      // has any wins (grade 1, grade 2, S1 or crown)
    bool bNever = false;  // admits nobody
};
bool Test(const Rule& r, const zrHorseData& h);

// The whole decision for one horse.
bool Check_Horse(int32_t iSpRace, const zrHorseData* h, int32_t iLCSec, int64_t iNow);
// Reached the entry stage: the horse's sp_race is sp - 1 and its sp_time is later
// than now - iLCSec. False for null.
bool Check_Final(int32_t iSpRace, const zrHorseData* h, int32_t iLCSec, int64_t iNow);
// The kind tables, with iType = sp / 4 and iSubType = sp % 4.
bool Check_Crown(int32_t iType, int32_t iSubType, const zrHorseData* h);
bool Check_Derby(int32_t iType, int32_t iSubType, const zrHorseData* h);
bool Check_Honor(int32_t iType, int32_t iSubType, const zrHorseData* h);
// The honor rule of a kind, or null when the kind admits nobody.
const Rule* Honor_Rule(int32_t iType);

}  // namespace zrHorseRule
