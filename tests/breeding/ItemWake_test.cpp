// The star upgrade and its result pop-up on the interface scene: an item shown
// (cost, gain, rate, stars, crystal marks), the stone switch, the attempt's
// checks and confirmation, the request at the end of the animation's second
// cycle on the virtual clock, the reply, the pop-up and the outcome, a relogin
// during the wait, and the form's buttons. The flow against the local server's
// world is in net_ItemStar_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "breeding/zrFormItemWake.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrSocketManager.h"
#include "stable/zrChItemManager.h"
#include "tests/breeding/StarFixture.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using zr::test::Json;
using zr::test::Owned_Item;

// The request is due after two cycles, 1600 ms. Tests advance by 2 * kCycleMs + 100 to land safely
// past that point.
constexpr int kCycleMs = 800;  // the waiting animation's width tween

// Takes the upgrade form through an attempt: choose an item, confirm, let the animation run on the
// virtual clock, hand in a reply and let the pop-up finish. The helpers follow that path in order,
// Open_With, Confirm, Reply, and time moves only when a test advances it. A step count holds both
// level and crystals: count / 6 is the level and count % 6 the crystals.
class ItemWakeTest : public zr::test::StarFixture {
protected:
    void SetUp() override {
        StarFixture::SetUp();
        // 1001-1003 with star rows; 1004 has none, 1005 no item row.
        ASSERT_NO_FATAL_FAILURE(Star_Tables({1001, 1002, 1003, 1004}, {1001, 1002, 1003, 1005}));
        // No stones at the start, so the stone switch is unavailable until a test gives some.
        Totals(1000, 0, 0, 0, 0);
        Form = static_cast<zrFormItemWake*>(GUI->Get_Form(C::ZR_FORM_ITEM_WAKE));
        ASSERT_NE(Form, nullptr);
    }
    // Opens the form and shows one owned item (ab: speed, energy, power, temper).
    void Open_With(int32_t no, int32_t cnt, int32_t star, int32_t maxStar = 5) {
        Json item = Owned_Item(1, no, cnt, 0, star, {3, 1, 2, 4});
        item["max_star"] = maxStar;
        // The inventory must hold the item before the action below chooses it, because the form
        // finds it by number.
        Inventory(Json::array({item}));
        Show(C::ZR_FORM_ITEM_WAKE, true);
        ASSERT_TRUE(Form->Get_Active());
        GUI->On_Action(C::ZRA_RF_WAKE_ITEM, no, nullptr);
        // Drops the events of opening, so that later checks start from an empty record.
        Take();
    }
    // The pointer is followed without a check, so call this only while an owned item is chosen.
    zrPItemData& Item() { return *OM->Get_ChItemManager()->Get_Item(Form->Get_ItemNo()); }
    void Tap(int32_t id) { Press(Form, nullptr, id); }
    // The attempt confirmed: the check passed and Yes on the box.
    void Confirm() {
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // wrap it in ASSERT_NO_FATAL_FAILURE, or they would go on without an attempt under way.
        Tap(6402);
        ASSERT_TRUE(Msg().Is_Message1()) << Msg().Get_Text();
        Msg().Answer_Message1(20101);
    }
    // The blank form's node is what covers the scene during the wait.
    bool Cover() { return GUI->Get_Form(C::ZR_FORM_BLANK)->Get_FormNode()->activeSelf(); }
    V Marks() {
        V out;
        // Five small marks for the crystals, then a large one that lights when the star is
        // complete.
        for (int32_t id = 6413; id <= 6418; ++id) out.push_back(Sprite(Form, id));
        return out;
    }
    void Reply(int32_t code, uint16_t ok, const std::string* text) {
        // code and ok are separate: a code other than 0 refuses the request itself, while ok tells
        // whether an accepted attempt succeeded.
        ASSERT_TRUE(OM->On_RecvMsg(C::ZRS_ITEM_WAKE, code, ok, text));
    }
    zrFormItemWake* Form = nullptr;
};

