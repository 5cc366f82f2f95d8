// Group battles on the interface scene: the frame and menu (period, buttons by
// the clock, standing, ended mark), the sign-up page, the three list pages and
// the prize table with its special item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competitions/zrStandingList.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrServerManager.h"
#include "groups/zrFormGroupBattleMember.h"
#include "groups/zrFormGroupBattleMenu.h"
#include "groups/zrFormGroupBattleReward.h"
#include "groups/zrGroupManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "standings/zrBattleManager.h"
#include "tests/stable/PeripheryFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using J = nlohmann::json;

// Midnight at UTC+8 of a day in 2027 (an epoch second).
constexpr int64_t kDay = 1'800'000'000 - (1'800'000'000 + 8 * 3600) % 86400;

// Fixture for the group battle pages: each test starts at 13:00 on kDay as the leader (position 1)
// of a named group. Tests feed server replies in through Send and Recv, then read labels, buttons
// and the log of outgoing messages.
class GroupBattleTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        Set_Clock(kDay + 13 * 3600);
        GUI->Load_Templates({18000, 18100, 18200, 18300, 18400, 18500, 18600}, false, 0);
        Me()->stGroupName = "Blue Riders";
        Me()->iGPos = 1;
        // Drops what the setup itself logged, so that the first Sent() of a test holds only that
        // test's messages.
        Take();
    }
    zrCharData* Me() { return OM->Get_CharManager()->Get_PData(); }
    int64_t Now() { return OM->Get_ServerManager()->Get_Second(); }
    // A group battle starting in an hour, with extra keys.
    J Battle(J extra = J::object()) {
        // The second-based times are taken from the clock at the moment of the call, so a test
        // that moves the clock has to build a new battle. Keys in extra replace the defaults, and
        // unknown keys are added.
        J g = {{"type", 3},
               {"name", "Autumn"},
               {"title", ""},
               {"start_at", "2027-01-02 20:00:00"},
               {"end_at", "2027-01-09 22:00:00"},
               {"desc", "Race {0}-{1}"},
               {"start_sec", Now() + 3600},
               {"end_sec", Now() + 86400},
               {"start_hour", 20},
               {"end_hour", 22},
               {"max_mem", 5},
               {"spec_no", 1},
               {"reward", ""}};
        for (auto& [k, v] : extra.items()) g[k] = v;
        return g;
    }
    // The battle is wrapped as the single entry of gb_list. A failed assertion here leaves only
    // this helper, and the calling test runs on.
    void Send(const J& g) { ASSERT_TRUE(Recv(C::ZRS_GROUP_BATTLE_LIST, 0, J{{"gb_list", {g}}}.dump())); }
    template <class T>
    T* F(int32_t id) {
        // Gives nullptr when the form is of another class, so a wrong id or type shows up at the
        // first use.
        return dynamic_cast<T*>(Form(id));
    }
    static std::string Text(int32_t n) { return zrFormSteps::Message(n); }
    // The advisor box's text, or "" when it is not shown; the box is closed.
    std::string Plain() {
        std::string t = Msg().Is_Message2() ? Msg().Get_Text() : "";
        if (!t.empty()) Msg().Answer_Message2(20301);
        return t;
    }
    // The messages sent since the last look.
    V Sent() {
        V out;
        // Take() empties the log, so entries other than "send" are discarded with it and a second
        // call straight after returns nothing.
        for (auto& e : Take())
            if (e.rfind("send ", 0) == 0) out.push_back(e);
        return out;
    }
    // Reads the button node's own flag, not its parents', so it can be true while the page is
    // closed. The form must have a button with this id.
    bool Active(int32_t form, int32_t id) { return Form(form)->Find_Button(id)->node()->activeSelf(); }
    bool Enabled(int32_t form, int32_t id) { return Form(form)->Find_Button(id)->clickable; }
};

