// The horse choice of a race entry and the horse card on the interface scene:
// the grid of candidates, greyed horses, holds that open the card, confirm,
// the rest state, and the card's growth gauges and age line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrSetting.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrFormHorseData.h"
#include "stable/zrFormHorseSelect.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/HorseFixture.h"
#include "tests/stable/StableFixture.h"
#include "tests/support/Harness.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using zr::test::Horse;

// Drives the horse picker and the horse card as a player would. A test feeds a list of horses with
// Race, sets the candidate constraints with Set_CallBack, opens the form, then sends presses,
// holds and clock advances and reads labels, sliders and sprites back. The constraints go in
// before Open, since opening fills the cells from them. The card tests mostly skip the picker and
// hand the card a horse directly. Both forms come from the shared GUI, so tests with several cases
// close the form between them.
class HorseSelectTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        // Horse times and iFatigue are written as offsets from Now(), so the clock gets a fixed
        // start before any horse is built.
        Set_Clock(1'800'000'000);
        OM->Get_MessageManager()->Load_Message(true);
        Form = static_cast<zrFormHorseSelect*>(GUI->Get_Form(C::ZR_FORM_HORSE_SELECT));
        Card = static_cast<zrFormHorseData*>(GUI->Get_Form(C::ZR_FORM_HORSE_DATA));
        ASSERT_NE(Form, nullptr);
        ASSERT_NE(Card, nullptr);
    }
    // n idle trained horses, ids 1..n.
    void Idle(int n) {
        std::vector<plat::Json> hs;
        // An hour back counts as idle; the grey-cell test shows that 100 seconds back still counts
        // as busy.
        for (int i = 1; i <= n; ++i) hs.push_back(Horse(i, 36, 50, 1000, int(Now()) - 3600));
        Race(hs);
    }
    // The ASSERT leaves only this helper, so a test whose form failed to open still runs on into
    // its own checks.
    void Open() {
        Show(C::ZR_FORM_HORSE_SELECT, true);
        ASSERT_TRUE(Form->Get_Active());
    }
    plat::UiButton* Cell(int id) { return Row_Button(Form->Get_List(), id); }
    bool Click(plat::UiButton* b, int32_t id) { return Press(Form, b, id); }
    std::string Label(int32_t id) { return Form->Find_Label(id)->getText(); }
    zrFormHorseSelect* Form = nullptr;
    zrFormHorseData* Card = nullptr;
};

TEST_F(HorseSelectTest, CellsFillWholeRowsAndAtLeastTwo) {
    // Cells are the horses rounded up to whole rows of four, with two rows at least: 1 horse gives
    // 8 cells, 9 horses need a third row and give 12.
    const struct { int n, cells; } cases[] = {{1, 8}, {5, 8}, {8, 8}, {9, 12}, {12, 12}};
    Form->Set_CallBack(true, 0, 0, nullptr);
    for (auto c : cases) {
        Idle(c.n);
        Open();
        EXPECT_EQ(int(Form->Get_List().size()), c.cells) << c.n;
        EXPECT_EQ(Label(2401), std::to_string(c.n));
        EXPECT_FALSE(Form->Find_Widget(2402)->node()->activeSelf());
        int horses = 0;
        // Padding cells carry id 0, so counting the other ids gives the real horses.
        for (auto& r : Form->Get_List()) horses += r.Get_ID() != 0;
        EXPECT_EQ(horses, c.n);
        // Four a row, 88 apart, rows falling.
        plat::Node* fifth = Form->Get_List()[4].Get_Object().get();
        // Index 4 is the first cell of the second row, so x is back at 0; index 3 ends the first
        // row at 3 * 88 = 264.
        EXPECT_EQ(fifth->localPosition().x, 0);
        EXPECT_EQ(fifth->localPosition().y, -88);
        EXPECT_EQ(Form->Get_List()[3].Get_Object()->localPosition().x, 264);
        Show(C::ZR_FORM_HORSE_SELECT, false);
    }
    // The two-row minimum does not apply to an empty list: no cell is made, and widget 2402,
    // hidden while there were horses, appears instead.
    Race({});
    Open();
    EXPECT_TRUE(Form->Get_List().empty());
    EXPECT_TRUE(Form->Find_Widget(2402)->node()->activeSelf());
    EXPECT_EQ(Label(2401), "0");
}

