// The level-up notice's self-closing and the frame counter's lines.
#include <gtest/gtest.h>

#include "core/CommonForms.h"
#include "platform/ui/UiLabel.h"
#include "tests/ui/ScreensAdFixture.h"
#include "ui/zrFormFPS.h"
#include "ui/zrFormLevelUp.h"

namespace {

using zr::test::ScreensAdFixture;

TEST_F(ScreensAdFixture, LevelUpClosesOnTheFirstFrameAfterThreeSeconds) {
    auto* f = Form<zrFormLevelUp>(Common::ZR_FORM_LEVEL_UP);
    // 10 ms frames across the moment it closes; up to 10 ms before it, frames at the
    // engine's cap (the count reads the tick count each frame).
    H().setFrameMicros(10000);
    const int64_t coarse = H().maxFrameMicros();
    H().advance(10000 - OM->Get_TickCount(), coarse);
    const int64_t opened = OM->Get_TickCount();
    GUI->Display(Common::ZR_FORM_LEVEL_UP, true);
    EXPECT_EQ(f->Get_Tick(), opened);
    // Still open at exactly 3000 ms, closing once past it.
    H().advance(2990, coarse);
    EXPECT_EQ(f->Get_Tick(), opened);
    H().advance(10);
    EXPECT_EQ(OM->Get_TickCount(), opened + 3000);
    EXPECT_TRUE(f->Get_Active());
    EXPECT_EQ(f->Get_Tick(), opened);
    H().frame();
    EXPECT_EQ(f->Get_Tick(), 0);
    H().advance(300);
    EXPECT_FALSE(f->Get_Active());
}

TEST_F(ScreensAdFixture, LevelUpCountIsSuspendedOutsideTheInterfaceAndKeptWhenClosedElsewhere) {
    auto* f = Form<zrFormLevelUp>(Common::ZR_FORM_LEVEL_UP);
    GUI->Display(Common::ZR_FORM_LEVEL_UP, true);
    const int64_t opened = f->Get_Tick();
    OM->Set_Mode(3);
    H().advance(4000);
    EXPECT_EQ(f->Get_Tick(), opened);
    EXPECT_TRUE(f->Get_Active());
    OM->Set_Mode(2);
    GUI->Display(Common::ZR_FORM_LEVEL_UP, false);  // closed by other means
    H().advance(300);
    EXPECT_EQ(f->Get_Tick(), opened);
    GUI->Display(Common::ZR_FORM_LEVEL_UP, true);  // reopening restarts the count
    EXPECT_EQ(f->Get_Tick(), OM->Get_TickCount());
    H().advance(2000);
    EXPECT_TRUE(f->Get_Active());
}

TEST_F(ScreensAdFixture, FpsLinesShowCounterLevelAndMessage) {
    OM->Set_Debug(true);
    GUI->Set_FPS(true);
    auto* f = Form<zrFormFPS>(Common::ZR_FORM_FPS);
    auto text = [&](const char* n) { return Node_Of(n)->getComponent<plat::UiLabel>()->getText(); };
    struct Case {
        int32_t iLevel;
        const char* lod;
    };
    f->CounterSource = [] { return zrFormFPS::Counter{"30.0 fps", ""}; };
    for (const auto& c : {Case{-1, ""}, Case{2, "LOD = 2"}, Case{0, "LOD = 0"}}) {
        f->Set_LodLevel(c.iLevel);
        f->Set_Msg("note " + std::to_string(c.iLevel));
        f->Update();
        EXPECT_EQ(text("LA_21103"), c.lod);
        EXPECT_EQ(text("LA_21104"), "note " + std::to_string(c.iLevel));
        EXPECT_EQ(text("LA_21101"), "30.0 fps");
        EXPECT_EQ(text("LA_21102"), "");  // no memory text: left alone
    }
    f->ReLoad();
    EXPECT_EQ(f->Get_LodLevel(), -1);
    EXPECT_TRUE(f->Get_FormNode()->activeSelf());

    // Without a counter nothing is written.
    f->CounterSource = [] { return std::optional<zrFormFPS::Counter>(); };
    f->Set_LodLevel(4);
    f->Update();
    EXPECT_EQ(text("LA_21103"), "LOD = 0");

    // The form's own counter: frames over each second of the tick count.
    f->CounterSource = nullptr;
    H().setFrameMicros(50000);
    H().advance(1100);
    EXPECT_EQ(text("LA_21101"), "FPS = 20");
}

}  // namespace