TEST_F(GroupBattleTest, ButtonsFollowTheServerClock) {
    const int64_t start = kDay + 86400 + 20 * 3600;  // 20:00 of the next day
    // The battle runs three days from 20:00, but is open only in the daily hours, so both limits
    // can be tested separately.
    const J g = {{"start_sec", start}, {"end_sec", start + 3 * 86400}, {"start_hour", 20}, {"end_hour", 22}};
    EXPECT_FALSE(zrFormGroupBattleMenu::Result_Shown(g, start - 10)) << "10 s before: the sign-up";
    EXPECT_TRUE(zrFormGroupBattleMenu::Result_Shown(g, start - 9)) << "9 s before: the result";
    // Both second limits are exclusive: closed at start_sec itself and at end_sec. The end hour
    // counts in full, so 22 stays open up to 22:59:59, which is start + 10799, and 24 runs to
    // midnight. The 19:00 row lies inside the three days but before the start hour.
    const struct {
        int64_t now;
        int endHour;
        bool open;
    } cases[] = {
        {start, 22, false},                 // at start_sec
        {start + 1, 22, true},              // 20:00:01
        {start + 3 * 3600 - 1, 22, true},   // 22:59:59
        {start + 3 * 3600, 22, false},      // 23:00
        {start + 3 * 3600, 24, true},       // end hour 24: to midnight
        {start + 4 * 3600 - 1, 24, true},   // 23:59:59
        {start + 86400 - 3600, 24, false},  // 19:00 the next day
        {start + 3 * 86400, 24, false},     // at end_sec
    };
    for (const auto& c : cases) {
        // Each case changes its own copy, so g keeps end hour 22 for the Ended checks below.
        J b = g;
        b["end_hour"] = c.endHour;
        EXPECT_EQ(zrFormGroupBattleMenu::Is_Open(b, c.now), c.open)
            << (c.now - start) << " s, end " << c.endHour;
    }
    // The ended mark waits a minute past end_sec: 60 s after it is still not ended, 61 s is.
    EXPECT_FALSE(zrFormGroupBattleMenu::Ended(g, start + 3 * 86400 + 60));
    EXPECT_TRUE(zrFormGroupBattleMenu::Ended(g, start + 3 * 86400 + 61));

    // On the menu: the sign-up button until 10 s before the start, then the result button.
    Send(Battle({{"start_sec", Now() + 10}}));
    Show(C::ZR_FORM_GROUP_BATTLE_MENU, true);
    EXPECT_TRUE(Active(18100, 18106));
    EXPECT_FALSE(Active(18100, 18102));
    EXPECT_FALSE(Enabled(18100, 18105)) << "16:00 is outside the hours";
    // Moves from 10 s before the start to 9 s, the same edge as in the Result_Shown checks above.
    // The menu is then closed and opened again so that it chooses its buttons anew.
    Set_Clock(kDay + 13 * 3600 + 1);
    Later(100);
    Show(C::ZR_FORM_GROUP_BATTLE_MENU, false);
    Show(C::ZR_FORM_GROUP_BATTLE_MENU, true);
    EXPECT_TRUE(Active(18100, 18102));
    EXPECT_FALSE(Active(18100, 18106));
}

