/*
 * Checks the static conversions for display text, grade tables, weight colours and service
 * addresses. Most tests run a table of inputs against exact expected text, with rows placed at the
 * edges where the result changes. Bad input yields a fallback value, and for some functions also
 * an error line, which the fixture collects through the object manager's tap. A profile and
 * settings can be bound with Bind; that binding and the tap are static state, so the fixture
 * clears both after each test.
 */
#include "core/zrConvert.h"

#include <gtest/gtest.h>

#include "core/zrDeploy.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"

namespace {

class ConvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this fixture, so TearDown has to clear the tap before the fixture is
        // destroyed.
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            if (std::string(type) == "ERROR") errors.push_back(s);
        };
    }
    void TearDown() override {
        zrObjectManager::Tap = {};
        zrConvert::Bind(nullptr, nullptr);
    }
    std::vector<std::string> errors;
};

TEST_F(ConvertTest, DisplayUserIds) {
    struct C {
        int32_t id;
        const char* shown;
    };
    // The shown form is the id followed by two digits that depend on it: 12345 becomes 12345 and
    // 41. Ids of zero or below have no shown form.
    const C cases[] = {{12345, "1234541"},      {1, "110"}, {10, "1019"}, {0, ""}, {-5, ""}, {9999, "999963"},
                       {21474836, "2147483615"}};
    for (const auto& c : cases) {
        EXPECT_EQ(zrConvert::Convert_UID(c.id), c.shown) << c.id;
        // Skips the empty results, which Check_UID refuses. For the others, the overload taking
        // text has to agree with the one taking a number.
        if (*c.shown) {
            EXPECT_TRUE(zrConvert::Check_UID(c.shown)) << c.shown;
            EXPECT_EQ(zrConvert::Convert_UID(std::to_string(c.id)), c.shown);
        }
    }
    // Only the exact shown form passes: a changed last digit, a leading zero, a space or a sign is
    // refused. 2147483725 lies above 2147483647, the largest 32-bit signed value, while the
    // accepted 2147483615 lies below it.
    for (const char* bad : {"1234540", "01234541", "1234541 ", " 1234541", "+1234541", "", "abc", "110x",
                            "21474836480", "2147483725", "0"})
        EXPECT_FALSE(zrConvert::Check_UID(bad)) << '"' << bad << '"';
    EXPECT_EQ(zrConvert::Convert_UID(std::string("x1")), "");
    EXPECT_EQ(zrConvert::Convert_UID(std::string("")), "");
}

TEST_F(ConvertTest, CompactNumbers) {
    struct C {
        int64_t v;
        const char* text;
    };
    // Two decimals are kept and trailing zeros dropped, so 1500 gives 1.5K. The unit is chosen
    // before rounding: 999999 is below a million, and 999.999 rounds up to 1000K. Millions are the
    // largest unit, and negative values stay plain.
    const C cases[] = {{999, "999"},       {1000, "1K"},
                       {2000, "2K"},       {1500, "1.5K"},
                       {1234, "1.23K"},    {1000000, "1M"},
                       {1250000, "1.25M"}, {3000000000LL, "3000M"},
                       {-5000, "-5000"},   {0, "0"},
                       {999999, "1000K"},  {1010, "1.01K"},
                       {2500000, "2.5M"},  {123456789, "123.46M"}};
    for (const auto& c : cases) {
        EXPECT_EQ(zrConvert::Get_NumStr(c.v), c.text) << c.v;
        EXPECT_EQ(zrConvert::Get_NumStr(std::to_string(c.v)), c.text) << c.v;
    }
    // Text that is no number comes back unchanged.
    EXPECT_EQ(zrConvert::Get_NumStr(std::string("12a")), "12a");
}

