// The personal menu's buttons, the FAQ page and the trial rule, the ranking
// menus, and the career record's statistics and last races.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrDeploy.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "platform/io/Services.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "standings/zrFormPersonalMenu.h"
#include "standings/zrFormPersonalRecord.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using plat::Json;

// Drives the forms through their own handlers and reads back three traces: the form states, the
// close list, and the record of sounds and sends that Take() returns and empties.
class PersonalTest : public zr::test::StableFixture {
protected:
    // The services are reset after the base set-up and again in TearDown, so the system calls a
    // test counts are its own. The messages are loaded because labels are compared with their
    // texts.
    void SetUp() override {
        StableFixture::SetUp();
        plat::Services::reset();
        OM->Get_MessageManager()->Load_Message(true);
    }
    void TearDown() override { plat::Services::reset(); }
    zrIFormBase* Form(int32_t id) { return GUI->Get_Form(id); }
    // Opens a form alone, with an empty close list and record.
    void Only(int32_t id) {
        // The form is shown before the two lists are emptied, so whatever the showing itself adds
        // to them is dropped and a test sees just what follows.
        Show(id, true);
        GUI->Clear_CloseList();
        Take();
    }
    // Calls the handler directly with a null sender and returns its answer: true when the form
    // claims the button. The clock then runs on by 300, so a test looks at the forms after the
    // change has settled.
    bool Click(int32_t form, int32_t button, bool* pSound = nullptr) {
        bool bSound = false;
        const bool r = Form(form)->On_ButtonClick(nullptr, button, bSound);
        if (pSound) *pSound = bSound;
        H().advance(300);
        return r;
    }
    // Reduces the close list to form ids in list order, so one comparison checks both its length
    // and its content.
    std::vector<int32_t> Close_List() {
        std::vector<int32_t> out;
        for (auto* f : GUI->Get_CloseList()) out.push_back(f->Get_FormID());
        return out;
    }
    std::string Label(int32_t form, int32_t id) { return Form(form)->Find_Label(id)->getText(); }
    // Hands out the live record by reference; what a test writes here is what the record form
    // draws at its next showing.
    zrCharData& Char() { return *OM->Get_CharManager()->Get_PData(); }
};

TEST_F(PersonalTest, EachPageButtonClosesTheMenuAndOpensItsPage) {
    // The ids do not run in parallel: 5009 leads to 7900, but 5010 to 7800 and 5011 to 7600. A
    // rule computed from the button number would fail here.
    const struct {
        int32_t button, form;
    } cases[] = {{5001, 5100}, {5002, 5200}, {5003, 6200}, {5004, 5600}, {5006, 6400}, {5007, 6500},
                 {5008, 7000}, {5009, 7900}, {5010, 7800}, {5011, 7600}, {5012, 17500}};
    for (const auto& c : cases) {
        Only(C::ZR_FORM_PERSONAL_MENU);
        ASSERT_TRUE(Click(C::ZR_FORM_PERSONAL_MENU, c.button)) << c.button;
        EXPECT_FALSE(Open(C::ZR_FORM_PERSONAL_MENU)) << c.button;
        EXPECT_TRUE(Open(c.form)) << c.button;
        // One entry, the new page, means the page replaced the menu in the close list and was not
        // stacked on top of it.
        EXPECT_EQ(Close_List(), std::vector<int32_t>{c.form}) << c.button;
        // Hides the page, so that the next round starts without it and its Open() check cannot
        // pass on a leftover.
        Show(c.form, false);
    }
    // An id the menu has no case for is answered with false.
    EXPECT_FALSE(Click(C::ZR_FORM_PERSONAL_MENU, 5013));
}