TEST_F(ItemWakeTest, AnItemShowsItsNextStarsCostGainAndRate) {
    Open_With(1001, 3, 7);  // level 1, one crystal
    EXPECT_TRUE(Form->Find_Widget(6401)->node()->activeSelf());
    EXPECT_TRUE(Shows(Form, 6402));
    EXPECT_EQ(Label(Form, 6401), "Item 1001");
    EXPECT_EQ(Label(Form, 6414), "3");
    // Current temper, grass, speed, mud, energy, power; after the next star (level 2:
    // temper 2, power 4) with their markers, the others hidden.
    V now;
    for (int32_t id : {6402, 6404, 6406, 6408, 6410, 6412}) now.push_back(Label(Form, id));
    // The item's own values from Open_With, speed 3, energy 1, power 2 and temper 4, in the
    // labels' order; grass and mud were not given and show 0.
    EXPECT_EQ(now, (V{"4", "0", "3", "0", "1", "2"}));
    // Temper goes 4 + 2 = 6 and power 2 + 4 = 6. A null text marks an ability the next star does
    // not raise, whose label and marker must both be hidden.
    const struct {
        int32_t label, marker;
        const char* text;
    } after[] = {{6403, 6423, "6"},     {6405, 6424, nullptr}, {6407, 6425, nullptr},
                 {6409, 6426, nullptr}, {6411, 6427, nullptr}, {6413, 6428, "6"}};
    for (auto a : after) {
        auto* l = Form->Find_Label(a.label);
        EXPECT_EQ(l->node()->activeSelf(), a.text != nullptr) << a.label;
        EXPECT_EQ(Shows(Form, a.marker), a.text != nullptr) << a.label;
        if (a.text) {
            EXPECT_EQ(l->getText(), a.text) << a.label;
        }
    }
    // The cost goes by level: 100 at level 0, 200 at level 1.
    EXPECT_EQ(Label(Form, 6416), "200");
    EXPECT_EQ(Form->Get_Money(), 200);
    EXPECT_EQ(Label(Form, 6415), "82%");  // r8
    EXPECT_TRUE(Shows(Form, 6429));
    V small, large;
    // Small stars start at sprite 6403 and large ones at 6408. A step count of 7 is level 1, so
    // one of five is lit in both rows.
    for (int32_t k = 0; k < 5; ++k)
        small.push_back(Sprite(Form, 6403 + k)), large.push_back(Sprite(Form, 6408 + k));
    EXPECT_EQ(small, (V{"star_s", "star_blank_s", "star_blank_s", "star_blank_s", "star_blank_s"}));
    EXPECT_EQ(large, (V{"star_l", "star_blank_l", "star_blank_l", "star_blank_l", "star_blank_l"}));
    EXPECT_EQ(Marks(), (V{"power_s", "power_blank_s", "power_blank_s", "power_blank_s", "power_blank_s",
                          "power_blank_s"}));
    // A highest level of three shows three stars; at it no cost, no rate, no gain.
    Show(C::ZR_FORM_ITEM_WAKE, false);
    // 18 steps are three full levels, which is this item's highest. 6405 is the third star and
    // 6406 the fourth, the first one to be hidden.
    Open_With(1002, 2, 18, 3);
    EXPECT_TRUE(Shows(Form, 6405));
    EXPECT_FALSE(Shows(Form, 6406));
    EXPECT_EQ(Label(Form, 6415), "");
    EXPECT_EQ(Label(Form, 6416), "");
    EXPECT_FALSE(Shows(Form, 6429));
    EXPECT_FALSE(Form->Find_Label(6403)->node()->activeSelf());
}

TEST_F(ItemWakeTest, StoneBonusByCrystalsAndTheFifthStepPastLevelFive) {
    zrItemStar s;
    s.iStarRate1 = 5, s.iStarRate2 = 10, s.iStarRate3 = 15;
    // The rates fall by one a step, so the number in the text tells which step was read.
    for (int n = 0; n < 30; ++n) s._Rate[size_t(n)] = int16_t(90 - n);
    const struct {
        int32_t star, bonus;
    } cases[] = {{0, 5}, {5, 5}, {6, 10}, {11, 10}, {12, 15}, {18, 15}, {29, 15}};
    for (auto c : cases) {
        EXPECT_EQ(zrFormItemWake::Stone_Bonus(s, c.star), c.bonus) << c.star;
        const int r = 90 - c.star;
        // The range runs from the plain rate to the rate with the bonus: at step 6 that is 84% -
        // 94%.
        EXPECT_EQ(zrFormItemWake::Rate_Text(s, c.star, true),
                  std::to_string(r) + "% - " + std::to_string(r + c.bonus) + "%")
            << c.star;
    }
    EXPECT_EQ(zrFormItemWake::Rate_Text(s, 3, false), "87%");
    // A level of five or more below the highest takes the fifth step, with a line.
    Open_With(1001, 2, 36, 7);
    EXPECT_EQ(Form->Get_Money(), 500);
    EXPECT_TRUE(Logged_Error("Refresh_WakeItem level=6 error"));
}