TEST_F(HorseSelectTest, BusyAndUntrainedAreGreyAndRefusedButTheirCardOpensOnAHold) {
    // Horse 2 differs from horse 1 only in its time and horse 3 only in the final 0, so each grey
    // cell has a single cause.
    Race({Horse(1, 36, 50, 1000, Now() - 3600), Horse(2, 36, 50, 1000, Now() - 100),
          Horse(3, 36, 50, 1000, Now() - 3600, 0)});
    Form->Set_CallBack(true, 0, 0, nullptr);
    Open();
    const struct {
        int id;
        bool grey;
    } cases[] = {{1, false}, {2, true}, {3, true}};
    for (auto c : cases) {
        plat::UiButton* b = Cell(c.id);
        ASSERT_NE(b, nullptr);
        const uint32_t tint = c.grey ? zrFormHorseSelect::GREY : 0xffffffff;
        EXPECT_EQ(b->node()->getComponent<plat::UiSprite>()->dwColour, tint) << c.id;
        // The button's hover and pressed colours must carry the tint too, or a grey cell would
        // change colour under the pointer.
        EXPECT_EQ(b->hover, tint) << c.id;
        EXPECT_EQ(b->pressed, tint) << c.id;
        Form->On_MouseDown(0, 0);
        Click(b, 2402);
        // Horse 1 is clicked first and accepted; the refused clicks on 2 and 3 must leave that
        // choice in place, not clear it.
        EXPECT_EQ(Form->Get_SelID(), 1) << c.id;  // the first stays chosen
    }
    // The busy horse's card, 350 ms after the hold.
    Form->On_MouseDown(0, 0);
    ASSERT_TRUE(Form->On_ButtonHold(Cell(2), 2402));
    EXPECT_TRUE(Form->Get_SkipBtn());
    // 300 ms falls short of the 350 ms delay, and 100 more passes it.
    Later(300);
    EXPECT_FALSE(Card->Get_Active());
    Later(100);
    H().advance(300);
    EXPECT_TRUE(Card->Get_Active());
    EXPECT_EQ(Card->Find_Label(3101)->getText(), "H2");
    EXPECT_FALSE(Form->Get_SkipBtn());
}

TEST_F(HorseSelectTest, TheClickEndingAHoldSelectsNothingAndANewPressClearsTheSkip) {
    Idle(2);
    Form->Set_CallBack(true, 0, 0, nullptr);
    Open();
    Form->On_MouseDown(0, 0);
    Form->On_ButtonHold(Cell(1), 2402);
    // The hold has raised the skip flag, so this click is swallowed and no horse is chosen. Only
    // the next On_MouseDown lets clicks count again.
    Click(Cell(1), 2402);  // the release of the same touch
    EXPECT_EQ(Form->Get_SelID(), 0);
    Form->On_MouseDown(0, 0);
    Click(Cell(2), 2402);
    EXPECT_EQ(Form->Get_SelID(), 2);
    // Sprite 2409 marks the chosen cell. It is searched under each cell's own node because the
    // cells share the same widget ids.
    EXPECT_TRUE(Form->Find_Sprite(2409, Cell(2)->node())->node()->activeSelf());
    EXPECT_FALSE(Form->Find_Sprite(2409, Cell(1)->node())->node()->activeSelf());
}

TEST_F(HorseSelectTest, ConfirmNeedsAChoiceThenHandsTheIdOverAndCloses) {
    Idle(3);
    std::vector<int32_t> got;
    // Collecting the ids in a vector checks the number of calls as well as the value: one confirm
    // must give exactly one entry.
    Form->Set_CallBack(true, 0, 0, [&](int32_t id) { got.push_back(id); });
    Open();
    ASSERT_TRUE(Click(nullptr, 2400));
    EXPECT_TRUE(OM->Get_MessageManager()->Is_Message2());
    EXPECT_EQ(OM->Get_MessageManager()->Get_Text(), zrFormSteps::Message(178));
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(Form->Get_Active());
    Click(Cell(3), 2402);
    Click(nullptr, 2400);
    H().advance(300);
    EXPECT_EQ(got, std::vector<int32_t>{3});
    EXPECT_FALSE(Form->Get_Active());
}

