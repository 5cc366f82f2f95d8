// The settings record: built-in defaults and how a settings object changes them.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/zrSetting.h"
#include "tests/support/TransportTestKit.h"

using transport_test::LogCapture;
using json = nlohmann::json;

namespace {

std::string fmt(int32_t v) {
    return std::to_string(v);
}
std::string fmt(int16_t v) {
    return std::to_string(v);
}
std::string fmt(bool v) {
    return v ? "true" : "false";
}
std::string fmt(const std::string& v) {
    return v;
}
std::string fmt(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", double(v));
    return b;
}
template <typename T>
std::string fmt(const T* v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? ", " : "") + fmt(v[i]);
    return s;
}

TEST(Setting, EveryDefault) {
    const zrSetting s;
    struct Row {
        const char* name;
        std::string actual;
        const char* expected;
    };
    const Row rows[] = {
        {"iReNo", fmt(s.iReNo), "0"},
        {"iReStSec", fmt(s.iReStSec), "0"},
        {"iReEndSec", fmt(s.iReEndSec), "0"},
        {"iLCSec", fmt(s.iLCSec), "10800"},
        {"iSCSign", fmt(s.iSCSign), "900"},
        {"iVeBonus", fmt(s.iVeBonus), "800"},
        {"iTuItem", fmt(s.iTuItem), "1003"},
        {"iTuPoint", fmt(s.iTuPoint), "10"},
        {"iSePrice", fmt(s.iSePrice), "1"},
        {"iPtCash", fmt(s.iPtCash), "400"},
        {"iPtStone", fmt(s.iPtStone), "10"},
        {"iMaxLod", fmt(s.iMaxLod), "15"},
        {"iSecResult", fmt(s.iSecResult), "12"},
        {"iEnChase", fmt(s.iEnChase), "0"},
        {"iAdsType", fmt(s.iAdsType), "0"},
        {"stAdsList", fmt(s.stAdsList), "2,2,1"},
        {"iTipSec", fmt(s.iTipSec), "3"},
        {"iTipKeep", fmt(s.iTipKeep), "4"},
        {"iTipSkip", fmt(s.iTipSkip), "30"},
        {"iNodeEnable", fmt(s.iNodeEnable.load()), "0"},
        {"iMatLevel", fmt(s.iMatLevel), "25"},
        {"iMatCash", fmt(s.iMatCash), "1000"},
        {"iMatPoint", fmt(s.iMatPoint), "5"},
        {"iMatPrMin", fmt(s.iMatPrMin), "200"},
        {"iMatPrMax", fmt(s.iMatPrMax), "999999"},
        {"iSpayCash", fmt(s.iSpayCash), "200000"},
        {"iSpayPoint", fmt(s.iSpayPoint), "25"},
        {"iBetLevel", fmt(s.iBetLevel), "5"},
        {"iDerBet", fmt(s.iDerBet), "10"},
        {"iDerBetRate", fmt(s.iDerBetRate), "4"},
        {"iDerBetEach", fmt(s.iDerBetEach), "50"},
        {"iDerBetLimit", fmt(s.iDerBetLimit), "100"},
        {"iClNum", fmt(s.iClNum), "50"},
        {"iClItem", fmt(s.iClItem), "0"},
        {"iClCnt", fmt(s.iClCnt), "0"},
        {"iFrPoint", fmt(s.iFrPoint), "100"},
        {"iFrSrcPoint", fmt(s.iFrSrcPoint), "5"},
        {"iFrDestPoint", fmt(s.iFrDestPoint), "2"},
        {"iFrMaxCount", fmt(s.iFrMaxCount), "10"},
        {"iApMin", fmt(s.iApMin), "500"},
        {"iApMax", fmt(s.iApMax), "1000"},
        {"iApCash", fmt(s.iApCash), "50"},
        {"iApPoint", fmt(s.iApPoint), "0"},
        {"iMRefresh", fmt(s.iMRefresh), "2"},
        {"iMaxFrPointDay", fmt(s.iMaxFrPointDay), "10"},
        {"iHorseIconSize", fmt(s.iHorseIconSize), "256"},
        {"iWeDist1", fmt(s.iWeDist1), "20"},
        {"iWeDist2", fmt(s.iWeDist2), "25"},
        {"iWeDist3", fmt(s.iWeDist3), "30"},
        {"bTPDebug", fmt(s.bTPDebug), "false"},
        {"iTPSpeed", fmt(s.iTPSpeed), "95"},
        {"iTPEnergy", fmt(s.iTPEnergy), "95"},
        {"iTPPower", fmt(s.iTPPower), "95"},
        {"iTPTemper", fmt(s.iTPTemper), "95"},
        {"iTPGrass", fmt(s.iTPGrass), "95"},
        {"iTPMud", fmt(s.iTPMud), "95"},
        {"iLdHorse1", fmt(s.iLdHorse1), "150"},
        {"iLdHorse10", fmt(s.iLdHorse10), "1350"},
        {"stLdHorseSP", fmt(s.stLdHorseSP), ""},
        {"stLdHorseMsg", fmt(s.stLdHorseMsg), ""},
        {"stLdHorseTitle", fmt(s.stLdHorseTitle), ""},
        {"iLdPItem1", fmt(s.iLdPItem1), "50"},
        {"iLdPItem10", fmt(s.iLdPItem10), "450"},
        {"stLdPItemSP", fmt(s.stLdPItemSP), ""},
        {"stLdPItemMsg", fmt(s.stLdPItemMsg), ""},
        {"stLdPItemTitle", fmt(s.stLdPItemTitle), ""},
        {"iLdCItem1", fmt(s.iLdCItem1), "3000"},
        {"iLdCItem10", fmt(s.iLdCItem10), "27000"},
        {"stLdCItemSP", fmt(s.stLdCItemSP), ""},
        {"stLdCItemMsg", fmt(s.stLdCItemMsg), ""},
        {"stLdCItemTitle", fmt(s.stLdCItemTitle), ""},
        {"iLdPTrain1", fmt(s.iLdPTrain1), "50"},
        {"iLdPTrain10", fmt(s.iLdPTrain10), "450"},
        {"stLdPTrainSP", fmt(s.stLdPTrainSP), ""},
        {"stLdPTrainMsg", fmt(s.stLdPTrainMsg), ""},
        {"stLdPTrainTitle", fmt(s.stLdPTrainTitle), ""},
        {"iGrNeCash", fmt(s.iGrNeCash), "500000"},
        {"iGrNePoint", fmt(s.iGrNePoint), "500"},
        {"iGrNeLevel", fmt(s.iGrNeLevel), "45"},
        {"iGrIcCash", fmt(s.iGrIcCash), "10000"},
        {"iGrIcPoint", fmt(s.iGrIcPoint), "10"},
        {"iGrExitSec", fmt(s.iGrExitSec), "86400"},
        {"iGrP1Cash", fmt(s.iGrP1Cash), "30000"},
        {"iGrP1Point", fmt(s.iGrP1Point), "300"},
        {"iWareMax", fmt(s.iWareMax), "100"},
        {"iWareCash", fmt(s.iWareCash), "10000"},
        {"iWarePoint", fmt(s.iWarePoint), "100"},
        {"iColMax", fmt(s.iColMax), "300"},
        {"fColSub", fmt(s.fColSub), "0.09"},
        {"stHonReward", fmt(s.stHonReward), ""},
        {"bTeEnable", fmt(s.bTeEnable), "false"},
        {"iTeStaDay", fmt(s.iTeStaDay), "10"},
        {"iTeEndDay", fmt(s.iTeEndDay), "20"},
        {"iTeStaHour", fmt(s.iTeStaHour), "20"},
        {"iTeEndHour", fmt(s.iTeEndHour), "22"},
        {"stTeReward", fmt(s.stTeReward), ""},
        {"fAcceX", fmt(s.fAcceX), "0.15"},
        {"fAcceY1", fmt(s.fAcceY1), "-0.2"},
        {"fAcceY2", fmt(s.fAcceY2), "-0.45"},
        {"fHitSeed", fmt(s.fHitSeed), "1"},
        {"fHitEnergy", fmt(s.fHitEnergy), "0.5"},
        {"iRSLerp", fmt(s.iRSLerp), "4"},
        {"iRSAiCnt", fmt(s.iRSAiCnt), "15"},
        {"iRSStCnt", fmt(s.iRSStCnt), "30"},
        {"iSpHit1", fmt(s.iSpHit1, 4), "0, 0, 0, 0"},
        {"iSpHit2", fmt(s.iSpHit2, 4), "0, 0, 0, 0"},
        {"iSpHit3", fmt(s.iSpHit3, 4), "0, 0, 0, 0"},
        {"fNoAir", fmt(s.fNoAir, 4), "36, 35, 34, 33"},
        {"fAiSeed", fmt(s.fAiSeed, 4), "1, 1, 1, 1"},
        {"fPlSeed", fmt(s.fPlSeed, 4), "1, 1, 1, 1"},
        {"fCjSeed", fmt(s.fCjSeed, 4), "1, 1, 1, 1"},
        {"fClSeed", fmt(s.fClSeed, 4), "1, 1, 1, 1"},
        {"fSumSub", fmt(s.fSumSub, 3), "200, 250, 300"},
        {"fMaxSub", fmt(s.fMaxSub, 4), "2.68, 0.2, 0.21, 0.3"},
        {"fLowSpeed", fmt(s.fLowSpeed), "0.7"},
        {"fOverSpeed", fmt(s.fOverSpeed), "0.8"},
        {"fRt1Dist", fmt(s.fRt1Dist, 2), "4, 13.8"},
        {"fRt2Dist", fmt(s.fRt2Dist, 2), "7, 28"},
        {"fRt3Dist", fmt(s.fRt3Dist, 2), "10, 30"},
        {"fSuDist1", fmt(s.fSuDist1, 4), "200, 260, 320, 400"},
        {"fSuDist2", fmt(s.fSuDist2, 4), "200, 280, 350, 420"},
        {"fSuDist3", fmt(s.fSuDist3, 4), "200, 300, 400, 500"},
        {"fSuDist4", fmt(s.fSuDist4, 4), "200, 300, 400, 500"},
        {"fGroupDist", fmt(s.fGroupDist, 3), "0, 0, 0"},
        {"iWaitSec", fmt(s.iWaitSec), "180"},
        {"iFocusSec", fmt(s.iFocusSec), "30"},
        {"bInFB", fmt(s.bInFB), "false"},
        {"bHonor", fmt(s.bHonor), "true"},
        {"bFBIcon", fmt(s.bFBIcon), "true"},
        {"stLanguage", fmt(s.stLanguage), "en"},
        {"jSerList", s.jSerList.dump(), "null"},
    };
    EXPECT_EQ(std::size(rows), 131u);
    for (const auto& r : rows) EXPECT_EQ(r.actual, r.expected) << r.name;
}

