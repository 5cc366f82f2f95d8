// The regular-season menu: the countdown and when it is redrawn, the rank
// request at each showing and the new-season request once per season start,
// the level buttons, the ranking, help and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "competitions/zrFormRegularList.h"
#include "competitions/zrFormRegularMenu.h"
#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "stable/zrCharManager.h"
#include "tests/stable/PeripheryFixture.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using M = zrFormRegularMenu;

// Each test starts with the server clock pinned to one fixed second and the menu looked up by form
// id. Season bounds are then written relative to Server_Now(), so the expected countdown texts
// come out the same on each run.
class RegularMenuTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        Set_Clock(1'800'000'000);
        // The cast gives null when the id holds no form or one of another class. The fatal
        // assertion after it then keeps the test body from running on a null pointer.
        Menu = dynamic_cast<M*>(Form(C::ZR_FORM_REGULAR_MENU));
        ASSERT_NE(Menu, nullptr);
    }
    zrSetting& Setting() { return OM->Get_ServerManager()->Get_Setting(); }
    // Writes the bounds into the settings without telling the menu, so a label changes only at its
    // next redraw. The redraw tests depend on this.
    void Season(int start, int end) {
        Setting().iReStSec = start;
        Setting().iReEndSec = end;
    }
    int Count(const V& ev, const std::string& e) { return int(std::count(ev.begin(), ev.end(), e)); }
    M* Menu = nullptr;
};

// The day form starts above 86400 seconds, not at it: 86400 is still "24:00:00" while 86401 is "1
// days 0 hours left". The widest span, 4294967295 seconds, needs the 64-bit argument: 49710 days
// leave 23295 seconds, which is 6 hours. Zero and negative spans give an empty text.
TEST_F(RegularMenuTest, TimeLeft) {
    const struct {
        int64_t left;
        std::string text;
    } cases[] = {
        {int64_t(INT32_MAX) - INT32_MIN, "49710 days 6 hours left"},
        {86400 + 3600 + 60, "1 days 1 hours left"},
        {3 * 86400 + 23 * 3600 + 3599, "3 days 23 hours left"},
        {86401, "1 days 0 hours left"},
        {86400, "24:00:00"},
        {3600 + 60 + 1, "01:01:01"},
        {1, "00:00:01"},
        {0, ""},
        {-30, ""},
    };
    for (auto& c : cases) EXPECT_EQ(M::Time_Left(c.left), c.text) << c.left;
}

TEST_F(RegularMenuTest, CountdownOnShowingEachLocalSecondAndCode26) {
    auto* pd = OM->Get_CharManager()->Get_PData();
    pd->iBonus = 340;
    pd->NumReRace = 12;
    Season(Server_Now() - 1000, Server_Now() + 3661);
    Show(C::ZR_FORM_REGULAR_MENU, true);
    EXPECT_EQ(Label(2000, 2001), "340");
    EXPECT_EQ(Label(2000, 2002), "12");
    EXPECT_EQ(Label(2000, 2003), "01:01:01");

    Show(C::ZR_FORM_REGULAR_MENU, false);
    // Of the 3661 seconds left at the showing 3659 remain, which is one hour and 59 seconds.
    Set_Clock(Server_Now() + 2);
    Menu->Update();
    EXPECT_EQ(Label(2000, 2003), "01:00:59") << "redrawn while hidden";
    // The end moves but the clock does not, so an Update that redraws at most once a second must
    // leave the old text standing.
    Setting().iReEndSec = Server_Now();
    Menu->Update();
    EXPECT_EQ(Label(2000, 2003), "01:00:59") << "once a second";
    // The broadcast redraws at once, within a second that Update has already used. No time is
    // left, so the label goes empty.
    GUI->On_Action(C::ZRA_RF_REGULAR_DATA, 0, nullptr);
    EXPECT_EQ(Label(2000, 2003), "") << "code 26; the season is over";
    Setting().iReEndSec = Server_Now() + 90060;
    OM->Set_Mode(3);
    Set_Clock(Server_Now() + 1);
    Menu->Update();
    EXPECT_EQ(Label(2000, 2003), "") << "not outside the interface";
    // The clock stays where it was, yet this Update redraws: the one skipped in mode 3 must not
    // have used up the second. 90059 seconds are left, 1 day and 3659 seconds.
    OM->Set_Mode(2);
    Menu->Update();
    EXPECT_EQ(Label(2000, 2003), "1 days 1 hours left");
}