TEST_F(PersonalTest, TheFaqButtonOpensTheRegionsPageAndKeepsTheMenu) {
    Only(C::ZR_FORM_PERSONAL_MENU);
    ASSERT_TRUE(Click(C::ZR_FORM_PERSONAL_MENU, zrFormPersonalMenu::FAQ_BUTTON));
    EXPECT_TRUE(Open(C::ZR_FORM_PERSONAL_MENU));
    EXPECT_TRUE(Close_List().empty());
    // The count is asserted before calls[0] is read; with an empty log the index would be out of
    // range.
    const auto& calls = plat::Services::get().system.calls();
    ASSERT_EQ(calls.size(), 1u);
    // In the fixture's state the click takes the address of region 1. Faq_Url(0) below builds the
    // one for region 0 from another base and the same page path.
    EXPECT_EQ(calls[0].detail, zrDeploy::Get()->stFaqUrl1 + "mobile/faq/faq01.html");
    EXPECT_EQ(zrFormPersonalMenu::Faq_Url(0), zrDeploy::Get()->stFaqUrl0 + "mobile/faq/faq01.html");
}

TEST_F(PersonalTest, OnATrialServerTheGiftCodeButtonStaysHidden) {
    zrIFormBase* menu = Form(C::ZR_FORM_PERSONAL_MENU);
    Only(C::ZR_FORM_PERSONAL_MENU);
    EXPECT_TRUE(menu->Find_Button(5010)->node()->activeSelf());
    // The menu is hidden before the flag changes so that the next Only() is a real new showing,
    // which is when the trial rule is applied.
    Show(C::ZR_FORM_PERSONAL_MENU, false);
    OM->Get_Profile()->Set_TrialServer(true);
    Only(C::ZR_FORM_PERSONAL_MENU);
    EXPECT_FALSE(menu->Find_Button(5010)->node()->activeSelf());
    Show(C::ZR_FORM_PERSONAL_MENU, false);
    OM->Get_Profile()->Set_TrialServer(false);
    Only(C::ZR_FORM_PERSONAL_MENU);
    // The rule hides the button and does not bring it back: with the flag false again, a new
    // showing still leaves 5010 inactive. Its neighbour 5011 is untouched.
    EXPECT_FALSE(menu->Find_Button(5010)->node()->activeSelf());
    EXPECT_TRUE(menu->Find_Button(5011)->node()->activeSelf());
}

TEST_F(PersonalTest, RankingMenusOpenTheirPagesAndGoBackToTheHub) {
    // A page's tab strip reports its first tab when the page first shows: the page asks
    // for that tab's list in its first mode.
    const struct {
        // The last row of each menu is its back button, which has the menu's own id. It leads to
        // 5000 with the sound flag set and asks for nothing, hence the null in the last column.
        int32_t menu, button, target;
        bool bSound;
        const char* asked;
    } cases[] = {{6500, 6501, 6600, false, "send 721/1/1"},  {6500, 6502, 6800, false, "send 725/1/1"},
                 {6500, 6503, 16300, false, "send 729/1/1"}, {6500, 6500, 5000, true, nullptr},
                 {7600, 7601, 6700, false, "send 723/1/1"},  {7600, 7602, 6900, false, "send 727/1/1"},
                 {7600, 7603, 16400, false, "send 731/1/1"}, {7600, 7600, 5000, true, nullptr}};
    for (const auto& c : cases) {
        Only(c.menu);
        bool bSound = false;
        ASSERT_TRUE(Click(c.menu, c.button, &bSound)) << c.button;
        EXPECT_FALSE(Open(c.menu)) << c.button;
        EXPECT_TRUE(Open(c.target)) << c.button;
        EXPECT_EQ(Close_List(), std::vector<int32_t>{c.target}) << c.button;
        EXPECT_EQ(bSound, c.bSound) << c.button;
        // The conditional evaluates one branch, so the null of a back row is not turned into a
        // std::string, which would be undefined. A page row expects the tab's sound first and then
        // its request.
        EXPECT_EQ(Take(), c.bSound ? V{"sound 1"} : (V{"sound 9", c.asked})) << c.button;
        Show(c.target, false);
    }
    for (int32_t menu : {6500, 7600}) {
        Only(menu);
        ASSERT_TRUE(Form(menu)->On_Escape());
        H().advance(300);
        EXPECT_TRUE(Open(C::ZR_FORM_PERSONAL_MENU));
        EXPECT_EQ(Take(), V{"sound 1"});
        // The same call that returned true a moment ago now returns false, because the menu is no
        // longer shown and leaves the key to others. The ids 6504 and 7604 are no buttons of these
        // menus.
        EXPECT_FALSE(Form(menu)->On_Escape());
        EXPECT_FALSE(Click(menu, menu + 4));
        Show(C::ZR_FORM_PERSONAL_MENU, false);
    }
}