TEST_F(GroupBattleTest, MenuAsksTheStandingOnceAMinuteAndDrawsIt) {
    // The text holds a backslash and an n as two characters, which the menu must turn into a real
    // line break. {0} and {1} take start_hour 20 and end_hour 22.
    Send(Battle({{"desc", "From {0}:00 to {1}:59\\nEvery day"}}));
    Show(C::ZR_FORM_GROUP_BATTLE_BG, true);
    Later(300);
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_BATTLE_MENU));
    EXPECT_EQ(Label(18000, 18001), "Autumn");
    // The four numbers are month and day of start_at and end_at without leading zeros: 01-02 and
    // 01-09 give 1, 2, 1, 9.
    EXPECT_EQ(Label(18000, 18002), zrStallText::Fill(Text(442), {1, 2, 1, 9}));
    EXPECT_EQ(Label(18100, 18107), "From 20:00 to 22:59\nEvery day");
    EXPECT_FALSE(Active(18100, 18107)) << "with a group";
    // Opening the frame brought up the menu as well, and the only message from both is the
    // standing request 133.
    EXPECT_EQ(Sent(), V{"send 133/0/0"});
    // The reply has no values for the last two labels, 18105 and 18106, and they must show 0.
    ASSERT_TRUE(
        Recv(C::ZRS_GROUP_BATTLE_LOC, 0, J{{"rank", 3}, {"ba", 700}, {"ba_race", 9}, {"ba_win1", 2}}.dump()));
    const std::pair<int, const char*> labels[] = {{18101, "3"}, {18102, "700"}, {18103, "9"},
                                                  {18104, "2"}, {18105, "0"},   {18106, "0"}};
    for (auto [id, text] : labels) EXPECT_EQ(Label(18100, id), text) << id;
    // The cut-off text is still accepted as a handled message; only the labels show that it was
    // ignored.
    ASSERT_TRUE(Recv(C::ZRS_GROUP_BATTLE_LOC, 0, "{\"rank\":"));
    EXPECT_EQ(Label(18100, 18101), "3") << "a text that does not parse changes nothing";
    Show(C::ZR_FORM_GROUP_BATTLE_MENU, false);
    Show(C::ZR_FORM_GROUP_BATTLE_MENU, true);
    EXPECT_EQ(Sent(), V{}) << "within 60 s: no second request";

    // Without a group: 18107 shows, enter is off and the result button does nothing.
    Me()->stGroupName.clear();
    // The start is already past, so the missing group is what has to keep the result page shut,
    // not the sign-up period.
    Send(Battle({{"start_sec", Now() - 60}}));
    Show(C::ZR_FORM_GROUP_BATTLE_MENU, true);
    EXPECT_TRUE(Active(18100, 18107));
    EXPECT_FALSE(Enabled(18100, 18105));
    ASSERT_FALSE(Open(C::ZR_FORM_GROUP_BATTLE_RESULT));
    // Calls the handler directly, so the group check must sit in the handler and not just in the
    // button's state. The wait after it gives a page time to open, which makes the closed check
    // meaningful.
    F<zrFormGroupBattleMenu>(18100)->_On_Result();
    Later(300);
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_BATTLE_RESULT));

    // Closing the frame closes every page and reports the main map.
    Show(C::ZR_FORM_GROUP_BATTLE_BG, false);
    Later(300);
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_BATTLE_MENU));
    EXPECT_EQ(Sent(), V{"send 8005/0/1600"});
}

