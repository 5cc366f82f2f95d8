// The sign-in calendar, the task page and the reward preview on the interface
// scene, with the event records the manager holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "events/zrEventManager.h"
#include "events/zrFormEvType1.h"
#include "events/zrFormTask.h"
#include "events/zrFormTaskReward.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "platform/ui/UiTween.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/stable/PeripheryFixture.h"

namespace {

namespace C = Common;
using plat::Json;

// The helpers feed the form its JSON text directly through Set_StrJson, with no server message in
// between, and read the result back from the sprites and tweens.
class CalendarTest : public zr::test::PeripheryFixture {
protected:
    // The form is looked up again on each call and cast unchecked, so the id has to belong to a
    // zrFormEvType1.
    zrFormEvType1& Cal() { return *static_cast<zrFormEvType1*>(Form(C::ZR_FORM_EVENT_TYPE_1)); }
    // Builds a text of type 1 in which day d gives item 1001 + d and the mark taken[d]. The vector
    // is indexed without a bounds check, so it needs at least as many entries as days.
    void Draw(const std::vector<int>& taken, int days = 10) {
        Json data = Json::array();
        for (int d = 0; d < days; ++d) data.push_back({{"item", 1001 + d}, {"day", taken[size_t(d)]}});
        const std::string text = Json{{"type", 1}, {"data", data}}.dump();
        // The form gets the address of a local string, which is gone once Draw returns.
        Cal().Set_StrJson(&text);
    }
    // A day's stamp is two sprites, and both must show: day 3 has 14614 and 14624. Only d from 0
    // to 9 makes sense, since 14611 + 10 is already the inner sprite of day 0.
    bool Stamped(int d) { return Shown(&Cal(), "sprite", 14611 + d) && Shown(&Cal(), "sprite", 14621 + d); }
    // Every stamp tween of the day still on.
    bool Moving(int d) {
        // Dereferences the sprites and their tweens directly, so all of them must exist, also for
        // a day whose stamp is hidden.
        plat::Node* outer = Cal().Find_Sprite(14611 + d)->node();
        plat::Node* inner = Cal().Find_Sprite(14621 + d)->node();
        // The outer sprite counts with its alpha tween alone, the inner one with alpha, scale and
        // rotation. A single disabled tween is enough to make the result false.
        return outer->getComponent<plat::UiTweenAlpha>()->enabled() &&
               inner->getComponent<plat::UiTweenAlpha>()->enabled() &&
               inner->getComponent<plat::UiTweenScale>()->enabled() &&
               inner->getComponent<plat::UiTweenRotation>()->enabled();
    }
};

// One marking of the ten days with its outcome. The two lists hold day indexes from 0 and are
// independent: a day in neither is hidden, yet its tweens are still enabled.
struct Days {
    const char* name;
    std::vector<int> taken;
    std::vector<int> stamped, still;
};

class CalendarDays : public CalendarTest, public ::testing::WithParamInterface<Days> {};

// The tables show that a taken day stills only the day right before it. In LastOnly day 9 stills
// day 8 while 0 to 7 keep their tweens. In Gap day 2 stills day 1, and day 0 goes on moving
// although it is stamped.
TEST_P(CalendarDays, StampsTheTakenDaysAndOnlyTheLatestMoves) {
    const Days& c = GetParam();
    Draw(c.taken);
    for (int d = 0; d < 10; ++d) {
        const bool stamped = std::find(c.stamped.begin(), c.stamped.end(), d) != c.stamped.end();
        const bool still = std::find(c.still.begin(), c.still.end(), d) != c.still.end();
        EXPECT_EQ(Stamped(d), stamped) << "day " << d;
        // Compared for hidden days too, so in FirstThree days 3 to 9 must report moving while
        // nothing of them shows.
        EXPECT_EQ(Moving(d), !still) << "day " << d;
    }
    // Ten days is the count the form accepts without logging, unlike the eleven further down.
    EXPECT_TRUE(Errors.empty());
}

// The name of each row becomes part of the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Calendar, CalendarDays,
    ::testing::Values(Days{"FirstThree", {1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2}, {0, 1}},
                      Days{"LastOnly", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {9}, {8}},
                      // A day not taken before a taken one stands still though hidden.
                      Days{"Gap", {1, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 2}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The two faults end differently: a wrong type draws nothing at all, while a surplus day is logged
// and the first ten are still drawn.
TEST_F(CalendarTest, WrongTypeLogsAndElevenDaysDrawTen) {
    const std::string wrong = R"({"type":2,"data":[{"item":1,"day":1}]})";
    Cal().Set_StrJson(&wrong);
    EXPECT_TRUE(Logged_Error("Set_StrJson type error"));
    EXPECT_FALSE(Stamped(0));

    // Emptied because the next check compares the whole list, and the type error would still be in
    // it.
    Errors.clear();
    // Eleven marks, because Draw reads taken[10] for the last day.
    Draw({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 11);
    EXPECT_EQ(Errors, (std::vector<std::string>{"Set_StrJson days=11 error"}));
    for (int d = 0; d < 10; ++d) EXPECT_TRUE(Stamped(d)) << d;
    // The tenth day's icon stays in its own sprite, not in the first stamp.
    EXPECT_EQ(Cal().Find_Sprite(14611)->sprite, "stamp_ring");
}

// Escape only closes the form, and its panel is still there after a further 1000. The close button
// also removes the panel, but with a delay: it exists after 700 and is gone after 150 more.
TEST_F(CalendarTest, CloseButtonDeletesThePanelLaterEscapeKeepsIt) {
    Show(C::ZR_FORM_EVENT_TYPE_1, true);
    ASSERT_TRUE(Cal().On_Escape());
    // Closing takes time, so the clock has to move before Open gives the final state.
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_EVENT_TYPE_1));
    Later(1000);
    EXPECT_NE(Cal().Get_FormPanel(), nullptr);

    // Showing the form again works here because Escape left the panel in place.
    Show(C::ZR_FORM_EVENT_TYPE_1, true);
    // Empties the record, so that the next Take holds just what the click caused.
    Take();
    EXPECT_TRUE(Click(C::ZR_FORM_EVENT_TYPE_1, 14600));
    EXPECT_EQ(Take(), (std::vector<std::string>{"sound 1"}));
    Later(700);
    EXPECT_NE(Cal().Get_FormPanel(), nullptr);
    Later(150);
    EXPECT_EQ(Cal().Get_FormPanel(), nullptr);
    // A later calendar finds no panel and shows nothing.
    Draw({1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(Open(C::ZR_FORM_EVENT_TYPE_1));
    // With no panel left the form does not take Escape, where the same call returned true at the
    // start.
    EXPECT_FALSE(Cal().On_Escape());
}

// Events reach the page as they do in play: List sends a ZRS_EVENT_LIST message, the manager keeps
// the records, and the page builds its rows from them.
class TaskTest : public zr::test::PeripheryFixture {
protected:
    zrFormTask& Task() { return *static_cast<zrFormTask*>(Form(C::ZR_FORM_TASK)); }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void List(const Json& events) { ASSERT_TRUE(Recv(C::ZRS_EVENT_LIST, 0, Json{{"event", events}}.dump())); }
    // The index is the row's place on the page, not the event number: in the first test Row(1) is
    // event 4.
    plat::Node* Row(size_t i) { return Task().Get_List().at(i).Get_Object(); }
    plat::Node* EndRow(size_t i) { return Task().Get_EndList().at(i).Get_Object(); }
};

// Seven events split into five open rows and two finished ones. Event 7 is finished by its get and
// end marks, event 6 by its count of 5 of 5 alone, since it is of type 2.
TEST_F(TaskTest, RowsShowProgressLooksAndTheClaimButton) {
    List({{{"no", 1}, {"type", 5}, {"task", 1}, {"num", 3}, {"need_num", 3}, {"name", "Kind one at goal"}},
          {{"no", 2}, {"type", 5}, {"task", 2}, {"num", 0}, {"need_num", 0}},
          {{"no", 3}, {"type", 2}, {"task", 3}, {"num", 2}, {"need_num", 5}},
          {{"no", 4}, {"type", 5}, {"task", 2}, {"num", 1500}, {"need_num", 1000}, {"name", "Reached"}},
          {{"no", 5}, {"type", 5}, {"task", 7}, {"num", 1}, {"need_num", 2}},
          {{"no", 6}, {"type", 2}, {"task", 3}, {"num", 5}, {"need_num", 5}, {"up_at", "2026-12-20"}},
          {{"no", 7}, {"type", 5}, {"task", 1}, {"num", 1}, {"need_num", 1}, {"get", 1}, {"end", 1}}});
    Show(C::ZR_FORM_TASK, true);
    // Tasks of kind 1 first, then the claimable one, then the rest by number.
    struct Case {
        int32_t no;
        const char* progress;
        bool claim;
        // The frame follows the task: 1 gives 01, 2 gives 02 and 3 gives 04. Task 7 has none of
        // its own.
        const char* frame;
    } cases[] = {{1, "3/3", false, "quest_table_01"},
                 {4, "1.5K/1K", true, "quest_table_02"},
                 {2, "0/0", false, "quest_table_02"},
                 {3, "2/5", false, "quest_table_04"},
                 {5, "1/2", false, "quest_table_01"}};  // the template's frame stays
    // Fatal, because the loop below indexes the rows.
    ASSERT_EQ(Task().Get_List().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(Task().Get_List()[i].Get_ID(), c.no);
        // The same control ids repeat in every row, so the row's node is passed to say which one
        // is meant. The counts are shortened from a thousand up: 1500 of 1000 reads 1.5K/1K.
        EXPECT_EQ(Label(C::ZR_FORM_TASK, 7011, Row(i)), c.progress) << c.no;
        EXPECT_EQ(Shown(&Task(), "button", 7012, Row(i)), c.claim) << c.no;
        EXPECT_EQ(Row(i)->getComponent<plat::UiSprite>()->sprite, c.frame) << c.no;
        // Rows stand 100 apart from -2 downwards, so row 3 is at -302.
        EXPECT_EQ(Row(i)->localPosition().y, -2 - 100 * float(i)) << c.no;
    }
    // Label 7012 carries the event's name, while button 7012 is the claim button: labels and
    // buttons are numbered separately.
    EXPECT_EQ(Label(C::ZR_FORM_TASK, 7012, Row(1)), "Reached");
    // Row 3 is event 3 of task 3, whose title picture ends in 04 as its frame does.
    EXPECT_EQ(Task().Find_Sprite(7011, Row(3))->sprite, "quest_title_04");
    EXPECT_TRUE(Logged_Error("Set_Data task=7 error"));
    // The finished counter task shows its goal as reached, with its date.
    ASSERT_EQ(Task().Get_EndList().size(), 2u);
    // Event 7 leads event 6 despite its higher number, as it is of task 1.
    EXPECT_EQ(Task().Get_EndList()[0].Get_ID(), 7);
    EXPECT_EQ(Task().Get_EndList()[1].Get_ID(), 6);
    EXPECT_EQ(Label(C::ZR_FORM_TASK, 7021, EndRow(1)), "5/5");
    EXPECT_EQ(Label(C::ZR_FORM_TASK, 7023, EndRow(1)), "2026-12-20");
    // The finished rows use the same spacing as the open ones: -2 - 100.
    EXPECT_EQ(EndRow(1)->localPosition().y, -102);
}

// An event counts when its goal is above 0 and reached, its reward is not taken, its task is not 1
// and it is no counter type. Each of the first four cases breaks one of these conditions.
TEST_F(TaskTest, ClaimableCountBadgesThisPageAndThePersonalMenu) {
    struct Case {
        const char* name;
        Json ev;
        int32_t count;
    } cases[] = {
        {"kind 1 at goal", {{"no", 1}, {"type", 5}, {"task", 1}, {"num", 3}, {"need_num", 3}}, 0},
        {"0 of 0", {{"no", 1}, {"type", 5}, {"task", 2}, {"num", 0}, {"need_num", 0}}, 0},
        {"counter at goal", {{"no", 1}, {"type", 2}, {"task", 2}, {"num", 3}, {"need_num", 3}}, 0},
        {"claimed", {{"no", 1}, {"type", 5}, {"task", 2}, {"num", 3}, {"need_num", 3}, {"get", 1}}, 0},
        {"reached", {{"no", 1}, {"type", 5}, {"task", 3}, {"num", 3}, {"need_num", 3}}, 1},
    };
    auto* menu = Form(C::ZR_FORM_PERSONAL_MENU);
    for (const auto& c : cases) {
        // Event 2 stands at 4 of 2 and is claimable in every round, hence the + 1 below. It shows
        // that the case under test does not upset the count of its neighbour.
        List({c.ev, {{"no", 2}, {"type", 5}, {"task", 2}, {"num", 4}, {"need_num", 2}}});
        EXPECT_EQ(Task().Ref_ConfCont(), c.count + 1) << c.name;
    }
    // From here on the state left by the last case is read, 1 + 1 = 2, so "reached" has to stay
    // last in the table.
    EXPECT_TRUE(Shown(&Task(), "sprite", 7031));
    EXPECT_EQ(Label(C::ZR_FORM_TASK, 7031), "2");
    EXPECT_TRUE(Shown(menu, "sprite", 5002));
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_MENU, 5002), "2");
    // The page's label moves 10 to the left while the badge shows and returns to 0 when it goes.
    EXPECT_EQ(Task().Find_Label(7001)->node()->localPosition().x, -10);
    EXPECT_EQ(Label(C::ZR_FORM_MENU, 201), "2");  // the menu badge, recounted by the list

    // Ref_ConfCont is not called this time: the list message alone has to take all three badges
    // away.
    List(Json::array());
    EXPECT_FALSE(Shown(&Task(), "sprite", 7031));
    EXPECT_FALSE(Shown(menu, "sprite", 5002));
    EXPECT_EQ(Task().Find_Label(7001)->node()->localPosition().x, 0);
    EXPECT_FALSE(Shown(Form(C::ZR_FORM_MENU), "sprite", 201));
}

// A claim raises the wait box, and either reply must lower it again, the good one and the one with
// an error code. Otherwise the player would stay locked behind it.
TEST_F(TaskTest, ClaimWaitsAndTheReplyTakesTotalsOrShowsItsCode) {
    List({{{"no", 4}, {"type", 5}, {"task", 2}, {"num", 2}, {"need_num", 2}}});
    Show(C::ZR_FORM_TASK, true);
    Take();
    ASSERT_TRUE(Press(&Task(), Task().Find_Button(7012, Row(0)), 7012));
    EXPECT_TRUE(Msg().Is_Wait());
    // The middle number is the event's, found from the row that holds the pressed button.
    EXPECT_EQ(Take(), (std::vector<std::string>{"send 806/4/0"}));
    // A button on no row is logged and sends nothing.
    ASSERT_TRUE(Press(&Task(), nullptr, 7012));
    // Without a button no row can be found, so the index stays -1 and the claim ends there.
    EXPECT_TRUE(Logged_Error("On_Receive index = -1"));
    EXPECT_TRUE(Take().empty());

    // The cash arrives as text and must still end up as a number in the 64-bit field.
    ASSERT_TRUE(Recv(C::ZRS_EVENT_GET, 0, R"({"cash":"2500","free_cash":0,"point":30,"free_point":0})"));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(OM->Get_CharManager()->Get_PData()->iCash64, 2500);

    // Raised again by hand, since the first reply closed it and the check after the refusal would
    // otherwise prove nothing.
    Msg().Show_Wait(103);
    ASSERT_TRUE(Recv(C::ZRS_EVENT_GET, 1801, nullptr));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_TRUE(Msg().Is_Message2());
    EXPECT_EQ(Msg().Get_Text(), "This reward cannot be claimed yet.");
    // A refused claim leaves the event in the list.
    EXPECT_EQ(Task().Get_List().size(), 1u);
}

// The page and the personal menu replace each other: closing one opens the other, in both
// directions.
TEST_F(TaskTest, CloseReturnsToThePersonalMenu) {
    Show(C::ZR_FORM_TASK, true);
    Take();
    EXPECT_TRUE(Click(C::ZR_FORM_TASK, 7000));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_TASK));
    EXPECT_TRUE(Open(C::ZR_FORM_PERSONAL_MENU));
    // The exact match also rules out a request to the server on the way back to the menu.
    EXPECT_EQ(Take(), (std::vector<std::string>{"sound 1"}));
    // The menu's button 5008 opens the page again.
    EXPECT_TRUE(Click(C::ZR_FORM_PERSONAL_MENU, 5008));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_TASK));
    EXPECT_FALSE(Open(C::ZR_FORM_PERSONAL_MENU));
}

