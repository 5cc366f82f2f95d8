// Which horse may enter which special race: the range edges of every kind of
// number, the stage rules, the entry-stage window and the honor table.
#include <gtest/gtest.h>

#include <string>

#include "stable/zrHorseRule.h"

namespace {

// A fixed time, so the edges of the entry window do not depend on the real clock. It still fits
// the 32-bit time field of the record.
constexpr int64_t kNow = 1'800'000'000;
// The length of the entry window in seconds, three hours. A final is open while less than this has
// passed since the entry stage: 10799 is allowed, 10800 is not.
constexpr int32_t kLC = 10800;

// A horse by the fields the rules read; the default is 3 years old, score 90,
// male, growth 0, level 1, not pasture-bred, without wins.
struct H {
    // Cases name only the fields they change. Designated initializers must follow the order of
    // declaration, so moving a field here breaks the cases that name it.
    int16_t age = 40, score = 90, sex = 0, grow = 0, level = 1;
    const char* pasture = "";
    int16_t zr = 0, zs = 0, s1 = 0, crown = 0;
    // The entry stage the horse last ran and when. The default of 0 matches no entry, so a final
    // of the two-stage kind is refused.
    int32_t spRace = 0;
    int64_t spTime = 0;
    // Copies the fields into a fresh record; whatever is not listed keeps the record's own
    // default.
    zrHorseData Make() const {
        zrHorseData d;
        d.iAge = age, d.iScore = score, d.iSex = sex, d.iGrow = grow, d.iLevel = level;
        d.stPastureName = pasture;
        d.NumZR = zr, d.NumZS = zs, d.NumS1 = s1, d.iCrown = crown;
        d.iSpRace = spRace, d.iSpTime = static_cast<int32_t>(spTime);
        return d;
    }
};

TEST(HorseRule, RangeEdgesStagesAndKinds) {
    // Four numbers in a row share one kind, and the remainder by 4 is the stage: 5 is the entry
    // and 6 the final of the same race, while 4 and 7 are refused. A two-stage final needs the
    // matching entry in time and must still meet the rule of its kind, so 62 fails after 61. The
    // derby final 3002 needs no earlier entry and no score, only the win. Condition, crown and
    // honor races ignore the stage, so 1000 and 1002 act alike.
    struct Case {
        int32_t sp;
        H h;
        // Most kinds have a pair of cases on either side of a limit; change both when a limit
        // moves.
        bool ok;
    } cases[] = {
        // nothing below 4, between the ranges or from 5000 on
        {0, {}, false},
        {3, {}, false},
        {76, {}, false},
        {499, {}, false},
        {572, {}, false},
        {999, {}, false},
        {1092, {}, false},
        {1999, {}, false},
        {5000, {}, false},
        {-4, {}, false},
        // condition races: the stage is ignored, no score needed
        {1000, {.age = 35, .score = 0}, true},
        {1002, {.age = 35, .score = 0}, true},
        {1000, {.age = 23}, false},
        {1000, {.age = 36}, false},
        {1004, {.age = 35}, false},
        {1004, {.age = 36, .score = 0}, true},
        {1019, {.age = 83}, true},
        {1019, {.age = 84}, false},
        {1020, {.level = 6}, true},
        {1020, {}, false},
        {1044, {.score = 0, .level = 0}, true},
        {1024, {}, false},
        {1043, {}, false},
        {1048, {.pasture = "North"}, true},
        {1048, {}, false},
        {1052, {}, false},
        {1056, {.sex = 2}, true},
        {1056, {.sex = 1}, false},
        {1060, {.sex = 1}, true},
        {1064, {}, false},
        {1071, {}, false},
        {1072, {}, true},
        {1072, {.grow = 1}, false},
        {1088, {.grow = 4}, true},
        {1091, {.grow = 4}, true},
        // two-stage races: entry needs 90, the final the entry stage, sub 0 and 3 never
        {5, {.score = 89}, false},
        {5, {.score = 90}, true},
        {4, {}, false},
        {7, {}, false},
        {6, {.spRace = 5, .spTime = kNow - 10799}, true},
        {6, {.spRace = 5, .spTime = kNow - 10800}, false},
        {6, {.spRace = 9, .spTime = kNow}, false},
        {6, {}, false},
        {62, {.spRace = 61, .spTime = kNow}, false},
        {61, {}, false},
        {557, {}, false},
        {9, {}, false},
        {9, {.pasture = "North"}, true},
        {13, {.sex = 1}, false},
        {13, {.sex = 2}, true},
        {17, {.sex = 1}, true},
        {37, {.grow = 4}, true},
        {37, {}, false},
        {41, {}, true},
        {41, {.zr = 1}, false},
        {537, {.zr = 1}, true},
        {537, {.zs = 1}, false},
        {49, {.age = 30}, true},
        {53, {.age = 30}, false},
        {57, {.age = 50}, true},
        {45, {}, true},
        {65, {}, true},
        {75, {.score = 89}, false},
        {501, {}, true},
        {502, {.spRace = 501, .spTime = kNow}, true},
        {569, {}, true},
        {571, {}, false},
        {530, {.spRace = 529, .spTime = kNow - 100}, true},
        // crown: the stage is ignored
        {2000, {.age = 30, .score = 20}, true},
        {2003, {.age = 30, .score = 19}, false},
        {2004, {.age = 40, .score = 60}, true},
        {2008, {.age = 40, .score = 60}, false},
        {2012, {.age = 65}, true},
        {2016, {.age = 75}, true},
        {2020, {.age = 100}, true},
        {2039, {.score = 89}, false},
        {2040, {.score = 100}, false},
        {2999, {}, false},
        // derby: entry and final
        {3002, {.score = 10, .crown = 1}, true},
        {3001, {.score = 10, .crown = 1}, false},
        {3001, {.age = 50, .crown = 1}, true},
        {3001, {.age = 50}, false},
        {3000, {.age = 50, .crown = 1}, false},
        {3003, {.age = 50, .crown = 1}, false},
        {3005, {.pasture = "N", .zs = 1}, true},
        {3006, {.score = 0, .s1 = 1}, false},
        {3006, {.score = 0, .pasture = "N", .s1 = 1}, true},
        {3009, {.age = 30, .zr = 1}, true},
        {3022, {.score = 0, .zr = 1}, true},
        {3025, {.zr = 1}, false},
        // honor: the stage is ignored, kinds from 1089 never
        {4000, {.score = 0, .level = 0}, true},
        {4003, {.level = 1}, false},
        {4020, {}, true},
        {4140, {.age = 36, .score = 0}, true},
        {4143, {.age = 35}, false},
        {4356, {.score = 100}, false},
        {4999, {}, false},
        {4184, {.score = 79}, false},
        {4184, {.score = 80}, true},
        {4184, {.zr = 1}, false},
        {4160, {.age = 36, .score = 100, .zr = 1}, true},
        {4160, {.age = 36, .score = 100}, false},
        {4232, {.sex = 1}, true},
        {4232, {.age = 50, .sex = 1}, false},
        {4280, {.sex = 1}, true},
        {4280, {.sex = 2}, false},
        {4280, {.sex = 0}, true},
        {4344, {.sex = 0}, true},
        {4344, {.sex = 1}, false},
        {4204, {.pasture = "N"}, false},
        {4204, {}, true},
        {4128, {.sex = 2}, true},
        {4352, {}, true},
    };
    for (const auto& c : cases) {
        const zrHorseData d = c.h.Make();
        // The window and the time are passed in, so the rule reads no clock of its own.
        EXPECT_EQ(zrHorseRule::Check_Horse(c.sp, &d, kLC, kNow), c.ok) << "sp " << c.sp;
    }
    // A missing horse is refused, both by the general check and by the one for finals.
    EXPECT_FALSE(zrHorseRule::Check_Horse(5, nullptr, kLC, kNow));
    EXPECT_FALSE(zrHorseRule::Check_Final(6, nullptr, kLC, kNow));
}

// Every honor kind of 1000-1088 has a rule that admits some horse; none after.
TEST(HorseRule, HonorTableCoversItsKinds) {
    // An honor race number maps to its kind in steps of four: 4352 is 1000 + 352 / 4 = 1088, the
    // last kind with a rule, and 4356 is 1089, which has none.
    for (int32_t t = 1000; t <= 1088; ++t) EXPECT_NE(zrHorseRule::Honor_Rule(t), nullptr) << t;
    // The neighbours on both sides of the table, and 1249, the kind that the highest honor number
    // 4999 leads to.
    for (int32_t t : {999, 1089, 1249}) EXPECT_EQ(zrHorseRule::Honor_Rule(t), nullptr) << t;
    // Level 0 has to be set, because the default level of 1 is refused by kind 1000.
    const zrHorseData d = H{.age = 50, .score = 100, .level = 0}.Make();
    EXPECT_TRUE(zrHorseRule::Check_Honor(1000, 2, &d));
    EXPECT_FALSE(zrHorseRule::Check_Honor(1000, 0, nullptr));
}

}  // namespace