TEST_F(HorseSelectTest, RestStateByTheServerClock) {
    // The gauge is (apMax - rest) / apMax, held between 0 and 1, and the time is the rest in
    // minutes and seconds. 500 of 1000 gives 50% and 8 * 60 + 20 = "08:20"; 4000 is cut to 1000,
    // hence "16:40". With apMax 0 nothing is divided: rest still to come shows 0%, otherwise 100%.
    const struct {
        int rest;  // fatigue - server second
        int apMax;
        const char* time;
        const char* percent;
        float gauge;
    } cases[] = {{500, 1000, "08:20", "50%", 0.5f}, {0, 1000, "", "100%", 1.f},
                 {-30, 1000, "", "100%", 1.f},      {1000, 1000, "16:40", "0%", 0.f},
                 {4000, 1000, "16:40", "0%", 0.f},  {500, 0, "", "0%", 0.f},
                 {-5, 0, "", "100%", 1.f}};
    Form->Set_CallBack(true, 0, 0, nullptr);
    for (auto c : cases) {
        OM->Get_Setting()->iApMax = c.apMax;
        Race({Horse(1, 36, 50, 1000, Now() - 3600)});
        Open();
        // Written after Race has built the horse and before the click, because choosing the cell
        // draws the rest state.
        OM->Get_RHorseManager()->Get_HorseByID(1)->Get_HorseData()->iFatigue = Now() + c.rest;
        Click(Cell(1), 2402);
        EXPECT_EQ(Label(2414), c.time) << c.rest << "/" << c.apMax;
        EXPECT_EQ(Label(2415), c.percent) << c.rest << "/" << c.apMax;
        EXPECT_FLOAT_EQ(Form->Find_Slider(2401)->getValue(), c.gauge) << c.rest << "/" << c.apMax;
        Show(C::ZR_FORM_HORSE_SELECT, false);
    }
    // Redrawn when the device second changes.
    OM->Get_Setting()->iApMax = 1000;
    Race({Horse(1, 36, 50, 1000, Now() - 3600)});
    Open();
    OM->Get_RHorseManager()->Get_HorseByID(1)->Get_HorseData()->iFatigue = Now() + 500;
    Click(Cell(1), 2402);
    EXPECT_EQ(Label(2414), "08:20");
    H().advance(1000);
    // No click happens here: one second later the rest is 499, and Update alone must redraw it as
    // "08:19".
    GUI->Update();
    EXPECT_EQ(Label(2414), "08:19");
}

TEST_F(HorseSelectTest, CandidatesFollowTheRaceConstraints) {
    plat::Json lv2 = Horse(2, 36, 50, 1000, Now() - 3600);
    lv2["level"] = 2;
    Race({Horse(1, 36, 50, 1000, Now() - 3600), lv2});
    auto ids = [&] {
        std::vector<int32_t> out;
        for (auto& r : Form->Get_List())
            if (r.Get_ID()) out.push_back(r.Get_ID());
        return out;
    };
    // With false as the first argument, the level of 2 filters the list; with true, as below, the
    // same level is ignored and both horses stay.
    Form->Set_CallBack(false, 2, 0, nullptr);
    Open();
    EXPECT_EQ(ids(), std::vector<int32_t>{2});
    Form->Set_CallBack(true, 2, 0, nullptr);
    Open();
    EXPECT_EQ(ids().size(), 2u);
    // A special race: its own rule decides, in the manager's order.
    for (int32_t sp : {1, 2, 7}) {
        Form->Set_CallBack(false, 2, sp, nullptr);
        Open();
        std::vector<int32_t> want;
        for (zrHorse* x : OM->Get_RHorseManager()->Select_Horse(sp)) want.push_back(x->Get_ID());
        EXPECT_EQ(ids(), want) << sp;
    }
}

