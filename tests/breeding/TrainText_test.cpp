// How training effects are shown: scaled by the settings in single precision,
// fatigue as the rested share, the gain and loss texts rounded half away from zero.
#include <gtest/gtest.h>

#include <string>

#include "breeding/zrTrainText.h"
#include "core/zrSetting.h"
#include "tests/ui/FormFixture.h"

namespace {

using Ef = zrTrainText::Effect;

// Runs raw training values through zrTrainText::Shown and Text and compares the coloured strings,
// with a fresh zrSetting for each case. The second test covers the path where Shown returns
// nothing and an error line is logged, which the fixture collects in Errors.
class TrainTextTest : public zr::test::FormFixture {};

TEST_F(TrainTextTest, DisplayRule) {
    // Speed 10 at 95 percent shows +9.5. Fatigue turns its sign, so 50 shows as a loss. Weight
    // ignores the percentages, and -0.04 keeps its minus and loss colour though it rounds to 0.
    const struct {
        Ef e;
        float value;
        int tp;
        const char* text;
    } cases[] = {
        {Ef::Speed, 10, 95, "[ffff00]+9.5[-]"},    {Ef::Power, -4, 100, "[00ffff]-4[-]"},
        {Ef::Fatigue, 50, 0, "[00ffff]-5[-]"},     {Ef::Fatigue, -120, 0, "[ffff00]+12[-]"},
        {Ef::Weight, 0.25f, 0, "[ffff00]+0.3[-]"}, {Ef::Weight, -0.35f, 0, "[00ffff]-0.4[-]"},
        {Ef::Weight, 2.5f, 0, "[ffff00]+2.5[-]"},  {Ef::Mud, 3, 50, "[ffff00]+1.5[-]"},
        {Ef::Grass, 9.99f, 100, "[ffff00]+10[-]"}, {Ef::Temper, 0, 95, "[ffff00]+0[-]"},
        {Ef::Energy, 7, 0, "[ffff00]+0[-]"},       {Ef::Weight, -0.04f, 0, "[00ffff]-0[-]"},
    };
    for (const auto& c : cases) {
        zrSetting st;
        // One percentage goes into all six settings, so a row need not say which one its effect
        // reads.
        st.iTPSpeed = st.iTPEnergy = st.iTPPower = st.iTPTemper = st.iTPGrass = st.iTPMud = c.tp;
        const auto shown = zrTrainText::Shown(c.e, c.value, &st);
        ASSERT_TRUE(shown) << c.value;
        EXPECT_EQ(zrTrainText::Text(*shown), c.text) << c.value;
    }
    EXPECT_EQ(zrTrainText::Number(2.45f), "2.5");
    EXPECT_EQ(zrTrainText::Number(-2.5f), "-2.5");
    EXPECT_EQ(zrTrainText::Number(99.96f), "100");
    EXPECT_TRUE(zrTrainText::Is_Zero(0.04f));
    EXPECT_FALSE(zrTrainText::Is_Zero(0.05f));
    EXPECT_EQ(*zrTrainText::Shown(Ef::Speed, 10, nullptr), 10 * 0.95f) << "defaults without settings";
}

TEST_F(TrainTextTest, NoFatigueWithoutARestSpan) {
    for (int ap : {0, -10}) {
        zrSetting st;
        st.iApMax = ap;
        // Emptied on each pass so that the count of one belongs to this span alone.
        Errors.clear();
        EXPECT_FALSE(zrTrainText::Shown(Ef::Fatigue, 50, &st));
        EXPECT_EQ(Errors.size(), 1u);
        EXPECT_TRUE(zrTrainText::Shown(Ef::Weight, 1, &st)) << "other effects still show";
    }
}

}  // namespace