TEST_F(GroupBattleTest, SignUpPageCountsMinutesAndSwitches) {
    Send(Battle({{"start_sec", Now() + 150}}));
    Show(C::ZR_FORM_GROUP_BATTLE_MEMBER, true);
    // The page asks for the member list (139) and also reports its own form number with 8005;
    // reopening later repeats only the second.
    EXPECT_EQ(Sent(), (V{"send 139/0/0", "send 8005/0/18200"}));
    auto* page = F<zrFormGroupBattleMember>(18200);
    // Three of the four members have ba3_sign 1, which with max_mem 5 gives "3/5". Cy has no
    // updated key, so the rows must cope without it.
    const J list = {
        {"gb_mlist",
         {{{"char_id", 11}, {"name", "Ann"}, {"g_pos", 1}, {"ba3_sign", 1}, {"updated", Now() - 59}},
          {{"char_id", 12}, {"name", "Bo"}, {"g_pos", 2}, {"ba3_sign", 1}, {"updated", Now() - 3600}},
          {{"char_id", 13}, {"name", "Cy"}, {"g_pos", 3}, {"ba3_sign", 1}},
          {{"char_id", 14}, {"name", "Di"}, {"g_pos", 3}, {"ba3_sign", 0}}}}};
    ASSERT_TRUE(Recv(C::ZRS_GROUP_BATTLE_MEMBER, 0, list.dump()));
    ASSERT_EQ(page->Get_List().size(), 4u);
    plat::Node* row1 = page->Get_List()[1].Get_Object();
    EXPECT_FLOAT_EQ(row1->localPosition().y, 105);
    EXPECT_EQ(Label(18200, 18212, row1), Text(1092));
    // Bo was updated 3600 s ago, which gives 1 in text 145.
    EXPECT_EQ(Label(18200, 18214, row1), zrStallText::Fill(Text(145), {1}));
    EXPECT_EQ(Label(18200, 18202), "3/5");
    // Finds the sign-up mark through the row's current object on every call, so it reads the state
    // after each reply rather than a node kept from before.
    auto mark = [&](size_t i) {
        plat::Node* anim =
            page->Find_Button(18211, page->Get_List()[i].Get_Object())->node()->findChild("Animation");
        return Shown(page, "sprite", 18211, anim);
    };
    EXPECT_TRUE(mark(1));
    EXPECT_FALSE(mark(3));

    // Whole minutes, rounded down: 150 s gives 2 and 59 s gives 0. Past starts are held at 0;
    // -3600 is the telling case, since -30 would come to 0 by integer division alone.
    for (auto [d, shown] : {std::pair{150, "2"}, {59, "0"}, {-30, "0"}, {-3600, "0"}}) {
        Send(Battle({{"start_sec", Now() + d}}));
        page->_Refresh_Time();
        EXPECT_EQ(Label(18200, 18201), shown) << d;
    }

    // An officer's press is refused locally.
    Me()->iGPos = 2;
    // The button comes from the row drawn before the battle was sent again, so a new battle must
    // not rebuild the member rows.
    plat::UiButton* sw = page->Find_Button(18211, row1);
    page->_On_Enter(sw);
    // Plain() also closes the box, so the next press starts without one.
    EXPECT_EQ(Plain(), Text(439));
    EXPECT_EQ(Sent(), V{});
    // The leader's press carries the current flag; a refusal changes nothing.
    Me()->iGPos = 1;
    page->_On_Enter(sw);
    // The request names member 12 and the flag as it stands, 1, not the flag wanted.
    EXPECT_EQ(Sent(), V{"send 141/12/1"});
    // Code 4 is a refusal: text 4 is shown, and mark and count stay as they were.
    ASSERT_TRUE(Recv(C::ZRS_GROUP_BATTLE_SELECT, 4, nullptr, 1));
    EXPECT_EQ(Plain(), Text(4));
    EXPECT_TRUE(mark(1));
    EXPECT_EQ(Label(18200, 18202), "3/5");
    // The reply names no member, so the page has to apply it to the row it last asked about. The 1
    // is the old flag, hence the mark goes off and the count drops from 3 to 2.
    ASSERT_TRUE(Recv(C::ZRS_GROUP_BATTLE_SELECT, 0, nullptr, 1));
    EXPECT_FALSE(mark(1));
    // The stored record must change with the drawing, as a press sends the current flag. The
    // default -1 tells a missing key from a real 0.
    EXPECT_EQ(page->Get_List()[1].Get_Json().value("ba3_sign", -1), 0);
    EXPECT_EQ(Label(18200, 18202), "2/5");

    // A push counts only while the page shows.
    ASSERT_TRUE(Recv(C::ZRI_GROUP_BATTLE_SELECT, 14, nullptr, 0));
    // Unlike the reply, the push names its member, 14. It too carries the flag before the change,
    // so 0 switches row 3 on and the count returns to 3.
    EXPECT_TRUE(mark(3));
    EXPECT_EQ(Label(18200, 18202), "3/5");
    Show(C::ZR_FORM_GROUP_BATTLE_MEMBER, false);
    // Had this push been applied, its old flag 1 would have switched row 3 off.
    ASSERT_TRUE(Recv(C::ZRI_GROUP_BATTLE_SELECT, 14, nullptr, 1));
    Show(C::ZR_FORM_GROUP_BATTLE_MEMBER, true);
    EXPECT_TRUE(mark(3)) << "a push while closed is dropped";
    EXPECT_EQ(Sent(), V{"send 8005/0/18200"}) << "within 20 s: no new list";

    ASSERT_TRUE(Recv(C::ZRS_GROUP_BATTLE_MEMBER, 0, "{\"gb_mlist\":[]}"));
    EXPECT_TRUE(page->Get_List().empty());
    // The rows are gone, yet the label still shows the count from before the empty reply.
    EXPECT_EQ(Label(18200, 18202), "3/5") << "an empty list keeps the count";
}