TEST_F(PersonalTest, TheRecordDrawsTheStatisticsAtEveryShowingAndAsksForTheLastRaces) {
    const struct {
        // The rate is w1 * 100 / races, so 1 of 3 gives 33%, and zero races give 0% with no
        // division. The last column is races - w1 - w2 - w3: 10 - 3 - 2 - 1 = 4. In the last case
        // 4 - 6 = -2 is shown as 0.
        int32_t races, w1, w2, w3;
        const char *rate, *other;
    } cases[] = {{3, 1, 0, 0, "33%", "2"},
                 {10, 3, 2, 1, "30%", "4"},
                 {2, 1, 0, 0, "50%", "1"},
                 {0, 0, 0, 0, "0%", "0"},
                 {4, 2, 2, 2, "50%", "0"}};
    for (const auto& c : cases) {
        // Written before the page opens, since the labels are filled at the showing. Each round
        // uses the same form, so a label kept from the round before would be caught.
        Char().NumRace = c.races, Char().NumWin1 = c.w1, Char().NumWin2 = c.w2, Char().NumWin3 = c.w3;
        Only(C::ZR_FORM_PERSONAL_MENU);
        ASSERT_TRUE(Click(C::ZR_FORM_PERSONAL_MENU, 5001));
        EXPECT_EQ(Label(5100, 5109), c.rate) << c.races << "/" << c.w1;
        EXPECT_EQ(Label(5100, 5108), c.other) << c.races << "/" << c.w1;
        EXPECT_EQ(Label(5100, 5103), std::to_string(c.races));
        // Every showing sends the request for the last races once, even though the form was shown
        // in earlier rounds.
        EXPECT_EQ(Take(), V{"send 12/0/0"});
        Show(5100, false);
    }
    Char().stReward = "12.5M", Char().NumZR = 7, Char().NumH3 = 2;
    Only(5100);
    EXPECT_EQ(Label(5100, 5101), "12.5M");
    EXPECT_EQ(Label(5100, 5110), "7");
    EXPECT_EQ(Label(5100, 5115), "2");
}