TEST_F(ItemWakeTest, AttemptChecksInOrder) {
    // Owned: 1001 as the case says, 1002 (two copies, level 0, first step 100), 1004 (no star row).
    const struct {
        const char* name;
        int32_t before, show, cnt, star;
        int64_t cash;
        int32_t freeCash, msg;
    } cases[] = {
        {"nothing chosen", 0, 0, 2, 0, 1000, 0, 187},
        {"not owned", 0, 1003, 2, 0, 1000, 0, 191},
        {"one copy at the top", 0, 1001, 1, 30, 1000, 0, 190},
        {"short of cash at the top", 1002, 1001, 2, 30, 99, 0, 166},
        {"short of cash", 0, 1001, 2, 0, 50, 49, 166},
        {"at the top", 1002, 1001, 2, 30, 1000, 0, 188},
        {"no star row", 1002, 1004, 2, 0, 1000, 0, 188},
    };
    for (const auto& c : cases) {
        Json a = Owned_Item(1, 1001, c.cnt, 0, c.star), b = Owned_Item(2, 1002, 2, 0),
             d = Owned_Item(3, 1004, 2, 0);
        Inventory(Json::array({a, b, d}));
        Show(C::ZR_FORM_ITEM_WAKE, true);
        // A before of 0 is skipped, but a show of 0 is sent, since that is the action that leaves
        // nothing chosen.
        for (int32_t no : {c.before, c.show})
            if (no || c.show == 0) GUI->On_Action(C::ZRA_RF_WAKE_ITEM, no, nullptr);
        // Cash changes after the item is shown, so the check has to read it at the tap.
        Totals(c.cash, c.freeCash, 0, 0, 0);
        Tap(6402);
        EXPECT_TRUE(Msg().Is_Message2()) << c.name;
        EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(c.msg)) << c.name;
        Msg().Answer_Message2(20300);
        // A refused attempt must leave the form idle, with no animation started.
        EXPECT_FALSE(Form->Get_Waiting()) << c.name;
        Show(C::ZR_FORM_ITEM_WAKE, false);
    }
    // Cash is paid plus free: 50 + 50 pays for the first step's 100.
    Open_With(1001, 2, 0);
    Totals(50, 50, 0, 0, 0);
    Tap(6402);
    EXPECT_TRUE(Msg().Is_Message1());
    EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(185));
}

TEST_F(ItemWakeTest, TheStoneSwitchNeedsAStoneAndShowsTheRange) {
    // No stones: unavailable, and switching it on changes neither the text nor the request.
    Open_With(1001, 2, 0);
    EXPECT_FALSE(Form->Get_BtnStone());
    EXPECT_FALSE(Form->Find_Button(6404)->clickable);
    EXPECT_FALSE(Shows(Form, 6421));
    // The tap still reaches the form although the button is not clickable, so the choice is
    // remembered. Without a stone it has no effect: the plain rate stays, and the box is 185, the
    // one for an attempt without a stone.
    Tap(6404);
    EXPECT_TRUE(Form->Get_UseStone());
    EXPECT_EQ(Label(Form, 6415), "89%");
    Tap(6402);
    EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(185));
    // 20102 declines, so the form stays idle and can be confirmed further down.
    Msg().Answer_Message1(20102);
    // Stones bought: code 19 shows the count and makes it available with the range.
    Char().iStone = 2;
    GUI->On_Action(C::ZRA_RF_STONE, 0, nullptr);
    EXPECT_EQ(Label(Form, 6417), "2");
    EXPECT_TRUE(Form->Get_BtnStone());
    EXPECT_TRUE(Form->Find_Button(6404)->clickable);
    EXPECT_TRUE(Shows(Form, 6421));
    // The earlier choice takes effect without another tap: 89 plus the level 0 bonus of 5.
    EXPECT_EQ(Label(Form, 6415), "89% - 94%");
    ASSERT_NO_FATAL_FAILURE(Confirm());
    // The text can still be read after Confirm has answered the box; 186 is the question for an
    // attempt with a stone.
    EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(186));
    H().advance(2 * kCycleMs + 100);
    // The last field is 1 when a stone is used and 0 when not.
    EXPECT_EQ(Events_Of("send "), V{"send 605/1001/1"});
    // Switched off again: the plain rate.
    Reply(0, 0, nullptr);
    Tap(6404);
    EXPECT_EQ(Label(Form, 6415), "89%");
}

