// Race messages that arrive after the race scene was left stop at the race
// list manager; in the race mode they pass on.
#include "competitions/zrSMatchManager.h"

#include <gtest/gtest.h>

#include "core/zrObjectManager.h"
#include "tests/core/MainBootFixture.h"

namespace {

class SMatchLateRace : public zr::test::MainBootFixture {};

TEST_F(SMatchLateRace, RaceMessagesOutsideTheRaceModeAreSwallowed) {
    ASSERT_NO_FATAL_FAILURE(Boot_Main());
    auto* sm = om->Get_SMatchManager();
    const std::string text = "{}";
    for (int mode : {0, 2, 3, 99}) {
        om->Set_Mode(mode);
        for (uint16_t t : {901, 902, 903, 909, 1002, 1017, 1018, 1019, 1020, 1023})
            EXPECT_EQ(sm->On_RecvMsg(t, 0, 0, &text), mode != 3) << t << " mode " << mode;
        for (uint16_t t : {900, 904, 999, 1012, 1021})
            EXPECT_FALSE(sm->On_RecvMsg(t, 0, 0, &text)) << t << " mode " << mode;
    }
}

}  // namespace