TEST_F(PersonalTest, TheLastRacesFillThreeRows) {
    Only(5100);
    zrIFormBase* rec = Form(5100);
    // The rows start hidden and wait for the reply. Their ids are 10 apart, and within a row +0 is
    // the race, +1 the horse, +2 the place and +3 the date.
    for (int32_t w : {5121, 5131, 5141}) EXPECT_FALSE(rec->Find_Widget(w)->node()->activeSelf());
    Json c_h = Json::array();
    // Five entries against three rows. Place 0 also gets the empty name, and p % 9 + 1 keeps the
    // day to one digit: 21 gives 3 + 1, so "2026-12-04".
    const int places[] = {0, 1, 3, 4, 21};
    for (int p : places)
        c_h.push_back({{"name", p == 0 ? "" : "Cup " + std::to_string(p)},
                       {"map_no", 1},
                       {"way_no", 999},
                       {"horse_name", "H" + std::to_string(p)},
                       {"re_loc", p},
                       {"date", "2026-12-0" + std::to_string(p % 9 + 1) + " 10:00:00"}});
    ASSERT_TRUE(Recv(C::ZRS_CHAR_HISTORY, 0, plat::dumpJson(Json{{"c_h", c_h}})));
    const struct {
        // Places below 4 are drawn as a sprite whose number is 45 plus the place, so 3 gives
        // CO_0048, and their label is empty. The date is cut to month and day.
        int32_t row;
        const char *name, *sprite, *place, *date;
    } rows[] = {{5121, "", "CO_0045", "", "12/01"},
                {5131, "Cup 1", "CO_0046", "", "12/02"},
                {5141, "Cup 3", "CO_0048", "", "12/04"}};
    for (const auto& r : rows) {
        EXPECT_TRUE(rec->Find_Widget(r.row)->node()->activeSelf()) << r.row;
        // The nameless row is left out here; its text comes from the messages and is checked after
        // the loop.
        if (*r.name) {
            EXPECT_EQ(Label(5100, r.row), r.name);
        }
        EXPECT_EQ(Label(5100, r.row + 2), r.place);
        EXPECT_TRUE(rec->Find_Sprite(r.row + 2)->node()->activeSelf());
        EXPECT_EQ(rec->Find_Sprite(r.row + 2)->sprite, r.sprite);
        EXPECT_EQ(Label(5100, r.row + 3), r.date);
    }
    // A nameless race of a layout the catalogue does not know shows the course name alone.
    EXPECT_EQ(Label(5100, 5121), zrFormSteps::Message(31));
    EXPECT_EQ(Label(5100, 5122), "H0");

    // Places of 4 and more read "{0}th"; the fourth and fifth entries find no row.
    c_h.erase(c_h.begin(), c_h.begin() + 3);
    // The list now starts with places 4 and 21. Two entries fill two rows, and a shorter reply
    // does not clear the third.
    ASSERT_TRUE(Recv(C::ZRS_CHAR_HISTORY, 0, plat::dumpJson(Json{{"c_h", c_h}})));
    EXPECT_EQ(Label(5100, 5123), "4th");
    // A row shows its place either as text or as a sprite, so the sprite the first reply switched
    // on must go off again.
    EXPECT_FALSE(rec->Find_Sprite(5123)->node()->activeSelf());
    EXPECT_EQ(Label(5100, 5133), "21th");
    EXPECT_EQ(Label(5100, 5143), "");  // still the third race of the first reply

    // Showing again hides the rows; a reply without "c_h", or text that is no JSON, leaves them hidden.
    Show(5100, false);
    Only(5100);
    ASSERT_TRUE(Recv(C::ZRS_CHAR_HISTORY, 0, "{}"));
    // Recv() is still true for cut-off text: the form took the message, logged the failure and
    // drew nothing. The rfind(..., 0) == 0 below tests that the log line starts with the given
    // words.
    ASSERT_TRUE(Recv(C::ZRS_CHAR_HISTORY, 0, "{\"c_h\": ["));
    ASSERT_FALSE(Errors.empty());
    EXPECT_EQ(Errors.back().rfind("Recv_History error : ", 0), 0u) << Errors.back();
    for (int32_t w : {5121, 5131, 5141}) EXPECT_FALSE(rec->Find_Widget(w)->node()->activeSelf());
}

TEST_F(PersonalTest, TheRecordGoesBackToTheHub) {
    // Both ways back end in the same state and the same single sound. The button reports its sound
    // through the flag, while the escape key has no flag to pass on.
    for (bool bEscape : {false, true}) {
        Only(5100);
        bool bSound = false;
        if (bEscape) {
            ASSERT_TRUE(Form(5100)->On_Escape());
            H().advance(300);
        } else {
            ASSERT_TRUE(Click(5100, 5100, &bSound));
            EXPECT_TRUE(bSound);
        }
        EXPECT_TRUE(Open(C::ZR_FORM_PERSONAL_MENU));
        EXPECT_FALSE(Open(5100));
        EXPECT_EQ(Close_List(), std::vector<int32_t>{5000});
        EXPECT_EQ(Take(), V{"sound 1"});
        Show(5000, false);
    }
    // The loop has left the record hidden, so it declines the key.
    EXPECT_FALSE(Form(5100)->On_Escape());
}

}  // namespace