// Adds nothing to the picker's fixture; it only gives the card tests a suite name of their own.
class HorseCardTest : public HorseSelectTest {};

TEST_F(HorseCardTest, GrowthGaugesAfterRaces) {
    // Growth type 0: up 1 + 3 races, down after 26, over 9 races.
    const struct {
        // Rising, the value is races / 4, so 2 races give 0.5, and it stays full up to 26.
        // Falling, it is (35 - races) / 9, so 30 races leave 5/9, and past 35 it stays at 0.
        int races, slider;
        float value;
    } cases[] = {{2, 3101, 0.5f},     {4, 3101, 1.f},  {26, 3101, 1.f},
                 {30, 3102, 5.f / 9}, {35, 3102, 0.f}, {40, 3102, 0.f}};
    for (auto c : cases) {
        zrHorse h;
        h.Set_Data(plat::Json{{"id", 7}, {"grow", 0}, {"num_race", c.races}});
        Card->Set_Horse(&h);
        Show(C::ZR_FORM_HORSE_DATA, true);
        const int other = c.slider == 3101 ? 3102 : 3101;
        EXPECT_TRUE(Card->Find_Slider(c.slider, nullptr, true)->node()->activeSelf()) << c.races;
        EXPECT_FALSE(Card->Find_Slider(other, nullptr, true)->node()->activeSelf()) << c.races;
        EXPECT_FLOAT_EQ(Card->Find_Slider(c.slider, nullptr, true)->getValue(), c.value) << c.races;
        Show(C::ZR_FORM_HORSE_DATA, false);
    }
}

TEST_F(HorseCardTest, AgeLineAndAnUnsetCardKeepsItsContents) {
    // 26 months is 2 * 12 + 2, so both parts show; 24 leaves no months over and takes the shorter
    // message.
    const struct {
        int months;
        std::string want;
    } cases[] = {{26, zrFormSteps::Message(137)}, {24, zrFormSteps::Message(136)}};
    ASSERT_EQ(cases[0].want, "{0} years {1} months");
    for (auto c : cases) {
        zrHorse h;
        h.Set_Data(plat::Json{{"id", 7}, {"age", c.months}, {"horse_name", "Card"}, {"run_type", 2}});
        Card->Set_Horse(&h);
        Show(C::ZR_FORM_HORSE_DATA, true);
        EXPECT_EQ(Card->Find_Label(3105)->getText(), c.months == 26 ? "2 years 2 months" : "2 years");
        EXPECT_EQ(Card->Find_Sprite(3107)->sprite, "CO_0028");
        EXPECT_EQ(Card->Find_Sprite(3105)->sprite, "CO_0057");
        Show(C::ZR_FORM_HORSE_DATA, false);
    }
    // Without a horse the card opens on what it last drew, here the 24 month pass.
    Card->Set_Horse(nullptr);
    Show(C::ZR_FORM_HORSE_DATA, true);
    EXPECT_EQ(Card->Find_Label(3101)->getText(), "Card");
    EXPECT_EQ(Card->Find_Label(3105)->getText(), "2 years");
    // Close and escape, each with sound 1.
    Take();
    bool bSound = false;
    // Ids are separate for each kind of widget: 3101 is the name label, a growth slider and, here,
    // the close button.
    EXPECT_TRUE(Card->On_ButtonClick(nullptr, 3101, bSound));
    EXPECT_TRUE(bSound);
    H().advance(300);
    EXPECT_FALSE(Card->Get_Active());
    // Escape on a closed card is not handled and plays nothing, so the final list holds just the
    // two sounds.
    EXPECT_FALSE(Card->On_Escape());
    Show(C::ZR_FORM_HORSE_DATA, true);
    EXPECT_TRUE(Card->On_Escape());
    EXPECT_EQ(Take(), (std::vector<std::string>{"sound 1", "sound 1"}));
}

}  // namespace