TEST_F(ItemWakeTest, TheRequestGoesOutWhenTheAnimationEndsItsSecondCycle) {
    Open_With(1001, 2, 0);
    ASSERT_NO_FATAL_FAILURE(Confirm());
    EXPECT_EQ(Events_Of("sound "), V{"sound 21"});
    EXPECT_TRUE(Form->Get_Waiting());
    EXPECT_TRUE(Cover());
    EXPECT_TRUE(Shows(Form, 6422));
    // 900 ms in: one cycle has ended and the second has begun.
    H().advance(kCycleMs + 100);
    EXPECT_EQ(Events_Of("send "), V{}) << "after the first cycle";
    // 1500 ms in, 100 short of the second cycle's end; the next step reaches 1700 and passes it.
    H().advance(kCycleMs - 200);
    EXPECT_EQ(Events_Of("send "), V{}) << "before the second cycle's end";
    H().advance(200);
    EXPECT_EQ(Events_Of("send "), V{"send 605/1001/0"});
    // The animation cycles on until the reply; the request went once.
    H().advance(5 * kCycleMs);
    EXPECT_EQ(Events_Of("send "), V{"send 605/1001/0"});
    // 5700 ms hold seven full cycles. The lower bound keeps the test from depending on the exact
    // number.
    EXPECT_GE(Form->Get_Count(), 6);
    // The buttons and the back key do nothing under the cover.
    Take();
    Tap(6402);
    Tap(6400);
    // The key counts as handled although nothing closes, so it does not go on to something else.
    EXPECT_TRUE(GUI->On_Escape());
    EXPECT_FALSE(Msg().Is_Message1());
    EXPECT_TRUE(Form->Get_Active());
}

TEST_F(ItemWakeTest, AnAcceptedReplyOpensThePopUpWhoseEndAppliesTheOutcome) {
    // The server sends the new totals and the form takes them as they are; it does not subtract
    // the cost or the used copy itself.
    const std::string totals = R"({"cash":"700","free_cash":0,"point":9,"free_point":1,"cnt":1,"stone":3})";
    const struct {
        const char* name;
        int32_t star, maxStar;
        uint16_t ok;
        // The step count once the pop-up has ended: one more on success, unchanged on failure.
        int32_t after;
        // A step that completes a star leaves all six marks lit, although its crystal count, 6 %
        // 6, is 0.
        V marks;
        // Abilities grow only when a star is completed. The star for level n adds n to temper and
        // 2n to power: level 1 gives 4 + 1 and 2 + 2, level 5 gives 4 + 5 and 2 + 10.
        int16_t temper, power;
        const char* cost;
        const char* rate;
    } cases[] = {
        {"a crystal",
         7,
         5,
         1,
         8,
         {"power_s", "power_s", "power_blank_s", "power_blank_s", "power_blank_s", "power_blank_s"},
         4,
         2,
         "200",
         "81%"},
        {"a new star",
         5,
         5,
         1,
         6,
         {"power_s", "power_s", "power_s", "power_s", "power_s", "power_l"},
         5,
         4,
         "200",
         "83%"},
        {"the top level",
         29,
         5,
         1,
         30,
         {"power_s", "power_s", "power_s", "power_s", "power_s", "power_l"},
         9,
         12,
         "",
         ""},
        {"a failure",
         7,
         5,
         0,
         7,
         {"power_s", "power_blank_s", "power_blank_s", "power_blank_s", "power_blank_s", "power_blank_s"},
         4,
         2,
         "200",
         "82%"},
    };
    for (const auto& c : cases) {
        Open_With(1001, 2, c.star, c.maxStar);
        ASSERT_NO_FATAL_FAILURE(Confirm());
        H().advance(2 * kCycleMs + 100);
        // Clears the confirmation's sound and the request, so that the sound checked below is the
        // pop-up's.
        Take();
        Reply(0, c.ok, &totals);
        EXPECT_FALSE(Form->Get_Waiting()) << c.name;
        EXPECT_FALSE(Cover()) << c.name;
        EXPECT_FALSE(Shows(Form, 6422)) << c.name;
        // Copies, stones and cash change with the reply itself; the star waits for the pop-up's
        // end.
        EXPECT_EQ(Label(Form, 6414), "1") << c.name;
        EXPECT_EQ(Label(Form, 6417), "3") << c.name;
        EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), 700) << c.name;
        EXPECT_EQ(Events_Of("rf 17/"), V{"rf 17/" + std::to_string(c.ok)}) << c.name;
        auto* popup = GUI->Get_Form(C::ZR_FORM_ITEM_WAKE_RESULT);
        H().advance(300);
        EXPECT_TRUE(popup->Get_Active()) << c.name;
        EXPECT_EQ(Sprite(popup, 14101), c.ok ? "success" : "fail") << c.name;
        EXPECT_EQ(Events_Of("sound "), V{c.ok ? "sound 22" : "sound 23"}) << c.name;
        // After 300 ms the pop-up is open but has not reported its end; that comes within the next
        // 1000 ms as refresh 18, and the closing follows.
        EXPECT_EQ(Events_Of("rf 18/"), V{}) << c.name;
        H().advance(1000);
        EXPECT_EQ(Events_Of("rf 18/"), V{"rf 18/0"}) << c.name;
        H().advance(300);
        EXPECT_FALSE(popup->Get_Active()) << c.name;
        EXPECT_EQ(Item().iStar, c.after) << c.name;
        EXPECT_EQ(Marks(), c.marks) << c.name;
        EXPECT_EQ(Item().Ab.iTemper, c.temper) << c.name;
        EXPECT_EQ(Item().Ab.iPower, c.power) << c.name;
        EXPECT_EQ(Label(Form, 6416), c.cost) << c.name;
        EXPECT_EQ(Label(Form, 6415), c.rate) << c.name;
        // Three stones are owned in each case, so only the top level, 30, can make the switch
        // unavailable.
        EXPECT_EQ(Form->Get_BtnStone(), c.after < 30) << c.name;
        Show(C::ZR_FORM_ITEM_WAKE, false);
    }
}

