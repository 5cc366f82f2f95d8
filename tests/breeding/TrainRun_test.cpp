// The training run on the interface scene and the virtual clock: the packed items
// and their icons, the frame of each item group, one step per "ani_turn" clip with
// its marker and scene, the progress bar, and the end (by the last step or the
// skip button) that happens once and opens the training result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "breeding/zrFormTrainExec.h"
#include "breeding/zrTrainManager.h"
#include "core/CommonForms.h"
#include "events/zrFormTutorial.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharManager.h"
#include "tests/stable/StableFixture.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using F = zrFormTrainExec;

class TrainRunTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        Train = OM->Get_TrainManager();
        Train->ReLoad();
        Run = static_cast<F*>(GUI->Get_Form(C::ZR_FORM_TRAIN_EXEC));
        H().setFrameMicros(10000);
        ASSERT_NE(Run, nullptr);
        Take();
    }
    // Opens the run with these slots; the record emptied.
    void Start(std::vector<int32_t> slots) {
        slots.resize(F::MAX_TRAIN);
        Run->Set_TrainID(slots.data());
        GUI->Display(C::ZR_FORM_TRAIN_EXEC, true);
    }
    // Frames of game time with the forms' per-frame pass (10 ms frames unless
    // stepUs says otherwise).
    void Frames(int64_t ms, int64_t stepUs = 0) {
        const int64_t stepMs = (stepUs ? stepUs : H().frameMicros()) / 1000;
        for (int64_t t = 0; t < ms; t += stepMs) {
            H().advance(std::min(stepMs, ms - t), stepUs);
            GUI->Update();
        }
    }
    // The longest frames, inside a step's clip or after the end: its length and
    // the next step's start are crossed in 10 ms frames.
    void Coarse(int64_t ms) { Frames(ms, H().maxFrameMicros()); }
    bool Sprite_On(int32_t id) { return Run->Find_Sprite(id)->node()->activeSelf(); }
    std::vector<int32_t> Markers() {
        std::vector<int32_t> on;
        for (int32_t id = 14806; id <= 14814; ++id)
            if (Sprite_On(id)) on.push_back(id);
        return on;
    }
    int Count(const V& events, const std::string& line) {
        return int(std::count(events.begin(), events.end(), line));
    }
    bool Open(int32_t id) { return GUI->Get_Form(id)->Get_Active(); }

    zrTrainManager* Train = nullptr;
    F* Run = nullptr;
};

TEST_F(TrainRunTest, SlotsArePackedWithTheirIconsAndNullIsIgnored) {
    const int32_t slots[F::MAX_TRAIN] = {0, 8001, 0, 8106, 8401};
    Run->Set_TrainID(slots);
    Run->Set_TrainID(nullptr);
    EXPECT_EQ(Run->Get_NumTrain(), 3);
    EXPECT_EQ(std::vector<int32_t>(Run->Get_TrainID(), Run->Get_TrainID() + F::MAX_TRAIN),
              (std::vector<int32_t>{8001, 8106, 8401, 0, 0}));
    const char* icons[] = {"eq_8001", "eq_8106", "eq_8401"};
    for (int k = 0; k < F::MAX_TRAIN; ++k) {
        EXPECT_EQ(Sprite_On(14801 + k), k < 3) << k;
        if (k < 3) {
            EXPECT_EQ(Run->Find_Sprite(14801 + k)->sprite, icons[k]);
        }
    }
}

TEST_F(TrainRunTest, EachGroupShowsItsFrame) {
    struct Case {
        int32_t item;
        const char* atlas;
        const char* sprite;
        int32_t widget;
    } cases[] = {
        {8001, "training_frame_atlas", "frame_01", 14802},
        {8101, "training_frame_atlas", "frame_02", 14803},
        {8203, "training_frame02_atlas", "frame_04", 14805},
        {8304, "training_frame02_atlas", "frame_03", 14804},
        {8401, "training_frame_atlas", "frame_01", 14806},
        {8501, "training_frame_atlas", "frame_02", 14806},
        {8601, "training_frame02_atlas", "frame_04", 14806},
        {8701, "training_frame02_atlas", "frame_03", 14806},
    };
    plat::UiSprite* frame = Run->Find_Sprite(14821);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(F::Get_Frame(c.item / 100).widget, c.widget);
        Start({c.item});
        EXPECT_EQ(frame->atlas, c.atlas);
        EXPECT_EQ(frame->sprite, c.sprite);
        for (int32_t w = 14802; w <= 14806; ++w)
            EXPECT_EQ(Run->Find_Widget(w)->node()->activeSelf(), w == c.widget) << w;
        EXPECT_EQ(Train->Get_Pose(), c.item < 8400 ? "horse_run" : "horse_eat");
        GUI->Display(C::ZR_FORM_TRAIN_EXEC, false);
    }
    EXPECT_EQ(F::Get_Frame(88).widget, 0);
}