TEST_F(ConvertTest, GradesGrowthAndStart) {
    EXPECT_EQ(zrConvert::Get_LevelName(1), "[00ff00]B-");
    EXPECT_EQ(zrConvert::Get_LevelName(7), "[ffff00]S");
    // Levels outside 1 to 7 give a question mark without an error line, as the check for no errors
    // further down confirms.
    EXPECT_EQ(zrConvert::Get_LevelName(0), "[ffff00]?");
    EXPECT_EQ(zrConvert::Get_LevelName(8), "[ffff00]?");
    const int up[] = {1, 5, 10, 16, 23}, upN[] = {3, 4, 8, 12, 15}, down[] = {26, 33, 50, 68, 85},
              downN[] = {9, 11, 13, 15, 17};
    for (int g = 0; g < 5; ++g) {
        EXPECT_EQ(zrConvert::Get_GrowUp(g), up[g]);
        EXPECT_EQ(zrConvert::Get_GrowUpNum(g), upN[g]);
        EXPECT_EQ(zrConvert::Get_GrowDown(g), down[g]);
        EXPECT_EQ(zrConvert::Get_GrowDownNum(g), downN[g]);
    }
    EXPECT_TRUE(errors.empty());
    // An index outside 0 to 4 falls back to the last entry of its table, on the low side too: -1
    // gives 15, the value for index 4. Each such call logs one line.
    EXPECT_EQ(zrConvert::Get_GrowUp(5), 23);
    EXPECT_EQ(zrConvert::Get_GrowUpNum(-1), 15);
    EXPECT_EQ(zrConvert::Get_GrowDown(9), 85);
    EXPECT_EQ(zrConvert::Get_GrowDownNum(-3), 17);
    EXPECT_EQ(zrConvert::Get_Terrain(1), 1);
    // Map 3 is a valid input whose result is 0. Map 4 also returns 0 but logs an error, which
    // makes it the fifth line.
    EXPECT_EQ(zrConvert::Get_Terrain(3), 0);
    EXPECT_EQ(zrConvert::Get_Terrain(4), 0);
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[0], "Get_GrowUp iGrow=5 error");
    EXPECT_EQ(errors[4], "Get_Terrain iMapNo=4 error");
    EXPECT_FLOAT_EQ(zrConvert::Get_StartSP(200), 0.05f);
    EXPECT_FLOAT_EQ(zrConvert::Get_StartSP(-1), 0.13f);
    EXPECT_FLOAT_EQ(zrConvert::Get_StartSP(100), 0.06f);
    EXPECT_FLOAT_EQ(zrConvert::Get_StartSP(150), 0.06f);
    EXPECT_FLOAT_EQ(zrConvert::Get_StartSP(0), 0.16f);
    EXPECT_EQ(zrConvert::Get_NameLimit(), 16);
}

