// The horse record: one fill from a horse object with every key, what an absent
// key stores, the fixed-width cuts, training replies, age, running style with an
// item, and the busy, racing and rest rules.
#include <gtest/gtest.h>

#include "stable/zrHorse.h"
#include "tests/stable/HorseFixture.h"

namespace {

// The source object gives neighbouring fields different values, so a key stored in the wrong field
// is noticed. Related fields are compared as whole lists, which prints the complete group when one
// of them differs.
TEST(HorseData, EveryKeyFillsItsField) {
    zrHorse h;
    // Set before the fill, because the point is that Set_Data leaves this field alone.
    h.Get_HorseData()->iTipSec = 77;
    h.Set_Data(zr::test::Full_Horse());
    const zrHorseData& d = *h.Get_HorseData();
    EXPECT_EQ(h.Get_ID(), 501);
    EXPECT_TRUE(d.bComChar);
    EXPECT_EQ(d.iTipSec, 77);  // never from the server
    EXPECT_EQ(d.iState, 2);
    EXPECT_EQ(d.iSkipTrade, 1);
    EXPECT_EQ(d.iRaceNo, 9001);
    EXPECT_EQ(d.iSpRace, 5);
    EXPECT_EQ(d.iSpTime, 1700000000);
    EXPECT_EQ(d.iWorkTime, 1700000100);
    EXPECT_EQ(d.iRunType, 2);
    EXPECT_EQ(d.iSex, 1);
    EXPECT_EQ(d.iGrow, 3);
    EXPECT_EQ(d.iMatP, 4500);
    EXPECT_EQ(d.iDMin, 1200);
    EXPECT_EQ(d.iDMax, 2400);
    // The field keeps the low 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(d.iAge, 4464);  // 70000 cut to 16 bits
    EXPECT_EQ(d.iLevel, 4);
    EXPECT_EQ(d.iScore, 88);
    EXPECT_EQ(d.iFatigue, 1700000200);
    EXPECT_EQ(d.iWeight, 480);
    EXPECT_EQ(d.iStWeight, 470);
    EXPECT_EQ(d.iSReward, 123456);
    EXPECT_EQ(d.NumZR + d.NumZS + d.NumS1 + d.iCrown, 1 + 2 + 3 + 4);
    // The three win counts are packed as decimal digits, so 567 means 5, 6 and 7, each in its own
    // place.
    EXPECT_EQ(d.NumWin1 * 100 + d.NumWin2 * 10 + d.NumWin3, 567);
    EXPECT_EQ(d.NumRace, 20);
    EXPECT_EQ(d.NumMat, 8);
    EXPECT_EQ((std::vector<int>{d.iSkin, d.iHair, d.iTail, d.iHead, d.iLeg}),
              (std::vector<int>{11, 12, 13, 14, 15}));
    // The 3 stands out of the run 16 to 22 because the level and fPower are both filled from the
    // one key "power".
    EXPECT_EQ((std::vector<int>{d.iLvWet, d.iLvSpeed, d.iLvEnergy, d.iLvPower, d.iLvTemper, d.iLvGrass,
                                d.iLvMud, d.iLvGenetic}),
              (std::vector<int>{16, 17, 18, 3, 19, 20, 21, 22}));
    EXPECT_EQ(d.fPower, 3.0f);  // "power" read twice
    EXPECT_EQ(d.fTemper, 19.5f);
    EXPECT_EQ((std::vector<float>{d.fCurSpeed, d.fMinSpeed, d.fMaxSpeed, d.fMaxEnergy}),
              (std::vector<float>{0.5f, 0.25f, 0.75f, 100.5f}));
    EXPECT_EQ(d.iTrain, 1);
    // The halves are exact in binary floating point, so plain equality is enough here.
    EXPECT_EQ((std::vector<float>{d.fTrSpeed, d.fTrEnergy, d.fTrPower, d.fTrTemper, d.fTrGrass, d.fTrMud}),
              (std::vector<float>{10.5f, 20.5f, 30.5f, 40.5f, 50.5f, 60.5f}));
    EXPECT_EQ((std::vector<int>{d.iTsSpeed, d.iTsEnergy, d.iTsPower, d.iTsTemper, d.iTsGrass, d.iTsMud}),
              (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(d.iPrice, 7000);
    EXPECT_EQ(d.iPoint, 80);
    EXPECT_EQ(d.stResult, "1,2,3");
    EXPECT_EQ(d.stHorseName, "Blue Wind");
    EXPECT_EQ(d.stGroupName, "Oaks");
    EXPECT_EQ(d.stPastureName, "North");
    const zrHorseEQ& e = d.ItemEQ;
    EXPECT_EQ((std::vector<int>{e.iMask, e.iSock, e.iNose, e.iHoof, e.iSeat, e.iWhip, e.iCloth, e.iOther}),
              (std::vector<int>{1001, 2001, 3001, 4001, 5001, 6001, 7001, 9002}));
    EXPECT_EQ(d.stParentM, "P-m");
    EXPECT_EQ(d.stParentF, "P-f");
    EXPECT_EQ(d.stParentMF, "P-mf");
    EXPECT_EQ(d.stParentFMF, "P-fmf");
    EXPECT_EQ(d.stParentMMMM, "P-mmmm");
    EXPECT_EQ(d.stParentFFMF, "P-ffmf");
    EXPECT_EQ(d.stParentFFFF, "P-ffff");
}

// The second fill goes into a record that is already full, so a zero or empty text proves that the
// field was cleared and not merely never set.
TEST(HorseData, AbsentKeysClearAndBadValuesReadAsAbsent) {
    zrHorse h;
    h.Set_Data(zr::test::Full_Horse());
    // Each bad value fails in its own way: 1e300 exceeds a 64-bit integer, "7" is text where a
    // number is wanted, and 1e60 exceeds a float's largest value of about 3.4e38. The number 1 is
    // accepted for the flag com_char.
    plat::Json j = {{"id", 501}, {"score", 1e300}, {"level", "7"}, {"com_char", 1}, {"max_s", 1e60}};
    h.Set_Data(j);
    const zrHorseData& d = *h.Get_HorseData();
    EXPECT_EQ(d.stHorseName, "");
    EXPECT_EQ(d.stParentFFFF, "");
    EXPECT_EQ(d.iAge, 0);
    EXPECT_EQ(d.ItemEQ.iOther, 0);
    EXPECT_EQ(d.iScore, 0);  // beyond 64 bits
    EXPECT_EQ(d.iLevel, 0);  // integer keys are numbers
    EXPECT_TRUE(d.bComChar);
    EXPECT_EQ(d.fMaxSpeed, 0.0f);  // beyond single precision
    // The cast passes a typed null pointer. A null object changes nothing, unlike an object
    // without keys, so the id is still 501.
    h.Set_Data(static_cast<const plat::Json*>(nullptr));
    EXPECT_EQ(h.Get_ID(), 501);
}

// Within the training values an absent key clears its field, so fTrMud drops from 60.5 to 0.
// Fields outside the reply's scope stay, such as the score of 88.
TEST(HorseData, TrainingReplyStoresItsKeysOnly) {
    zrHorse h;
    h.Set_Data(zr::test::Full_Horse());
    h.Get_HorseData()->Set_Train({{"train", 0}, {"tr_speed", 99.5}, {"weight", 470}});
    const zrHorseData& d = *h.Get_HorseData();
    EXPECT_EQ(d.iTrain, 0);
    EXPECT_EQ(d.fTrSpeed, 99.5f);
    EXPECT_EQ(d.fTrMud, 0.0f);
    EXPECT_EQ(d.iWeight, 470);
    EXPECT_EQ(d.iScore, 88);
}

// Age is held in months: 35 gives 2 years and 11 months, 36 gives 3 and 0. The item is passed as
// an argument and need not be worn. It can shift the style, as 9003 turns 0 into 3 and 9006 turns
// 1 into 0; item 0 leaves it, and the results here stay within 0 to 3.
TEST(HorseData, AgeAndRunningStyle) {
    zrHorse h;
    struct AgeCase {
        int months, years, rest;
    } ages[] = {{35, 2, 11}, {36, 3, 0}, {0, 0, 0}};
    for (auto c : ages) {
        h.Get_HorseData()->iAge = static_cast<int16_t>(c.months);
        EXPECT_EQ(h.Get_Age(), c.years) << c.months;
        EXPECT_EQ(h.Get_AgeEx(), c.rest) << c.months;
    }
    struct StyleCase {
        int style, item, want;
    } styles[] = {{3, 9002, 3}, {1, 9006, 0}, {1, 9007, 1}, {0, 9001, 1},
                  {2, 9004, 1}, {0, 9003, 3}, {3, 9005, 1}, {2, 0, 2}};
    for (auto c : styles) {
        h.Get_HorseData()->iRunType = static_cast<int16_t>(c.style);
        EXPECT_EQ(h.Ex_RunType(c.item), c.want) << c.style << " " << c.item;
    }
}

// The current time is an argument, so the edges can be tested exactly. Work lasts until 1000 +
// 300: 1299 is busy, 1300 is free, and a time before the start is busy as well. Racing begins
// later than busy, at 991, and ends with it. Tiredness ends at the stored time itself, and the
// rest left is 2000 - 1500 = 500.
TEST(HorseData, BusyRacingAndRest) {
    zrHorseData d;
    d.iWorkTime = 1000;
    d.iFatigue = 2000;
    struct Case {
        int64_t now;
        bool busy, racing;
    } cases[] = {{990, true, false}, {991, true, true}, {1299, true, true}, {1300, false, false}};
    for (auto c : cases) {
        EXPECT_EQ(d.Is_Busy(c.now), c.busy) << c.now;
        EXPECT_EQ(d.Is_Racing(c.now), c.racing) << c.now;
    }
    EXPECT_TRUE(d.Is_Tired(1999));
    EXPECT_FALSE(d.Is_Tired(2000));
    EXPECT_EQ(d.Get_Rest(1500), 500);
}

}  // namespace