TEST_F(TrainRunTest, ThreeItemsStepOneAfterAnotherAndEndOnce) {
    Start({8001, 0, 8106, 0, 8401});
    Take();
    struct Step {
        int32_t marker;
        const char* pose;
    } steps[] = {{14806, "horse_run"}, {14808, "horse_walk"}, {14810, "horse_eat"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.marker);
        EXPECT_EQ(Markers(), std::vector<int32_t>{s.marker});
        EXPECT_EQ(Train->Get_Pose(), s.pose);
        Coarse(1000);
        EXPECT_TRUE(Open(C::ZR_FORM_TRAIN_EXEC));
        EXPECT_FALSE(Open(C::ZR_FORM_TRAIN_RESULT));
        // About half of the 2050 ms the bar assumes.
        EXPECT_NEAR(Run->Find_Slider(14800)->getValue(), 0.49f, 0.01f);
        Coarse(900);
        // The step lasts as long as the clip: until the next marker or the end.
        int64_t ms = 1900;
        for (; ms < 4000 && !Run->Get_End() && Markers() == std::vector<int32_t>{s.marker}; ms += 10)
            Frames(10);
        EXPECT_NEAR(double(ms), 2050, 20);
    }
    Frames(500);  // the forms' tweens in 10 ms frames
    const V events = Take();
    EXPECT_EQ(Count(events, "rf 21/0"), 1);
    EXPECT_TRUE(Run->Get_End());
    EXPECT_FALSE(Open(C::ZR_FORM_TRAIN_EXEC));
    EXPECT_TRUE(Open(C::ZR_FORM_TRAIN_RESULT));
    EXPECT_EQ(Train->Get_Pose(), "horse_eat");  // the last scene stays until the result closes
    plat::Node* h1 = Train->Get_Horse1();
    EXPECT_EQ(zrObjectManager::FindEx("horse_high", h1->handle())
                  ->getComponent<plat::Animator>()
                  ->currentStateName(0),
              "Base Layer.horse_wait");
    Coarse(3000);
    EXPECT_EQ(Count(Take(), "rf 21/0"), 0);
}

TEST_F(TrainRunTest, PercentStopsAtOneHundredWhenAStepOutlastsTheBar) {
    Run->Find_Sprite(14821)->node()->getComponent<plat::UiClipPlayer>()->Clips[0].length = 3;
    Start({8001});
    Frames(1000);
    EXPECT_EQ(Run->Find_Label(14801)->getText(), "48%");  // 1000 of 2050 ms
    Frames(1500);
    EXPECT_EQ(Run->Find_Label(14801)->getText(), "100%");
    EXPECT_FLOAT_EQ(Run->Find_Slider(14800)->getValue(), 1);
    EXPECT_FALSE(Run->Get_End());
}

TEST_F(TrainRunTest, SkipMidStepEndsAtOnceAndStillOpensTheResult) {
    Start({8001, 8002, 8003});
    Frames(1000);
    Take();
    bool bSound = true;
    EXPECT_TRUE(Run->On_ButtonClick(nullptr, 14800, bSound));
    EXPECT_FALSE(bSound);
    EXPECT_TRUE(Run->On_ButtonClick(nullptr, 14800, bSound));  // a second press does nothing more
    const V events = Take();
    EXPECT_EQ(Count(events, "sound 1"), 2);
    EXPECT_EQ(Count(events, "rf 21/0"), 1);
    Frames(5000);
    EXPECT_EQ(Count(Take(), "rf 21/0"), 0);
    EXPECT_EQ(Run->Get_Index(), 1);  // no later step started
    EXPECT_FALSE(Open(C::ZR_FORM_TRAIN_EXEC));
    EXPECT_TRUE(Open(C::ZR_FORM_TRAIN_RESULT));
}

TEST_F(TrainRunTest, UnderTheTutorialTheSkipIsOffAndTheEndMovesTheTutorialOnFirst) {
    auto* tu = static_cast<zrFormTutorial*>(GUI->Get_Form(C::ZR_FORM_TUTORIAL));
    ASSERT_NE(tu, nullptr);
    for (bool tutorial : {false, true}) {
        OM->Get_TutorialManager()->Set_Tutorial(tutorial);
        GUI->Display(C::ZR_FORM_TRAIN_RESULT, false);
        auto* cd = OM->Get_CharManager()->Get_PData();
        const int32_t before = cd->iTuState;
        Start({8001});
        EXPECT_EQ(Run->Find_Button(14800)->clickable, !tutorial) << tutorial;
        Frames(3000);
        EXPECT_TRUE(Run->Get_End()) << tutorial;
        EXPECT_EQ(cd->iTuState - before, tutorial ? 1 : 0) << tutorial;
        EXPECT_FALSE(Open(C::ZR_FORM_TRAIN_EXEC)) << tutorial;
        EXPECT_TRUE(Open(C::ZR_FORM_TRAIN_RESULT)) << tutorial;
    }
    OM->Get_TutorialManager()->Set_Tutorial(false);
}

TEST_F(TrainRunTest, AnEmptyRunEndsOnItsFirstFrame) {
    Start({});
    Frames(400);
    EXPECT_TRUE(Run->Get_End());
    EXPECT_EQ(Count(Take(), "rf 21/0"), 1);
    EXPECT_TRUE(Open(C::ZR_FORM_TRAIN_RESULT));
}

}  // namespace
