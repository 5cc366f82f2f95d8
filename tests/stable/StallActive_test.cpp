// The race-horse page on the interface scene: the button matrix, fatigue, the
// swipes between horses with their two slides, the action lock, the training
// result, and the stable tips on the virtual clock with scripted draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormStallActive.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/HorseFixture.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using zr::test::Horse;
using F = zrFormStallActive;

// Get_Fatigue turns the seconds left, r, and the full span, M, into a time, a percentage and a
// gauge. With 500 of 1000 left the time is 8 min 20 s and the gauge 0.5. More than the span counts
// as the span, so 5000 reads 16:40. One second left gives 0.999, cut to 99% and not rounded up.
// The check for r at or below 0 comes before the one for M, so -5 over 0 is fully rested, while
// 300 over 0 is 0% with no time.
TEST(StallFatigue, RestLeftOverTheSpan) {
    const struct {
        int64_t r;
        int32_t M;
        const char *time, *percent;
        float gauge;
    } cases[] = {
        {1000, 1000, "16:40", "0%", 0},
        {5000, 1000, "16:40", "0%", 0},
        {500, 1000, "08:20", "50%", 0.5f},
        {1, 1000, "00:01", "99%", 0.999f},
        {0, 1000, "", "100%", 1},
        {-40, 1000, "", "100%", 1},
        {300, 0, "", "0%", 0},
        {-5, 0, "", "100%", 1},
        {300, -10, "", "0%", 0},
    };
    for (auto& c : cases) {
        const F::Fatigue f = F::Get_Fatigue(c.r, c.M);
        EXPECT_EQ(f.stTime, c.time) << c.r << "/" << c.M;
        EXPECT_EQ(f.stPercent, c.percent) << c.r << "/" << c.M;
        EXPECT_FLOAT_EQ(f.fGauge, c.gauge) << c.r << "/" << c.M;
    }
}

// Leaves the page closed and the list to the test: Race fills it, Select picks a horse and Show
// opens the page, in that order, since the opening draws the selected horse.
class StallActiveTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_Profile()->Set_Sort(0);
        OM->Get_RHorseManager()->ReLoad();
        Page = static_cast<F*>(GUI->Get_Form(C::ZR_FORM_STALL_ACTIVE));
        ASSERT_NE(Page, nullptr);
    }
    zrHorseData* Data(int id) { return OM->Get_RHorseManager()->Get_HorseByID(id)->Get_HorseData(); }
    void Select(int id) { OM->Get_RHorseManager()->Set_SelID(id); }
    // Shown and Enabled are separate states: a visible button may still refuse clicks, as the
    // training button does while the horse is busy.
    bool Shown(int32_t id) { return Page->Find_Button(id)->node()->activeSelf(); }
    bool Enabled(int32_t id) { return Page->Find_Button(id)->clickable; }
    std::string Label(int32_t id) { return Page->Find_Label(id)->getText(); }
    // One second of frames, then the forms' update. The tips and the fatigue read the
    // device second there and no tween is checked: frames at the engine's cap.
    void Second() {
        H().advance(1000, H().maxFrameMicros());
        GUI->Update();
    }
    F* Page = nullptr;
};