// A season start counts as seen at its first showing, whether or not the request goes out. The
// second step is therefore silent although its season is over: its start was seen while still
// running. An end equal to now is not yet over.
TEST_F(RegularMenuTest, RankAtEachShowingNewSeasonOncePerSeasonStart) {
    const struct {
        const char* what;
        int start, end;  // relative to now
        bool ask;
    } steps[] = {
        {"running season, first look", -500, 500, false},
        {"same start, now over", -500, -1, false},
        {"a new start, over", -400, -1, true},
        {"the same start again", -400, -1, false},
        {"another start, ends now", -300, 0, false},
        {"another start, over", -200, -1, true},
    };
    for (auto& s : steps) {
        Season(Server_Now() + s.start, Server_Now() + s.end);
        Show(C::ZR_FORM_REGULAR_MENU, true);
        // Taking the events after each showing empties the record, so the counts below belong to
        // this step alone.
        const V ev = Take();
        EXPECT_EQ(Count(ev, "send 382/0/0"), 1) << s.what;
        EXPECT_EQ(Count(ev, "send 380/0/0"), s.ask ? 1 : 0) << s.what;
        Show(C::ZR_FORM_REGULAR_MENU, false);
    }
}

TEST_F(RegularMenuTest, LevelButtonsOpenTheListOfTheirLevel) {
    // Indexed by button offset, and not in number order: 2001 opens level 0, 2002 opens level 5,
    // 2006 opens level 1 and 2007 opens level 6.
    const int levels[] = {0, 5, 4, 3, 2, 1, 6};
    auto* list = dynamic_cast<zrFormRegularList*>(Form(C::ZR_FORM_REGULAR_LIST));
    // Starts the return mode at a value other than 0, so the 0 expected after the first click has
    // to come from that click.
    GUI->On_Action(C::ZRA_RF_MATCH_RETURN_MODE, 1, nullptr);
    for (int b = 0; b < 7; ++b) {
        Show(C::ZR_FORM_REGULAR_MENU, true);
        Take();
        ASSERT_TRUE(Click(C::ZR_FORM_REGULAR_MENU, 2001 + b));
        H().advance(300);
        const V ev = Take();
        const std::string lv = std::to_string(levels[b]);
        // Gives the position of the first match, or the size of the list when there is none. The
        // two comparisons below together prove that both events are present and that the level is
        // broadcast first.
        auto at = [&](const std::string& e) { return std::find(ev.begin(), ev.end(), e) - ev.begin(); };
        EXPECT_LT(at("rf 13/" + lv), at("rf 73/0")) << b;
        EXPECT_LT(at("rf 73/0"), long(ev.size())) << b;
        EXPECT_EQ(Count(ev, "send 501/" + lv + "/0"), 1) << b;
        EXPECT_TRUE(Open(C::ZR_FORM_REGULAR_LIST)) << b;
        EXPECT_FALSE(Open(C::ZR_FORM_REGULAR_MENU)) << b;
        EXPECT_EQ(list->Get_Mode(), levels[b]);
        EXPECT_EQ(list->Get_RetMode(), 0) << "back leads to the menu";
        Show(C::ZR_FORM_REGULAR_LIST, false);
    }
    EXPECT_EQ(M::Level_Of(2000), -1);
    EXPECT_EQ(M::Level_Of(2008), -1);
}

TEST_F(RegularMenuTest, RankingHelpAndBack) {
    Show(C::ZR_FORM_REGULAR_MENU, true);
    // 2008 lies just past the level buttons, which is why Level_Of gives -1 for it, and it leads
    // to the ranking.
    ASSERT_TRUE(Click(C::ZR_FORM_REGULAR_MENU, 2008));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_REGULAR_RANK));
    EXPECT_FALSE(Open(C::ZR_FORM_REGULAR_MENU));
    ASSERT_TRUE(Click(C::ZR_FORM_REGULAR_RANK, 2700));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_REGULAR_MENU)) << "the ranking leads back";
    EXPECT_FALSE(Open(C::ZR_FORM_REGULAR_RANK));

    Take();
    ASSERT_TRUE(Click(C::ZR_FORM_REGULAR_MENU, 2009));
    H().advance(300);
    const V ev = Take();
    EXPECT_EQ(Count(ev, "rf 25/0"), 1);
    EXPECT_TRUE(Open(C::ZR_FORM_HELP));
    EXPECT_TRUE(Open(C::ZR_FORM_REGULAR_MENU)) << "help opens over the menu";
    Show(C::ZR_FORM_HELP, false);

    // Both ways out end on the main map, but only the escape path records "sound 1". The menu is
    // shown anew in each pass because the way out closes it.
    for (bool escape : {false, true}) {
        Show(C::ZR_FORM_REGULAR_MENU, true);
        Take();
        if (escape)
            ASSERT_TRUE(Menu->On_Escape());
        else
            ASSERT_TRUE(Click(C::ZR_FORM_REGULAR_MENU, 2000));
        H().advance(300);
        EXPECT_EQ(Count(Take(), "sound 1"), escape ? 1 : 0);
        EXPECT_TRUE(Open(C::ZR_FORM_MAIN_MAP)) << escape;
        EXPECT_FALSE(Open(C::ZR_FORM_REGULAR_MENU)) << escape;
        Show(C::ZR_FORM_MAIN_MAP, false);
    }
    EXPECT_FALSE(Menu->On_Escape()) << "hidden";
}

}  // namespace