TEST_F(ItemWakeTest, RefusedAndUnparsableReplies) {
    // popup follows the code and totals follows the text. A refusal applies its totals without a
    // pop-up; an accepted reply whose text is broken or absent opens the pop-up and leaves the
    // totals alone.
    const struct {
        const char* name;
        int32_t code;
        std::string text;
        bool popup, totals;
    } cases[] = {{"refused", 166, R"({"cash":"40","free_cash":0,"cnt":5,"stone":0})", false, true},
                 {"broken text", 0, "{\"cash\":\"4", true, false},
                 {"no text", 0, "", true, false}};
    for (const auto& c : cases) {
        // One stone is given before the form opens, so the switch starts available and only the
        // refusal's "stone":0 can turn it off.
        Totals(1000, 0, 0, 0, 1);
        Open_With(1001, 2, 0);
        ASSERT_NO_FATAL_FAILURE(Confirm());
        H().advance(2 * kCycleMs + 100);
        Take();
        // Earlier cases may have logged the same line, so the list is emptied before the reply.
        Errors.clear();
        Reply(c.code, 1, c.text.empty() ? nullptr : &c.text);
        H().advance(300);
        EXPECT_FALSE(Cover()) << c.name;
        EXPECT_EQ(GUI->Get_Form(C::ZR_FORM_ITEM_WAKE_RESULT)->Get_Active(), c.popup) << c.name;
        EXPECT_EQ(Msg().Is_Message1(), c.code != 0) << c.name;
        EXPECT_EQ(Item().iCnt, c.totals ? 5 : 2) << c.name;
        EXPECT_EQ(Char().iStone, c.totals ? 0 : 1) << c.name;
        EXPECT_EQ(Form->Get_BtnStone(), !c.totals) << c.name;
        EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), c.totals ? 40 : 1000) << c.name;
        EXPECT_EQ(Logged_Error("Recv_WakeItem json error"), c.name == std::string("broken text")) << c.name;
        // ok is 1 in these replies, yet the star has not moved: a refusal brings no outcome, and
        // in the other cases the pop-up is still running at 300 ms.
        EXPECT_EQ(Item().iStar, 0) << c.name;
        if (Msg().Is_Message1()) Msg().Answer_Message1(20100);
        H().advance(2000);  // the pop-up, when open, ends and closes
        Show(C::ZR_FORM_ITEM_WAKE, false);
    }
}