TEST_F(StallActiveTest, ButtonMatrix) {
    // A busy horse keeps the training button, greyed, even if trained. An idle trained one gets
    // the sign-up button instead, plus the ticket button when at least one ticket is left.
    // Tutorial and debug suppress that swap. Gelding is open to sex 0 alone, busy or not, and
    // retiring is closed to a busy horse and to a gelding.
    const struct {
        const char* name;
        bool busy;
        int train, sex;
        bool tutorial, debug;
        int tickets;
        // expected: training shown, sign-up shown, ticket shown, training/equip/delete enabled,
        // retire enabled, geld enabled
        bool bTrain, bSign, bTicket, bWork, bRetire, bGeld;
    } cases[] = {
        {"busy", true, 1, 0, false, false, 1, true, false, false, false, false, true},
        {"idle untrained", false, 0, 0, false, false, 1, true, false, false, true, true, true},
        {"idle trained, ticket", false, 1, 0, false, false, 1, false, true, true, true, true, true},
        {"idle trained, no ticket", false, 1, 1, false, false, 0, false, true, false, true, true, false},
        {"gelding", false, 0, 2, false, false, 0, true, false, false, true, false, false},
        {"tutorial keeps the buttons", false, 1, 0, true, false, 1, true, false, false, true, true, true},
        {"training debug keeps them", false, 1, 0, false, true, 1, true, false, false, true, true, true},
    };
    for (auto& c : cases) {
        // Work that began now makes the horse busy; 400 s ago is past the 300 s that a race takes
        // on the stable page, so the horse is idle.
        Race({Horse(1, 36, 50, 1000, c.busy ? Now() : Now() - 400, c.train, c.sex)});
        Select(1);
        OM->Get_TutorialManager()->Set_Tutorial(c.tutorial);
        OM->Get_Setting()->bTPDebug = c.debug;
        OM->Get_CharManager()->Get_PData()->iSpTrain = c.tickets;
        // Every case starts from the scene's layout: training shown, sign-up hidden.
        Page->Set_Active("button", 8101, true);
        // The tutorial and debug rows expect this layout to survive the opening, so what an
        // earlier row did to the two buttons must not carry over.
        Page->Set_Active("button", 8109, false);
        Show(C::ZR_FORM_STALL_ACTIVE, true);
        EXPECT_EQ(Shown(8101), c.bTrain) << c.name;
        EXPECT_EQ(Shown(8109), c.bSign) << c.name;
        EXPECT_EQ(Shown(8110), c.bTicket) << c.name;
        for (int32_t id : {8101, 8102, 8106}) EXPECT_EQ(Enabled(id), c.bWork) << c.name << " " << id;
        EXPECT_EQ(Enabled(8105), c.bRetire) << c.name;
        EXPECT_EQ(Enabled(8107), c.bGeld) << c.name;
        // The count is compared just where the ticket button shows, because the page need not keep
        // the label current while it is hidden.
        if (c.bTicket) {
            EXPECT_EQ(Label(8100), std::to_string(c.tickets)) << c.name;
        }
        // Closing the page makes the next Show a real opening, which is when the buttons are
        // worked out again.
        Show(C::ZR_FORM_STALL_ACTIVE, false);
    }
    OM->Get_TutorialManager()->Set_Tutorial(false);
}

TEST_F(StallActiveTest, FatigueOnThePageFollowsTheServerClock) {
    plat::Json j = Horse(1);
    Race({j});
    Select(1);
    // Fatigue is stored as the server second at which the horse is rested, so 500 s ahead of now
    // means 500 s left, half of a 1000 s span.
    Data(1)->iFatigue = Now() + 500;
    Show(C::ZR_FORM_STALL_ACTIVE, true);
    EXPECT_EQ(Label(8115), "08:20");
    EXPECT_EQ(Label(8116), "50%");
    // A span of 0 with time still left is the "300 over 0" row of the fatigue table. The page
    // picks it up on its next one-second update, without being reopened.
    OM->Get_Setting()->iApMax = 0;
    Second();
    EXPECT_EQ(Label(8115), "");
    EXPECT_EQ(Label(8116), "0%");
}

TEST_F(StallActiveTest, TrainingResultSwapsTrainingAndSignUpAndAButtonWithinTheLockDoesNothing) {
    Race({Horse(1, 36, 50, 1000, 0, 0)});
    Select(1);
    Show(C::ZR_FORM_STALL_ACTIVE, true);
    ASSERT_TRUE(Shown(8101));
    GUI->On_Action(C::ZRA_RF_TRAIN_RESULT, 1, nullptr);
    EXPECT_FALSE(Shown(8101));
    EXPECT_TRUE(Shown(8109));

    // Lets the lock of the opening pass first, or the next line could not take the lock for
    // itself.
    H().advance(1000);
    bool bSound = false;
    ASSERT_TRUE(GUI->Check_SkipTick(400));  // another accepted action
    H().advance(200);
    // 200 ms into a 400 ms lock. The call still returns true, because the id is the page's own;
    // that nothing happened shows in bSound staying false and the page staying open.
    EXPECT_TRUE(Page->On_ButtonClick(nullptr, 8100, bSound));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_STALL_ACTIVE));
    EXPECT_FALSE(bSound);
    // By now 800 ms have passed since the lock was taken, so the same press goes through and leads
    // back to the stable page.
    H().advance(300);
    Take();
    EXPECT_TRUE(Page->On_ButtonClick(nullptr, 8100, bSound));
    H().advance(300);
    EXPECT_TRUE(bSound);
    EXPECT_EQ(Take(), (V{"sound 1", "rf 75/0"}));
    EXPECT_FALSE(Open(C::ZR_FORM_STALL_ACTIVE));
    EXPECT_TRUE(Open(C::ZR_FORM_STALL_MENU));
    // 8111 is a label's id and not a button's, so here the return value is false: it tells whether
    // the id is known, not whether something was done.
    EXPECT_FALSE(Page->On_ButtonClick(nullptr, 8111, bSound));
}