TEST_F(GroupBattleTest, ListPagesAskWithinTheirIntervalsAndFillRows) {
    Send(Battle());
    Take();
    const struct {
        int32_t form;
        uint16_t reply;
        int interval;
    } pages[] = {{18500, C::ZRS_GROUP_BATTLE_RANK, 60},
                 {18600, C::ZRS_GROUP_BATTLE_RECORD, 600},
                 {18400, C::ZRS_GROUP_BATTLE_RESULT, 20}};
    for (const auto& p : pages) {
        // Taken before the first showing, because the request goes out during it and the interval
        // is measured from there.
        const int64_t asked = zrObjectManager::Get_Second();  // each showing moves game time on
        Show(p.form, true);
        Show(p.form, false);
        Show(p.form, true);
        // Three calls, two openings, one message: these pages send nothing but their list request,
        // so the size alone counts requests.
        EXPECT_EQ(Sent().size(), 1u) << p.form << ": one request";
        // A new request needs more than the interval: for the 60 s page, none at asked + 60 and
        // one at asked + 61.
        Set_Clock(asked + p.interval);
        Show(p.form, false);
        Show(p.form, true);
        EXPECT_EQ(Sent().size(), 0u) << p.form << ": at the interval";
        Set_Clock(asked + p.interval + 1);
        Show(p.form, false);
        Show(p.form, true);
        EXPECT_EQ(Sent().size(), 1u) << p.form << ": past the interval";
        Show(p.form, false);
    }

    J rank = J::array();
    // Four rows, so that one falls outside the first three places, which have their own sprites
    // p_1 to p_3; the fourth gets p_0.
    for (int i = 0; i < 4; ++i)
        rank.push_back({{"g_id", 300 + i}, {"group_name", "G"}, {"icon", 7}, {"ba", 9 - i}});
    ASSERT_TRUE(Recv(C::ZRS_GROUP_BATTLE_RANK, 0, J{{"gb_rank", rank}}.dump()));
    // All three pages were closed by the loop, so these checks also show that list replies fill a
    // page that is not open.
    const auto& rows = F<zrFormStandingList>(18500)->Get_List();
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        plat::Node* r = rows[size_t(i)].Get_Object();
        // Rows start at 210 and step down by 120, which puts the fourth at -150.
        EXPECT_FLOAT_EQ(r->localPosition().y, 210 - 120.0f * float(i));
        EXPECT_EQ(Form(18500)->Find_Sprite(18511, r)->sprite, i < 3 ? "p_" + std::to_string(i + 1) : "p_0");
    }
    // The icon number is padded to four digits, 7 becoming 0007.
    EXPECT_EQ(Form(18500)->Find_Sprite(18512, rows[0].Get_Object())->sprite, "logo_0007");
    ASSERT_TRUE(Recv(
        C::ZRS_GROUP_BATTLE_RECORD, 0,
        J{{"gb_record", {{{"char_id", 5}, {"created_at", "2026-04-05 21:30:00"}, {"win3", 2}}}}}.dump()));
    plat::Node* rec = F<zrFormStandingList>(18600)->Get_List()[0].Get_Object();
    // The label keeps only the date and drops the leading zeros of month and day.
    EXPECT_EQ(Label(18600, 18612, rec), "2026-4-5");
    EXPECT_EQ(Label(18600, 18618, rec), "2");
    // A cut-off reply must be taken without harm to the next one, which still has to fill its
    // single row.
    ASSERT_TRUE(Recv(C::ZRS_GROUP_BATTLE_RESULT, 0, "{\"gb_result\":"));
    ASSERT_TRUE(
        Recv(C::ZRS_GROUP_BATTLE_RESULT, 0, J{{"gb_result", {{{"name", "Ann"}, {"ba3", 40}}}}}.dump()));
    auto* result = F<zrFormStandingList>(18400);
    ASSERT_EQ(result->Get_List().size(), 1u);
    plat::Node* res = result->Get_List()[0].Get_Object();
    EXPECT_FLOAT_EQ(res->localPosition().y, 210);
    EXPECT_TRUE(result->Check_Texture(result->Find_Texture(18411, res)));
    EXPECT_FALSE(result->Check_Texture(nullptr));
}