TEST_F(ItemWakeTest, AReloginDuringTheWaitReturnsToIdle) {
    Open_With(1001, 2, 3);
    ASSERT_NO_FATAL_FAILURE(Confirm());
    // Stops between the first cycle and the request, so there is a pending request for the relogin
    // to drop.
    H().advance(kCycleMs + 100);
    GUI->On_ReLogin();
    EXPECT_FALSE(Form->Get_Waiting());
    EXPECT_FALSE(Cover());
    EXPECT_FALSE(Shows(Form, 6422));
    // 3200 ms is well past the time the dropped attempt would have sent its request.
    H().advance(4 * kCycleMs);
    EXPECT_EQ(Events_Of("send 605/"), V{});
    EXPECT_EQ(Item().iStar, 3);
    // Idle again: a new attempt goes through.
    ASSERT_NO_FATAL_FAILURE(Confirm());
    H().advance(2 * kCycleMs + 100);
    EXPECT_EQ(Events_Of("send 605/"), V{"send 605/1001/0"});
}

TEST_F(ItemWakeTest, AnItemWithoutRowsClearsTheFormButStaysChosen) {
    for (int32_t no : {1004, 1005}) {
        // A complete item is shown first, so there is something on the form to clear.
        Open_With(1001, 2, 0);
        Json rows = Json::array({Owned_Item(1, 1001, 2, 0), Owned_Item(2, no, 2, 0)});
        Inventory(rows);
        GUI->On_Action(C::ZRA_RF_WAKE_ITEM, no, nullptr);
        // The number is kept, which is why the attempt below answers 188 and not the 187 for
        // nothing chosen.
        EXPECT_EQ(Form->Get_ItemNo(), no);
        EXPECT_FALSE(Form->Find_Widget(6401)->node()->activeSelf()) << no;
        EXPECT_FALSE(Shows(Form, 6402)) << no;
        EXPECT_EQ(Label(Form, 6416), "") << no;
        EXPECT_FALSE(Form->Get_BtnStone()) << no;
        Tap(6402);
        EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(188)) << no;
        Msg().Answer_Message2(20300);
        // Code 16 with 0 clears and unchooses.
        GUI->On_Action(C::ZRA_RF_WAKE_ITEM, 0, nullptr);
        EXPECT_EQ(Form->Get_ItemNo(), 0);
        Show(C::ZR_FORM_ITEM_WAKE, false);
    }
}

TEST_F(ItemWakeTest, ButtonsOpenTheirFormsAndCloseBackToThePersonalMenu) {
    // A null code means no refresh 25 is expected. The help form gets one carrying 6, the page for
    // this form.
    const struct {
        int32_t button, form;
        const char* code;
    } cases[] = {{6401, C::ZR_FORM_ITEM_SELECT, nullptr},
                 {6405, C::ZR_FORM_ITEM_SELECT, nullptr},
                 {6403, C::ZR_FORM_ITEM_STONE, nullptr},
                 {6406, C::ZR_FORM_HELP, "rf 25/6"}};
    for (auto c : cases) {
        Open_With(1001, 2, 0);
        Tap(c.button);
        H().advance(300);
        EXPECT_TRUE(GUI->Get_Form(c.form)->Get_Active()) << c.button;
        // The opened form lies over this one, which must stay active beneath it.
        EXPECT_TRUE(Form->Get_Active()) << c.button;
        EXPECT_EQ(Events_Of("rf 25/"), c.code ? V{c.code} : V{}) << c.button;
        Show(c.form, false);
        Show(C::ZR_FORM_ITEM_WAKE, false);
    }
    for (bool key : {false, true}) {
        // Starts from an empty list, so that the single entry found later is the one closing
        // added.
        GUI->Clear_CloseList();
        Open_With(1001, 2, 0);
        if (key)
            EXPECT_TRUE(GUI->On_Escape());
        else
            Tap(6400);
        H().advance(300);
        EXPECT_FALSE(Form->Get_Active()) << key;
        EXPECT_TRUE(GUI->Get_Form(C::ZR_FORM_PERSONAL_MENU)->Get_Active()) << key;
        ASSERT_EQ(GUI->Get_CloseList().size(), 1u) << key;
        EXPECT_EQ(GUI->Get_CloseList()[0]->Get_FormID(), C::ZR_FORM_PERSONAL_MENU) << key;
        EXPECT_EQ(Events_Of("sound "), V{"sound 1"}) << key;
        Show(C::ZR_FORM_PERSONAL_MENU, false);
    }
}

}  // namespace