class StallSwipeTest : public StallActiveTest {
protected:
    void SetUp() override {
        StallActiveTest::SetUp();
        // Sort 0 puts younger horses first, so the page order is 1, 2, 3 and the selected horse 2
        // has a neighbour on either side.
        Race({Horse(1, 30), Horse(2, 40), Horse(3, 50)});
        Select(2);
        Show(C::ZR_FORM_STALL_ACTIVE, true);
        H().advance(1000);  // past the lock of the opening
        Take();
    }
    // A swipe from x0 to x1 at height y (from the top); whether the press was taken.
    bool Swipe(float x0, float x1, float y = 300) {
        // The release is sent even when the press was not taken, as a real pointer would do, so
        // the page must ignore a release that has no press before it.
        const bool taken = Page->On_MouseDown(x0, y);
        Page->On_MouseUp(x1, y);
        return taken;
    }
    bool Blank() { return GUI->Get_Form(F::BLANK_FORM)->Get_Active(); }
};

TEST_F(StallSwipeTest, OutsideTheBandOrUnderAnOverlayNoSwipeStarts) {
    // The device is 1280 x 720: s = 1.6, band 144 .. 1088.
    EXPECT_FALSE(Swipe(400, 300, 140));
    // Two pixels below the band's lower edge, as 140 above is four short of its upper one. Divided
    // by s, the band runs from 90 to 680.
    EXPECT_FALSE(Swipe(400, 300, 1090));
    Show(3500, true);
    EXPECT_FALSE(Swipe(400, 300));
    Show(3500, false);
    // Time for the form to close and the lock to run out, so that the next swipe is judged by its
    // length alone.
    H().advance(500);
    EXPECT_TRUE(Swipe(400, 390));  // under 20 px: nothing at all
    EXPECT_EQ(OM->Get_RHorseManager()->Get_SelID(), 2);
}

TEST_F(StallSwipeTest, ASwipeOfTwentyToFiftyPixelsTakesTheLockOnly) {
    // Moves the device clock well past the opening, so that a restarted tip delay has a visibly
    // later second than the one read next.
    H().advance(10000);
    const int32_t before = Page->Get_TipSec();
    // A 30 px move is too short to change the horse but long enough to count as an action: it
    // restarts the tip delay and takes the lock, which is why the last check is refused.
    EXPECT_TRUE(Swipe(400, 370));
    EXPECT_EQ(OM->Get_RHorseManager()->Get_SelID(), 2);
    EXPECT_FALSE(Page->Get_Sliding());
    EXPECT_GT(Page->Get_TipSec(), before);
    EXPECT_FALSE(GUI->Check_SkipTick(400));  // the lock is taken
}

TEST_F(StallSwipeTest, TheFirstHorseTowardsTheStartStays) {
    Select(1);
    // A move to the right asks for the previous horse. Horse 1 has none, so the press is taken but
    // neither a slide nor the cover begins.
    EXPECT_TRUE(Swipe(300, 400));
    EXPECT_EQ(OM->Get_RHorseManager()->Get_SelID(), 1);
    EXPECT_FALSE(Page->Get_Sliding());
    EXPECT_FALSE(Blank());
}