TEST(Setting, OnlyThePresentKeysChange) {
    zrSetting s;
    s.Set_Data(json::object());
    EXPECT_EQ(s.iWaitSec, 180);
    s.Set_Data(json{{"wait_sec", 60}, {"unknown_key", 5}});
    EXPECT_EQ(s.iWaitSec, 60);
    EXPECT_EQ(s.iFocusSec, 30);
    EXPECT_EQ(s.iMatCash, 1000);
    // A later message without the key keeps the value it set.
    s.Set_Data(json{{"focus_sec", 10}});
    EXPECT_EQ(s.iWaitSec, 60);
    EXPECT_EQ(s.iFocusSec, 10);
    s.Set_Data(json());  // null
    EXPECT_EQ(s.iFocusSec, 10);
}

TEST(Setting, ValueKinds) {
    zrSetting s;
    s.Set_Data(json{{"ads_andlist", "1,2"},
                    {"team_staday", 70000},
                    {"team_enable", true},
                    {"tp_debug", true},
                    {"fb_icon", 0},
                    {"col_sub", 0.5},
                    {"acce_x", 1},
                    {"ld_horse_msg", "a\\nb"},
                    {"hon_reward", "x\\ny"},
                    {"no_air", "40, 39"},
                    {"sp_hit1", "5, x, 7"},
                    {"ra_grdist", "1, 2, 3, 4"},
                    {"max_sub", "-0.45, 13.8"},
                    {"run_t0", "0.5, 0.9"},
                    {"run_t2", "-1.25, 36"}});
    EXPECT_EQ(s.stAdsList, "1,2");
    EXPECT_EQ(s.iTeStaDay, 4464);  // low 16 bits
    EXPECT_TRUE(s.bTeEnable);
    EXPECT_TRUE(s.bTPDebug);
    EXPECT_FALSE(s.bFBIcon);
    EXPECT_FLOAT_EQ(s.fColSub, 0.5f);
    EXPECT_FLOAT_EQ(s.fAcceX, 1.0f);
    EXPECT_EQ(s.stLdHorseMsg, "a\nb");
    EXPECT_EQ(s.stHonReward, "x\\ny");  // only the lucky-draw texts turn \n into a line break
    EXPECT_EQ(fmt(s.fNoAir, 4), "40, 39, 34, 33");
    EXPECT_EQ(fmt(s.iSpHit1, 4), "5, 0, 7, 0");
    EXPECT_EQ(fmt(s.fGroupDist, 3), "1, 2, 3");
    EXPECT_EQ(fmt(s.fMaxSub, 4), "-0.45, 13.8, 0.21, 0.3");
    EXPECT_FLOAT_EQ(s.fLowSpeed, 0.5f);
    EXPECT_FLOAT_EQ(s.fOverSpeed, 0.9f);
    EXPECT_EQ(fmt(s.fRt2Dist, 2), "-1.25, 36");
    s.Set_Data(json{{"fb_icon", 2}});
    EXPECT_TRUE(s.bFBIcon);
}