TEST_F(GroupBattleTest, PrizeTableLayoutAndSpecialItem) {
    // Quotes escaped and a line break between the ranges, as the battle carries them.
    const std::string reward =
        "{\\\"reward\\\":[{\\\"n1\\\":1,\\\"n2\\\":1,\\\"item\\\":[{\\\"item_no\\\":1001,\\\"cnt\\\":1},"
        "{\\\"item_no\\\":1002,\\\"cnt\\\":2}]},\\n{\\\"n1\\\":4,\\\"n2\\\":10,\\\"item\\\":[{\\\"item_"
        "no\\\":1003,"
        "\\\"cnt\\\":1}]}]}";
    // After the battle is parsed, the reward still holds its backslashes and the characters of \n,
    // so it is not valid JSON as it stands and the page must unescape it before reading.
    Send(Battle({{"reward", reward}}));
    ASSERT_TRUE(
        Recv(C::ZRS_GROUP_INFO, 0, J{{"g_id", 9}, {"icon", 12}, {"group_name", "Blue Riders"}}.dump()));
    // The special item is 7900 plus the group's icon, here 12. Without a group it is 7901, as
    // checked further down.
    EXPECT_EQ(zrFormGroupBattleReward::Special_Item(), 7912);
    Show(C::ZR_FORM_GROUP_BATTLE_REWARD, true);
    auto* page = F<zrFormGroupBattleReward>(18300);
    EXPECT_TRUE(page->Get_Refresh());
    // The table sits at 15 to leave room for the special block above it; without that block it
    // moves up to 210.
    EXPECT_FLOAT_EQ(page->Find_Widget(18310)->node()->localPosition().y, 15);
    EXPECT_EQ(Label(18300, 18302), Text(448));
    std::vector<float> heads, items;
    std::vector<std::string> texts;
    plat::Node* tpl = page->Find_Widget(18310)->node();
    plat::Node* sv = tpl->findChild("SV_18310");
    ASSERT_NE(sv, nullptr);
    for (size_t i = 0; i < sv->childCount(); ++i) {
        plat::Node* n = sv->child(i);
        // Inactive nodes are not part of the drawn table and would add false positions to the
        // lists.
        if (!n->activeSelf()) continue;
        // The comma joins both pushes under the if, so each range's text is stored in the same
        // order as its position.
        if (n->name() == "PN_18311")
            heads.push_back(n->localPosition().y), texts.push_back(Label(18300, 18311, n));
        if (n->name() == "PN_18312") items.push_back(n->localPosition().y);
    }
    // The first item lies 25 below its range heading and the next one 90 further down: -25, -50,
    // -140. The next heading follows 110 below the last item, at -250, and its item at -275.
    EXPECT_EQ(heads, (std::vector<float>{-25, -250}));
    EXPECT_EQ(items, (std::vector<float>{-50, -140, -275}));
    // A range with equal ends uses text 428 with one number; 4 to 10 uses text 420 with both.
    EXPECT_EQ(texts, (V{zrStallText::Fill(Text(428), {1}), zrStallText::Fill(Text(420), {4, 10})}));

    Me()->stGroupName.clear();
    EXPECT_EQ(zrFormGroupBattleReward::Special_Item(), 7901) << "no group";

    // spec_no 0: no special block and the table at 210, after the next interface load.
    GUI->Load_Templates({18300}, false, 0);
    // The page object outlives the template load, but its widgets are looked up afresh below
    // instead of through tpl and sv.
    page->ReLoad();
    Send(Battle({{"reward", reward}, {"spec_no", 0}}));
    Show(C::ZR_FORM_GROUP_BATTLE_REWARD, false);
    Show(C::ZR_FORM_GROUP_BATTLE_REWARD, true);
    EXPECT_FALSE(page->Find_Widget(18301)->node()->activeSelf());
    EXPECT_FLOAT_EQ(page->Find_Widget(18310)->node()->localPosition().y, 210);

    // A text without the table logs and is tried again at the next opening.
    page->ReLoad();
    Send(Battle({{"reward", "{}"}}));
    Show(C::ZR_FORM_GROUP_BATTLE_REWARD, false);
    Show(C::ZR_FORM_GROUP_BATTLE_REWARD, true);
    // The flag was true after the first table was built. "{}" is valid JSON without a reward list,
    // so the build fails, the flag stays false and the error is logged.
    EXPECT_FALSE(page->Get_Refresh());
    EXPECT_TRUE(Logged_Error("{} reward error"));
}

}  // namespace