TEST_F(StallSwipeTest, AMiddleHorseChangesAfterTwoSlidesUnderTheCover) {
    ASSERT_NE(Page->Get_Horse1(), nullptr);
    EXPECT_TRUE(Swipe(400, 300));  // leftwards: the next horse
    // The selection moves at once, while the page keeps drawing horse 2 until it has slid out.
    // Between the two, the manager and the labels disagree on purpose.
    EXPECT_EQ(OM->Get_RHorseManager()->Get_SelID(), 3);
    EXPECT_TRUE(Page->Get_Sliding());
    H().advance(100);
    EXPECT_TRUE(Blank());
    EXPECT_EQ(Label(8101), "H2");  // still the old horse while it leaves
    // At 400 ms the first slide is over, the labels have changed to horse 3 and the second slide
    // brings it in. The cover stays up until that ends, so no press can land between the slides.
    H().advance(300);
    EXPECT_EQ(Label(8101), "H3");
    EXPECT_EQ(Take(), V{"sound 9"});
    EXPECT_TRUE(Blank());
    H().advance(600);
    EXPECT_FALSE(Blank());
    EXPECT_FALSE(Page->Get_Sliding());
    // The horse must come to rest at exactly 0, or a further swipe would start from a shifted
    // picture.
    EXPECT_FLOAT_EQ(Page->Get_Horse1()->localPosition().x, 0);
}

class StallTipsTest : public StallActiveTest {
protected:
    void SetUp() override {
        StallActiveTest::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
        ASSERT_TRUE(OM->Get_MessageManager()->Get_Loaded());
        // Tips are drawn at random. Tests queue the draws that matter with Script, and the fixed
        // seed makes the unscripted ones the same on every run.
        plat::Engine::current()->random().seed(1);
    }
    void Open_With(plat::Json j) {
        Race({j});
        Select(j["id"].get<int>());
        Show(C::ZR_FORM_STALL_ACTIVE, true);
    }
    // Runs seconds until a tip shows (at most n); the device seconds waited.
    int Until_Tip(int n) {
        // Steps one second at a time and stops on the second in which the tip appears, so
        // Get_TipDisp, the start second of the tip, is still current for the caller. It gives -1
        // when n seconds pass without one.
        for (int s = 1; s <= n; ++s) {
            Second();
            if (Page->Get_TipDisp() != 0) return s;
        }
        return -1;
    }
    std::string Tip() { return Label(8131); }
    // A horse with nothing to remark on: weight equal to its standard weight, training at 90
    // throughout and an age of 60 months. A test then spoils one value and knows which tip that
    // must cause.
    static plat::Json Plain(int id) {
        plat::Json j = Horse(id, 60);
        j["weight"] = 470;
        j["st_weight"] = 470;
        for (const char* k : {"tr_grass", "tr_mud", "tr_speed", "tr_power", "tr_energy", "tr_temper"})
            j[k] = 90;
        return j;
    }
};

TEST_F(StallTipsTest, ScheduleShowHideAndPerHorseGap) {
    Open_With(Plain(1));
    const int32_t t0 = Page->Get_TipSec();
    plat::Engine::current()->random().Script(
        {0, 60, 0, 0});  // no weight check; training check finds nothing; style tip
    EXPECT_GT(Until_Tip(10), 0);
    // The first tip comes three seconds after the opening and stays while the clock is at most
    // four seconds past its start. So it shows from t0 + 3 to t0 + 7 and is gone at t0 + 8.
    EXPECT_EQ(Page->Get_TipDisp(), t0 + 3);
    EXPECT_EQ(Tip(), zrFormSteps::Message(1141));
    // Guards the line above: if the messages were missing, both sides would be empty and still
    // equal.
    EXPECT_FALSE(Tip().empty());
    Second(), Second(), Second(), Second();  // t0 + 7: still shown at start + 4
    EXPECT_NE(Page->Get_TipDisp(), 0);
    Second();  // t0 + 8 > start + 4
    EXPECT_EQ(Page->Get_TipDisp(), 0);
    // The same horse: nothing before 30 s after the last tip.
    plat::Engine::current()->random().Script({0, 60, 0, 0});
    // The gap counts from the start of the last tip and not from its end: t0 + 3 + 30 is 25 s
    // after the tip went away, well within the 40 allowed.
    EXPECT_GT(Until_Tip(40), 0);
    EXPECT_EQ(Page->Get_TipDisp(), t0 + 3 + 30);
}

