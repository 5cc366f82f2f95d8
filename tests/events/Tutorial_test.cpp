// The tutorial on the interface scene: the table's lookups and texts, the
// start, the overlay's drawing, buttons, debounce and step actions, and the
// race request with its rollback (the race overlay: RaceTutorial_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "events/zrFormRaceTutorial.h"
#include "events/zrFormTutorial.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "race/zrRaceManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/stable/PeripheryFixture.h"

namespace {

namespace C = Common;
using plat::Json;

// Drives the tutorial manager and its overlay form with small tables each test supplies. The
// character's iTuState picks the current row, and a value of n stands for the row whose "state" is
// n + 1. A click or Set_Next runs that row's action, raises iTuState and draws the overlay and the
// form behind it from the row now current. What the step sent or played is read back with Take,
// which also empties the record. TutorialRaceTest adds race and horse lists, to follow a step that
// must be undone when the race cannot start.
class TutorialTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        OM->Set_Mode(2);
        Tu = OM->Get_TutorialManager();
        Form = dynamic_cast<zrFormTutorial*>(GUI->Get_Form(C::ZR_FORM_TUTORIAL));
        ASSERT_NE(Form, nullptr);
        Form->ReLoad();
        // The name that %name turns into in the texts.
        Char()->stName = "Ann";
    }
    zrCharData* Char() { return OM->Get_CharManager()->Get_PData(); }
    void Table(const Json& rows) { Tu->Set_Table(rows); }
    // False for a missing widget as well as for a hidden one, so a negative check alone does not
    // prove that the widget exists.
    bool Widget(int32_t id) {
        auto* w = Form->Find_Widget(id);
        return w && w->node()->activeSelf();
    }
    bool MapWidget(int32_t id) {
        auto* w = GUI->Get_Form(C::ZR_FORM_MAIN_MAP)->Find_Widget(id);
        return w && w->node()->activeSelf();
    }
    int Count(const std::vector<std::string>& ev, const std::string& what) {
        return int(std::count(ev.begin(), ev.end(), what));
    }
    zrTutorialManager* Tu = nullptr;
    zrFormTutorial* Form = nullptr;
};

TEST_F(TutorialTest, LookupsTakeTheFirstRowOfAStateAndFillTheText) {
    // State 1 appears twice to show that the first row wins. The first text holds a line break
    // escaped twice and one escaped once, and both must come out as real line breaks.
    Table(Json::array({{{"state", 1}, {"a", 7}, {"en", "Hi %name,\\\\nnew\\nline"}, {"fr", "x"}},
                       {{"state", 1}, {"a", 8}, {"en", "second"}},
                       {{"state", 2}, {"tu", 21002}, {"label", 30902}, {"s", 1}},
                       {{"state", 3}, {"s", 2}, {"en", "%name%name"}}}));
    // Counts rows, not distinct states: four rows cover only states 1 to 3.
    EXPECT_EQ(Tu->Get_MaxState(), 4);
    EXPECT_EQ(Tu->Get_Action(0), 7);
    EXPECT_EQ(Tu->Get_String(0), "Hi Ann,\nnew\nline");
    EXPECT_EQ(Tu->Get_String(1), "");  // no language member
    EXPECT_EQ(Tu->Get_MsgNo(1), 21002);
    EXPECT_EQ(Tu->Get_LabelNo(1), 30902);
    EXPECT_TRUE(Tu->Get_Save(1));
    EXPECT_FALSE(Tu->Get_Save(2));  // only 1 marks a state
    EXPECT_EQ(Tu->Get_String(2), "AnnAnn");
    EXPECT_EQ(Tu->Get_Action(9), 0);
    EXPECT_EQ(Tu->Get_String(9), "");
}