// The sign and number are weight minus standard, and the colour depends on its size and the
// distance. A difference of 20 is yellow at 1449 but white at 1450, where the threshold rises to
// 25. Likewise 35 drops from orange to yellow at 2200. At 2400, 49 is still orange and 50 is red.
TEST_F(ConvertTest, WeightDifference) {
    struct C {
        int dist, weight, standard;
        const char* text;
    };
    // Default thresholds 20 / 25 / 30 by distance.
    const C cases[] = {
        {1600, 1030, 1000, "[ffff00]+30[-]"},
        {1000, 995, 1000, "[ffffff]-5[-]"},
        {2400, 1050, 1000, "[c00000]+50[-]"},
        {2400, 1049, 1000, "[e26b0a]+49[-]"},
        {1449, 1020, 1000, "[ffff00]+20[-]"},
        {1450, 1020, 1000, "[ffffff]+20[-]"},
        {2199, 965, 1000, "[e26b0a]-35[-]"},
        {2200, 965, 1000, "[ffff00]-35[-]"},
        {1200, 1000, 1000, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zrConvert::Get_WeString(c.dist, c.weight, c.standard), c.text) << c.dist;
    EXPECT_TRUE(errors.empty());
    // A standard of 500 is refused with an error line, unlike an equal weight, which gives the
    // same empty text silently.
    EXPECT_EQ(zrConvert::Get_WeString(1600, 530, 500), "");
    EXPECT_EQ(errors, std::vector<std::string>{"Get_WeString StWeight=500 error"});
    zrSetting s;
    // With the short-distance threshold lowered to 5, a difference of 6 turns yellow; the default
    // of 20 would leave it white.
    s.iWeDist1 = 5;
    zrConvert::Bind(nullptr, &s);
    EXPECT_EQ(zrConvert::Get_WeString(1000, 1006, 1000), "[ffff00]+6[-]");
}

TEST_F(ConvertTest, AddressChoiceForEveryFlagCombination) {
    zrDeploy d;
    // Every address has its own text, so a wrong pick names the entry it came from.
    d.ZR_TRAIL_LOG_URL = "trial-log/", d.ZR_TEST_LOG_URL = "test-log/", d.ZRE_LOG_URL = "r1-log/",
    d.ZR_LOG_URL = "r0-log/";
    d.ZR_TRAIL_NODE_URL = "trial-node/", d.ZR_TEST_NODE_URL = "test-node/", d.ZRE_NODE_URL = "r1-node/",
    d.ZR_NODE_URL = "r0-node/";
    d.ZR_TRAIL_INHERIT_URL = "trial-inh/", d.ZR_TEST_INHERIT_URL = "test-inh/", d.ZRE_INHERIT_URL = "r1-inh/",
    d.ZR_INHERIT_URL = "r0-inh/";
    d.ZRE_TRAIL_DL_URL = "r1-trial-dl/", d.ZR_TRAIL_DL_URL = "r0-trial-dl/", d.ZR_TEST_DL_URL = "test-dl/",
    d.ZRE_IP_DL_URL = "r1-dl/", d.ZR_IP_DL_URL = "r0-dl/";
    using S = zrConvert::Service;
    struct C {
        bool trial, test;
        int region;
        const char *log, *node, *inherit, *dl;
    };
    // Trial wins over test, and test wins over region. Region decides between the live addresses
    // and, for downloads only, between the two trial ones.
    const C cases[] = {
        {true, true, 1, "trial-log/", "trial-node/", "trial-inh/", "r1-trial-dl/"},
        {true, false, 1, "trial-log/", "trial-node/", "trial-inh/", "r1-trial-dl/"},
        {true, true, 0, "trial-log/", "trial-node/", "trial-inh/", "r0-trial-dl/"},
        {true, false, 0, "trial-log/", "trial-node/", "trial-inh/", "r0-trial-dl/"},
        {false, true, 1, "test-log/", "test-node/", "test-inh/", "test-dl/"},
        {false, true, 0, "test-log/", "test-node/", "test-inh/", "test-dl/"},
        {false, false, 1, "r1-log/", "r1-node/", "r1-inh/", "r1-dl/"},
        {false, false, 0, "r0-log/", "r0-node/", "r0-inh/", "r0-dl/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.trial) + std::to_string(c.test) + std::to_string(c.region));
        EXPECT_EQ(zrConvert::Pick_Url(S::LOG, c.trial, c.test, c.region, d), c.log);
        EXPECT_EQ(zrConvert::Pick_Url(S::NODE, c.trial, c.test, c.region, d), c.node);
        EXPECT_EQ(zrConvert::Pick_Url(S::INHERIT, c.trial, c.test, c.region, d), c.inherit);
        EXPECT_EQ(zrConvert::Pick_Url(S::DL, c.trial, c.test, c.region, d), c.dl);
    }
}

TEST_F(ConvertTest, BoundProfileFlagsTakeEffectAtNextCall) {
    auto deploy = zrDeploy::Get();
    zrProfile p;
    // Bind keeps a reference to the profile, so the setters below take effect without binding
    // again.
    zrConvert::Bind(&p, nullptr);
    EXPECT_EQ(zrConvert::Get_LogUrl(), deploy->ZRE_LOG_URL);
    EXPECT_EQ(zrConvert::Get_DLUrl(), deploy->ZRE_IP_DL_URL);
    p.Set_TestServer(true);
    EXPECT_EQ(zrConvert::Get_NodeUrl(), deploy->ZR_TEST_NODE_URL);
    // The test flag is still on here, so this also shows trial taking precedence.
    p.Set_TrialServer(true);
    EXPECT_EQ(zrConvert::Get_InheritUrl(), deploy->ZR_TRAIL_INHERIT_URL);
    EXPECT_EQ(zrConvert::Get_DLUrl(), deploy->ZRE_TRAIL_DL_URL);
}

}  // namespace