TEST_F(StallTipsTest, AnOverlayRestartsTheDelay) {
    Open_With(Plain(1));
    // Two of the three seconds have run when the form opens, so a delay that merely paused would
    // end one second after closing. The full three seconds expected below prove a restart.
    Second(), Second();
    Show(3500, true);
    for (int i = 0; i < 5; ++i) Second();
    EXPECT_EQ(Page->Get_TipDisp(), 0);
    Show(3500, false);
    const int32_t closed = Page->Get_TipSec();
    plat::Engine::current()->random().Script({0, 60, 0, 0});
    EXPECT_GT(Until_Tip(10), 0);
    EXPECT_EQ(Page->Get_TipDisp(), closed + 3);
}

TEST_F(StallTipsTest, WhichTip) {
    // The first draw decides on the weight check: 50 runs it and 0 skips it. The second picks the
    // next subject: 0 fatigue, 20 age, 50 training. A check that finds nothing falls through to
    // later draws, so +12 kg, with 50, 0, 0, ends at style tip 1141. In the two general rows the
    // last draw, 79 or 55, picks the tip by its range.
    const struct {
        const char* name;
        int dWeight, dmin, fatigueIn, age;
        float grass, rest;
        std::vector<int> draws;
        int tip;
    } cases[] = {
        {"+12 at 1200 m: no weight tip", 12, 1200, 0, 60, 90, 90, {50, 0, 0}, 1141},
        {"+32 gives 1105", 32, 1200, 0, 60, 90, 90, {50}, 1105},
        {"+45 gives 1107", 45, 1200, 0, 60, 90, 90, {50}, 1107},
        {"-32 gives 1101", -32, 1200, 0, 60, 90, 90, {50}, 1101},
        {"-45 gives 1103", -45, 1200, 0, 60, 90, 90, {50}, 1103},
        {"rested horse: no fatigue tip", 0, 1200, 0, 60, 90, 90, {0, 0, 0}, 1141},
        {"far from rest gives 1109", 0, 1200, 600, 60, 90, 90, {0, 0}, 1109},
        {"144 months gives 1139", 0, 1200, 0, 144, 90, 90, {0, 20}, 1139},
        {"120 months gives 1137", 0, 1200, 0, 120, 90, 90, {0, 20}, 1137},
        {"all training below 62 gives 1127", 0, 1200, 0, 60, 61, 61, {0, 50}, 1127},
        {"grass below 55 gives 1115", 0, 1200, 0, 60, 54, 90, {0, 50, 0}, 1115},
        {"general 60..79 gives 1163", 0, 1200, 0, 60, 90, 90, {0, 50, 50, 30, 79}, 1163},
        {"general 50..59 gives 1159", 0, 1200, 0, 60, 90, 90, {0, 50, 50, 30, 55}, 1159},
    };
    // Each row gets its own horse, because the 30 s gap between tips is kept per horse and would
    // hold back the second row.
    int id = 1;
    for (auto& c : cases) {
        plat::Json j = Plain(id);
        j["weight"] = 470 + c.dWeight;
        j["d_min"] = c.dmin;
        j["age"] = c.age;
        for (const char* k : {"tr_mud", "tr_speed", "tr_power", "tr_energy", "tr_temper"}) j[k] = c.rest;
        j["tr_grass"] = c.grass;
        Open_With(j);
        if (c.fatigueIn) Data(id)->iFatigue = Now() + c.fatigueIn;
        auto& rnd = plat::Engine::current()->random();
        // Each call adds one draw to the queue, which is used up in the order written in the
        // table.
        for (int d : c.draws) rnd.Script({d});
        const int32_t t0 = Page->Get_TipSec();
        ASSERT_GT(Until_Tip(5), 0) << c.name;
        EXPECT_EQ(Page->Get_TipDisp(), t0 + 3) << c.name;
        EXPECT_EQ(Page->Find_Label(8131)->getText(), zrFormSteps::Message(c.tip)) << c.name;
        // No draw may be left over: that shows the page took the intended path, and a leftover
        // would shift the draws of the next row.
        EXPECT_EQ(rnd.Scripted(), 0u) << c.name;
        Show(C::ZR_FORM_STALL_ACTIVE, false);
        ++id;
    }
}

}  // namespace