TEST_F(TutorialTest, ATableOfOneRowStopsTheTutorial) {
    // Switched on first, so that it is the one-row table that turns it off. The two-row table
    // below leaves the flag alone.
    Tu->Set_Tutorial(true);
    Table(Json::array({{{"state", 1}, {"tu", 21001}}}));
    EXPECT_EQ(Tu->Get_MaxState(), 1);
    EXPECT_FALSE(Tu->Get_Tutorial());
    Tu->Set_Tutorial(true);
    Table(Json::array({{{"state", 1}}, {{"state", 2}}}));
    EXPECT_TRUE(Tu->Get_Tutorial());
}

TEST_F(TutorialTest, LoadReadsTheFileAndAMissingFileKeepsTheTable) {
    Table(Json::array({{{"state", 1}}, {{"state", 2}}}));
    // The two-row table set above must survive, so a failed load may not clear it.
    Tu->Load_Tutorial();  // no file yet
    EXPECT_EQ(Tu->Get_MaxState(), 2);
    Put("zrTutorial.bytes", zrcontent::Tutorial_Rows());
    Tu->Load_Tutorial();
    EXPECT_EQ(Tu->Get_MaxState(), int32_t(zrcontent::Tutorial_Rows().size()));
    // The lookup counts from zero, so the last row is one below the maximum, and its action is 99,
    // the one that ends the tutorial.
    EXPECT_EQ(Tu->Get_Action(Tu->Get_MaxState() - 1), 99);
}

TEST_F(TutorialTest, StartRunsOnlyStepsOtherThanTheMainMapAsBackground) {
    struct Case {
        int bg;
        bool mapOpen, stallOpen;
    } cases[] = {{0, true, false}, {1600, true, false}, {8000, false, true}};
    for (const auto& c : cases) {
        // Each case begins from the same forms, because the case with 8000 closes the main map and
        // opens the stall menu.
        Show(C::ZR_FORM_STALL_MENU, false);
        Show(C::ZR_FORM_MAIN_MAP, true);
        Table(Json::array({{{"state", 1}}, {{"state", 2}, {"bg", c.bg}, {"tu", 21002}}}));
        // State 1 selects the second row, the one that carries the case's bg. Both 0 and 1600 keep
        // the main map open, and 8000 replaces it with the stall menu.
        Char()->iTuState = 1;
        // Turned off so the check below shows that starting the tutorial turns it on.
        OM->Get_Profile()->Set_Acceleration(false);
        Tu->Show_Tutorial();
        Later(500);
        EXPECT_TRUE(Tu->Get_Tutorial()) << c.bg;
        EXPECT_TRUE(OM->Get_Profile()->Get_Acceleration()) << c.bg;
        EXPECT_EQ(Open(C::ZR_FORM_MAIN_MAP), c.mapOpen) << c.bg;
        EXPECT_EQ(Open(C::ZR_FORM_STALL_MENU), c.stallOpen) << c.bg;
        EXPECT_TRUE(Open(C::ZR_FORM_TUTORIAL)) << c.bg;
        EXPECT_TRUE(Widget(21002)) << c.bg;
    }
}

TEST_F(TutorialTest, PrevMsgSkipsRaceWidgetsAndFallsBackTo21001) {
    Table(Json::array({{{"state", 1}, {"tu", 21003}},
                       {{"state", 2}, {"tu", 30901}},
                       {{"state", 3}},
                       {{"state", 4}, {"tu", 30000}}}));
    // Nothing comes before state 0, so the default is returned.
    EXPECT_EQ(Form->_Get_PrevMsg(0), 21001);
    // Going back from 3, the third row has no tu and the second holds the race widget 30901, so
    // the search ends at 21003 in the first.
    EXPECT_EQ(Form->_Get_PrevMsg(3), 21003);
    Table(Json::array({{{"state", 1}, {"tu", 30902}}, {{"state", 2}}}));
    // The only earlier row holds a race widget, which leaves the default again.
    EXPECT_EQ(Form->_Get_PrevMsg(1), 21001);
}