TEST(Setting, WrongTypesAndBadEntriesKeepTheOldValue) {
    LogCapture log;
    zrSetting s;
    s.Set_Data(json{{"wait_sec", "60"},
                    {"focus_sec", 12.5},
                    {"team_enable", 1},
                    {"fb_icon", true},
                    {"ads_andlist", 3},
                    {"acce_x", "0.3"},
                    {"no_air", json::array({1, 2})},
                    {"team_staday", nullptr}});
    EXPECT_EQ(s.iWaitSec, 180);
    EXPECT_EQ(s.iFocusSec, 30);
    EXPECT_FALSE(s.bTeEnable);
    EXPECT_TRUE(s.bFBIcon);
    EXPECT_EQ(s.stAdsList, "2,2,1");
    EXPECT_FLOAT_EQ(s.fAcceX, 0.15f);
    EXPECT_EQ(fmt(s.fNoAir, 4), "36, 35, 34, 33");
    EXPECT_EQ(s.iTeStaDay, 10);

    // A malformed number keeps its element and is logged; the good ones apply.
    s.Set_Data(json{{"su_dist1", "250, 2x6.5, 1.2.3, 410"}});
    EXPECT_EQ(fmt(s.fSuDist1, 4), "250, 260, 320, 410");
    EXPECT_EQ(log.count("su_dist1 entry"), 2);

    // A speed pair must have exactly two good entries.
    const char* badPairs[] = {"5, 14, 20", "5", "5, x"};
    for (const char* p : badPairs) {
        s.Set_Data(json{{"run_t1", p}});
        EXPECT_EQ(fmt(s.fRt1Dist, 2), "4, 13.8") << p;
        EXPECT_TRUE(log.has(std::string("run_t1 ") + p + " error")) << p;
    }
}

TEST(Setting, ParseFloat) {
    struct Case {
        const char* in;
        bool ok;
        float v;
    } cases[] = {
        {"13.8", true, 13.8f}, {"-0.45", true, -0.45f},
        {"36", true, 36.0f},   {"0.12345678", true, 0.12345678f},
        {"", false, 0},        {"-", false, 0},
        {"1.2.3", false, 0},   {"0.123456789", false, 0},
        {"1e5", false, 0},     {" 1", false, 0},
    };
    for (const auto& c : cases) {
        float v = -99;
        EXPECT_EQ(zrSetting::Try_ParseFloat(c.in, v), c.ok) << c.in;
        if (c.ok) {
            EXPECT_FLOAT_EQ(v, c.v) << c.in;
        }
    }
}

}  // namespace
