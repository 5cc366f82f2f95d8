// The shared age text and server line breaks.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "stable/zrStallText.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

// Loads the messages first, since the expected texts and the ones under test are both filled from
// them.
class StallTextTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
    }
};

TEST_F(StallTextTest, AgeTextStepsAtTheMinuteHourAndDay) {
    const int64_t now = 1'800'000'000;
    auto msg = [](int n, int64_t v) { return zrStallText::Fill(zrFormSteps::Message(n), {v}); };
    // Whole units count and the rest is dropped: 3599 s give 59 minutes, 86399 s give 23 hours and
    // 864005 s give 10 days. A stamp five seconds ahead of the clock reads like one of the last
    // minute.
    const struct {
        int64_t ago;
        std::string want;
    } cases[] = {
        {-5, zrFormSteps::Message(143)},
        {0, zrFormSteps::Message(143)},
        {59, zrFormSteps::Message(143)},
        {60, msg(144, 1)},
        {3599, msg(144, 59)},
        {3600, msg(145, 1)},
        {86399, msg(145, 23)},
        {86400, msg(146, 1)},
        {10 * 86400 + 5, msg(146, 10)},
    };
    for (const auto& c : cases) EXPECT_EQ(zrStallText::Age_Text(now - c.ago, now), c.want) << c.ago;
    EXPECT_EQ(msg(144, 2), "2 minutes ago");
}

// Stamps at the ends of 64 bits, on either side of the clock: the distance is held at
// the ends instead of overflowing, so a stamp far behind reads as the most days.
TEST_F(StallTextTest, AgeTextOfAnExtremeStampIsClamped) {
    constexpr int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
    // The greatest distance, 9223372036854775807 s, makes 106751991167300 whole days. From lo to 0
    // the true distance is one second more than fits, so even that row depends on the clamp.
    const std::string most = zrStallText::Fill(zrFormSteps::Message(146), {hi / 86400});
    const struct {
        int64_t stamp, now;
        std::string want;
    } cases[] = {
        {lo, 1'800'000'000, most},
        {lo, 0, most},
        {lo + 1, hi, most},
        {-1'800'000'000, hi, most},
        {hi, -1'800'000'000, zrFormSteps::Message(143)},
        {hi, lo, zrFormSteps::Message(143)},
        {0, lo, zrFormSteps::Message(143)},
        {lo, lo, zrFormSteps::Message(143)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zrStallText::Age_Text(c.stamp, c.now), c.want) << c.stamp << " " << c.now;
}

TEST_F(StallTextTest, AgeTextReadsTheDeviceClock) {
    Set_Clock(1'800'000'000);
    // Without a second argument the present comes from the clock set above; 7200 s make 2 hours.
    EXPECT_EQ(zrStallText::Age_Text(1'800'000'000 - 7200), zrStallText::Fill(zrFormSteps::Message(145), {2}));
}

TEST(StallText, LineBreaksTurnEachBackslashNPair) {
    EXPECT_EQ(zrStallText::Line_Breaks("a\\nb\\n\\nc"), "a\nb\n\nc");
    // Two backslashes and an n: the first is kept and the second pairs with the n. A backslash at
    // the very end has no partner and stays.
    EXPECT_EQ(zrStallText::Line_Breaks("\\\\n"), "\\\n");
    EXPECT_EQ(zrStallText::Line_Breaks("no breaks \\"), "no breaks \\");
    EXPECT_EQ(zrStallText::Line_Breaks(""), "");
}

}  // namespace