TEST_F(TutorialTest, ATapWithin350msOfTheLastIsTakenAndDoesNothing) {
    Table(Json::array({{{"state", 1}, {"tu", 21001}},
                       {{"state", 2}, {"tu", 21002}},
                       {{"state", 3}, {"tu", 21002}},
                       {{"state", 4}, {"tu", 21002}}}));
    Tu->Set_Tutorial(true);
    // Moves the clock well past the debounce time before the first tap.
    Later(1000);
    EXPECT_TRUE(Click(C::ZR_FORM_TUTORIAL, 21001));
    EXPECT_EQ(Char()->iTuState, 1);
    Later(349);
    // Returns true although the state stays at 1: a tap that comes too early is swallowed, not
    // refused.
    EXPECT_TRUE(Click(C::ZR_FORM_TUTORIAL, 21002));
    EXPECT_EQ(Char()->iTuState, 1);
    // Now 350 ms after the first tap but only 1 ms after the swallowed one. That the next tap
    // works shows that swallowed taps do not restart the wait.
    Later(1);
    EXPECT_TRUE(Click(C::ZR_FORM_TUTORIAL, 21002));
    EXPECT_EQ(Char()->iTuState, 2);
    // Scripted buttons are not debounced; untaken ids are refused.
    EXPECT_TRUE(Click(C::ZR_FORM_TUTORIAL, 21026));
    EXPECT_EQ(Char()->iTuState, 3);
    for (int32_t id : {21003, 21010, 21011, 21019, 21025, 21028, 21000, 21032})
        EXPECT_FALSE(Click(C::ZR_FORM_TUTORIAL, id)) << id;
    EXPECT_EQ(Char()->iTuState, 3);
}