// Items 100 and 103 add to cash, 500 + 1000 = 1500, and items 101 and 104 to points, 7 + 40 = 47.
// The fifth and sixth are cut off before the sums, or the last one would make the cash 1509.
TEST_F(TaskTest, PreviewShowsFourItemsWithCashAndPointSums) {
    const Json six = Json::array({{{"item_no", 100}, {"cnt", 500}},
                                  {{"item_no", 103}, {"cnt", 1000}},
                                  {{"item_no", 101}, {"cnt", 7}},
                                  {{"item_no", 104}, {"cnt", 40}},
                                  {{"item_no", 1001}, {"cnt", 3}},
                                  {{"item_no", 103}, {"cnt", 9}}});
    // Both events are at 1 of 2, so neither is claimable and the number decides the order: row 0
    // is event 4, row 1 event 5.
    List({{{"no", 4}, {"type", 5}, {"task", 2}, {"num", 1}, {"need_num", 2}, {"item", six}},
          {{"no", 5},
           {"type", 5},
           {"task", 2},
           {"num", 1},
           {"need_num", 2},
           {"item", {{{"item_no", 1001}, {"cnt", 3}}}}}});
    Show(C::ZR_FORM_TASK, true);
    ASSERT_TRUE(Press(&Task(), Task().Find_Button(7011, Row(0)), 7011));
    H().advance(300);
    auto* preview = static_cast<zrFormTaskReward*>(Form(C::ZR_FORM_TASK_REWARD));
    EXPECT_TRUE(Open(C::ZR_FORM_TASK_REWARD));
    // The first four: cash and points summed, without count badges.
    EXPECT_EQ(preview->Get_Cash(), 1500);
    EXPECT_EQ(preview->Get_Point(), 47);
    EXPECT_EQ(Label(C::ZR_FORM_TASK_REWARD, 15305), "1500");
    EXPECT_EQ(Label(C::ZR_FORM_TASK_REWARD, 15306), "47");
    for (int32_t k = 0; k < 4; ++k) {
        // Sprites 15301 to 15304 are the four icons, 15305 to 15308 their count badges. The labels
        // 15305 and 15306 read above are the sums.
        EXPECT_TRUE(Shown(preview, "sprite", 15301 + k)) << k;
        EXPECT_FALSE(Shown(preview, "sprite", 15305 + k)) << k;
    }
    // Another item shows its count on its badge.
    ASSERT_TRUE(Press(&Task(), Task().Find_Button(7011, Row(1)), 7011));
    // The preview is still open from the first event, so its sums and surplus icons must be reset
    // when the next one is drawn.
    EXPECT_EQ(preview->Get_Cash(), 0);
    EXPECT_TRUE(Shown(preview, "sprite", 15305));
    EXPECT_EQ(Label(C::ZR_FORM_TASK_REWARD, 15301), "3");
    EXPECT_FALSE(Shown(preview, "sprite", 15302));

    // An event no longer listed: an empty preview.
    GUI->On_Action(C::ZRA_RF_TASK_REWARD, 9, nullptr);
    // Event 9 was never in the list, and the preview from event 5 must not linger.
    EXPECT_EQ(preview->Get_Cash(), 0);
    EXPECT_EQ(Label(C::ZR_FORM_TASK_REWARD, 15305), "0");
    for (int32_t k = 0; k < 4; ++k) EXPECT_FALSE(Shown(preview, "sprite", 15301 + k)) << k;

    EXPECT_TRUE(Click(C::ZR_FORM_TASK_REWARD, 15300));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_TASK_REWARD));
}

}  // namespace