// Twelve rows: the actions in turn, some marked.
TEST_F(TutorialTest, SetNextRunsEachActionThenMovesTheStateAndReportsMarkedOnes) {
    // A mark counts when its row is entered, not when it is left. The first step moves to state 1,
    // whose row is the marked second one, so 641/1 is sent. Likewise 641/3 and 641/5 come from the
    // marks on the fourth and sixth rows.
    Table(Json::array({{{"state", 1}, {"a", 1}, {"tu", 21001}},
                       {{"state", 2}, {"a", 12}, {"tu", 21002}, {"bg", 1600}, {"s", 1}},
                       {{"state", 3}, {"a", 13}, {"tu", 21004}, {"bg", 1600}},
                       {{"state", 4}, {"a", 14}, {"tu", 21006}, {"bg", 1600}, {"s", 1}},
                       {{"state", 5}, {"a", 10}, {"tu", 21008}, {"bg", 1600}},
                       {{"state", 6}, {"a", 8}, {"tu", 21009}, {"bg", 1600}, {"s", 1}},
                       {{"state", 7}, {"a", 5}, {"tu", 21012}, {"bg", 1600}},
                       {{"state", 8}, {"a", 0}, {"panel", 21013}, {"bg", 1600}},
                       {{"state", 9}, {"a", 0}, {"panel", 21014}, {"bg", 1600}},
                       {{"state", 10}, {"a", 0}, {"tu", 21017}, {"bg", 1600}},
                       {{"state", 11}, {"a", 99}, {"tu", 21018}, {"bg", 1600}},
                       {{"state", 12}, {"tu", 21020}, {"bg", 1600}}}));
    Show(C::ZR_FORM_MAIN_MAP, true);
    Tu->Show_Tutorial();
    Later(500);
    // Drops what opening the tutorial recorded, so the first step is compared with its own output
    // alone.
    Take();
    const int32_t points = Char()->iFreePoint;
    struct Step {
        int32_t widget;                 // main-map widget shown after the step, 0 none
        // A panel belongs to the row being entered: the seventh step shows 21013 from the eighth
        // row, the next swaps it for 21014, and the ninth hides that one because its new row names
        // no panel.
        int32_t shown, hidden;          // overlay widgets after the step, 0 none
        std::vector<std::string> want;  // the record of the step
    } steps[] = {
        {1614, 0, 0, {"send 641/1/0"}},
        {1624, 0, 0, {}},
        {1625, 0, 0, {"send 641/3/0"}},
        {0, 0, 0, {"send 642/14/0"}},
        {0, 0, 0, {"send 642/10/0", "sound 19", "rf 34/0", "send 641/5/0"}},
        {0, 0, 0, {}},
        {0, 21013, 0, {}},
        {0, 21014, 21013, {}},
        {0, 0, 21014, {}},
        {0, 0, 0, {}},
        {0, 0, 0, {"send 642/99/0", "send 801/0/0"}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        Form->Set_Next();
        EXPECT_EQ(Char()->iTuState, int32_t(i + 1)) << i;
        if (steps[i].widget) {
            EXPECT_TRUE(MapWidget(steps[i].widget)) << i;
        }
        if (steps[i].shown) {
            EXPECT_TRUE(Widget(steps[i].shown)) << i;
        }
        if (steps[i].hidden) {
            EXPECT_FALSE(Widget(steps[i].hidden)) << i;
        }
        // Keeps sends, sounds and the one exact rf entry, in the order they happened. Other
        // records are dropped, so they cannot fail the comparison.
        std::vector<std::string> got;
        for (auto& e : Take())
            if (e.rfind("send", 0) == 0 || e.rfind("sound", 0) == 0 || e == "rf 34/0") got.push_back(e);
        EXPECT_EQ(got, steps[i].want) << i;
    }
    // The gain is checked over the whole walk, not at the step that grants it.
    EXPECT_EQ(Char()->iFreePoint, points + 10);
    EXPECT_FALSE(Tu->Get_Tutorial());
    // Past the last row the overlay closes.
    Tu->Set_Tutorial(true);
    // The state is already 11, the last row of twelve, so this step has no row to enter. The flag
    // had to be set again because action 99 had cleared it.
    Form->Set_Next();
    Later(500);
    EXPECT_FALSE(Open(C::ZR_FORM_TUTORIAL));
    EXPECT_FALSE(Tu->Get_Tutorial());
}

TEST_F(TutorialTest, StateZeroShowsOnlyItsTextAndMessage) {
    Show(C::ZR_FORM_MAIN_MAP, true);
    // The row also names a bg and a panel. In state 0 neither may take effect, so the stall menu
    // stays closed and 21006 hidden.
    Table(Json::array({{{"state", 1}, {"bg", 8000}, {"tu", 21002}, {"panel", 21006}, {"en", "Welcome"}},
                       {{"state", 2}, {"tu", 21001}}}));
    Char()->iTuState = 0;
    Tu->Set_Tutorial(true);
    GUI->Display(C::ZR_FORM_TUTORIAL, true);
    Later(500);
    EXPECT_EQ(Label(C::ZR_FORM_TUTORIAL, 21001), "Welcome");
    EXPECT_TRUE(Widget(21002));
    EXPECT_FALSE(Widget(21006));
    EXPECT_FALSE(Open(C::ZR_FORM_STALL_MENU));
}

TEST_F(TutorialTest, TheBgSwapToTheDrawMenuMakesItsPanelsFirst) {
    Table(Json::array({{{"state", 1}},
                       {{"state", 2}, {"bg", 8000}, {"tu", 21001}},
                       {{"state", 3}, {"bg", 3600}, {"tu", 21024}}}));
    // Opened by hand to match the bg of 8000 in the current row, so the step has a form to swap
    // out.
    Show(C::ZR_FORM_STALL_MENU, true);
    Char()->iTuState = 1;
    Tu->Set_Tutorial(true);
    Form->Set_Next();
    Later(500);
    // This fixture did not ask for the draw panels itself, so a panel here comes from the swap.
    EXPECT_NE(GUI->Get_Form(C::ZR_FORM_LUCKY_DRAW)->Get_FormPanel(), nullptr);
    EXPECT_FALSE(Open(C::ZR_FORM_STALL_MENU));
    EXPECT_TRUE(Open(C::ZR_FORM_LUCKY_DRAW));
}

class TutorialRaceTest : public TutorialTest {
protected:
    static constexpr int kHorse = 77;
    void SetUp() override {
        TutorialTest::SetUp();
        Set_Clock(1'800'000'000);
        // From state 1 the step runs action 2, which asks for the race. The third row is marked,
        // so a report sent too early would show up beside the 659 request and fail the comparison.
        Table(Json::array({{{"state", 1}},
                           {{"state", 2}, {"a", 2}, {"tu", 21004}, {"bg", 1600}},
                           {{"state", 3}, {"tu", 30901}, {"a", 3}, {"s", 1}}}));
        Char()->iTuState = 1;
        Tu->Set_Tutorial(true);
    }
    // The list holds a race with t 0 and one with t 1, and the request is expected to name the
    // first, 3501.
    void Races(bool on) {
        ASSERT_TRUE(Recv(
            C::ZRS_CL_RACE_LIST, 0,
            on ? R"({"c_race":[{"no":3501,"t":0,"m":4,"w":2,"name":"Dare"},{"no":3502,"t":1,"m":4,"w":2}]})"
               : R"({"c_race":[]})"));
    }
    void Horse(bool on) {
        ASSERT_TRUE(
            Recv(C::ZRS_RACE_HORSE, 3,
                 on ? R"({"rhorse":[{"id":77,"horse_name":"Gale","train":1}]})" : R"({"rhorse":[]})"));
    }
    // Empty when no plain box is open, which matches the cases that expect none.
    std::string Plain() { return Msg().Is_Message1() ? Msg().Get_Text() : ""; }
};

TEST_F(TutorialRaceTest, TheRaceStepAsksOnceAndRollsBackWhenTheRaceCannotGo) {
    // The first two cases fail before anything is sent and show no box. The others send the
    // request and fail on the answer: code 33 shows its own message, while code 0 with slot 12,
    // slot 0xFFFF (-1 as a signed 16-bit value) or broken JSON shows message 200.
    struct Case {
        const char* name;
        bool races, horse;
        int32_t code, slot;
        const char* payload;
        std::vector<std::string> sent;
        int32_t box;  // message box shown, 0 none
    } cases[] = {
        {"no challenge race", false, true, 0, 0, nullptr, {}, 0},
        {"no race horse", true, false, 0, 0, nullptr, {}, 0},
        {"refused", true, true, 33, 2, "", {"send 659/3501/0"}, 33},
        {"slot 12", true, true, 0, 12, R"({"type":0})", {"send 659/3501/0"}, 200},
        {"payload no JSON", true, true, 0, 2, "{no", {"send 659/3501/0"}, 200},
        {"slot -1", true, true, 0, 0xFFFF, R"({"type":0})", {"send 659/3501/0"}, 200},
    };
    for (const auto& c : cases) {
        Races(c.races);
        Horse(c.horse);
        Char()->iTuState = 1;
        // Clears the records made while the lists were set up.
        Take();
        Form->Set_Next();
        std::vector<std::string> sent;
        for (auto& e : Take())
            if (e.rfind("send", 0) == 0) sent.push_back(e);
        EXPECT_EQ(sent, c.sent) << c.name;
        // Without a request there is no answer to feed in, so the step must already have rolled
        // back by itself.
        if (!c.sent.empty()) {
            EXPECT_EQ(Char()->iTuState, 2) << c.name;  // moved on before the request, unreported
            const std::string text = c.payload ? c.payload : "";
            EXPECT_TRUE(Recv(C::ZRS_TU_RACE_START, c.code, c.payload ? &text : nullptr, uint16_t(c.slot)))
                << c.name;
        }
        // Every case ends here alike: back in state 1, with 21004, that row's widget, shown again.
        EXPECT_EQ(Char()->iTuState, 1) << c.name;
        EXPECT_TRUE(Widget(21004)) << c.name;
        EXPECT_EQ(Plain(), c.box ? Msg().Get_Message(c.box) : "") << c.name;
        // Closes the box so the next case does not read this one's text.
        if (Msg().Is_Message1()) Msg().Answer_Message1(20100);
    }
}

}  // namespace
