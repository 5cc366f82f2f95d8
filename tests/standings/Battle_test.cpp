// Battles: the event lists the manager keeps, the battle frame and the battle
// menu (standing, hours, description, event-over mark and buttons).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "standings/zrBattleManager.h"
#include "standings/zrFormBattleBG.h"
#include "standings/zrFormBattleMenu.h"
#include "tests/stable/PeripheryFixture.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using J = nlohmann::json;

// Midnight at UTC+8 of a day in 2027 (an epoch second).
constexpr int64_t kDay = 1'800'000'000 - (1'800'000'000 + 8 * 3600) % 86400;

// Feeds battle replies to the client through Recv and checks the manager's lists, the frame and
// the menu. The clock is set by hand, starting at 13:00 of kDay, and Take returns what was sent,
// broadcast or played since the last Take, so a test calls it to drop earlier entries before the
// step it checks.
class BattleTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        Set_Clock(kDay + 13 * 3600);
    }
    int64_t Now() { return OM->Get_ServerManager()->Get_Second(); }
    zrBattleManager* BM() { return OM->Get_BattleManager(); }
    // A personal battle over the day's span with extra keys.
    J Battle(J extra = J::object()) {
        // By default the battle began an hour ago, ends in a day and is open at all hours. A key
        // in extra replaces the default of the same name, so a case states only what differs.
        J b = {{"type", 1},
               {"name", "Spring"},
               {"title", "Sub"},
               {"start_sec", Now() - 3600},
               {"end_sec", Now() + 86400},
               {"start_hour", 0},
               {"end_hour", 24},
               {"desc", "Run"},
               {"reward", ""}};
        for (auto& [k, v] : extra.items()) b[k] = v;
        return b;
    }
    // Sends a list with b as its single entry, which makes b the running battle, since a new list
    // replaces the old one.
    void Send(const J& b) { ASSERT_TRUE(Recv(C::ZRS_BATTLE_LIST, 0, J{{"battle_list", {b}}}.dump())); }
    zrFormBattleMenu* Menu() { return dynamic_cast<zrFormBattleMenu*>(Form(C::ZR_FORM_BATTLE_MENU)); }
    bool Active(int id) { return Menu()->Find_Button(id)->node()->activeSelf(); }
};

TEST_F(BattleTest, ListsKeptWholeTheFirstEntryRuns) {
    EXPECT_EQ(BM()->Get_Battle(), nullptr) << "before any reply";
    EXPECT_EQ(BM()->Get_GBattle(), nullptr);
    Show(C::ZR_FORM_BATTLE_MENU, true);
    EXPECT_EQ(Take(), V{}) << "no battle: the menu asks nothing";
    Show(C::ZR_FORM_BATTLE_MENU, false);

    ASSERT_TRUE(Recv(C::ZRS_BATTLE_LIST, 0,
                     J{{"battle_list", {{{"type", 2}, {"name", "A"}}, {{"type", 1}}}}}.dump()));
    EXPECT_EQ(Take(), V{"rf 77/0"});
    EXPECT_EQ(BM()->Get_Battle()->value("name", ""), "A") << "only the first is the running battle";
    // Looks up by type and shows that the entries stay in the order received: type 2 came first,
    // so type 1 lies directly behind it.
    EXPECT_EQ(BM()->Get_Battle(1), &BM()->Get_Battle(2)[0] + 1);
    EXPECT_EQ(BM()->Get_Battle(0), nullptr);
    // A reply that cannot be parsed leaves the old list in place and is not broadcast, unlike the
    // valid empty list below, which clears it.
    ASSERT_TRUE(Recv(C::ZRS_BATTLE_LIST, 0, "{\"battle_list\":["));
    EXPECT_NE(BM()->Get_Battle(), nullptr) << "unreadable text replaces nothing";
    EXPECT_EQ(Take(), V{});
    ASSERT_TRUE(Recv(C::ZRS_BATTLE_LIST, 0, "{\"battle_list\":[]}"));
    EXPECT_EQ(BM()->Get_Battle(), nullptr);
    EXPECT_EQ(Take(), V{"rf 77/0"}) << "an empty list is broadcast too";

    ASSERT_TRUE(Recv(C::ZRS_GROUP_BATTLE_LIST, 0, J{{"gb_list", {{{"type", 1}}, {{"type", 2}}}}}.dump()));
    // The group battle is chosen by type 3, not by position: in the second list it is found
    // although it comes second.
    EXPECT_EQ(BM()->Get_GBattle(), nullptr) << "no entry of type 3";
    EXPECT_EQ(Take(), V{"rf 78/0"});
    ASSERT_TRUE(Recv(C::ZRS_GROUP_BATTLE_LIST, 0,
                     J{{"gb_list", {{{"type", 1}}, {{"type", 3}, {"name", "G"}}}}}.dump()));
    EXPECT_EQ(BM()->Get_GBattle()->value("name", ""), "G");
}

TEST_F(BattleTest, FrameWidgetSetByTypeSubtitleAndHelp) {
    // One row for each battle type: the widget set shown, the set hidden, the help button and the
    // help topic. The name and subtitle labels follow the shown widget's id by 1 and 2, so type 2
    // uses 17011 and 17012.
    const struct {
        int type;
        int shown, hidden, help, topic;
    } cases[] = {{1, 17000, 17010, 17001, 7}, {2, 17010, 17000, 17011, 9}};
    auto* bg = Form(C::ZR_FORM_BATTLE_BG);
    for (const auto& c : cases) {
        Send(Battle({{"type", c.type},
                     {"title", ""},
                     {"start_at", "2027-03-05 10:00:00"},
                     {"end_at", "2027-04-01 23:59:59"}}));
        Show(C::ZR_FORM_BATTLE_BG, true);
        EXPECT_TRUE(Open(C::ZR_FORM_BATTLE_MENU)) << "shown, the frame opens the menu";
        EXPECT_TRUE(bg->Find_Widget(c.shown)->node()->activeSelf()) << c.type;
        EXPECT_FALSE(bg->Find_Widget(c.hidden)->node()->activeSelf()) << c.type;
        EXPECT_EQ(Label(C::ZR_FORM_BATTLE_BG, c.shown + 1), "Spring");
        // With an empty title the subtitle is built from the date texts, month and day without
        // leading zeros: 2027-03-05 becomes 3/5. A title of its own takes precedence, as the end
        // of the test shows.
        EXPECT_EQ(Label(C::ZR_FORM_BATTLE_BG, c.shown + 2), "3/5 - 4/1")
            << "message 442 with the dates as written";
        Take();
        ASSERT_TRUE(Click(C::ZR_FORM_BATTLE_BG, c.help));
        EXPECT_EQ(Take(), (V{"rf 25/" + std::to_string(c.topic)}));
        Show(C::ZR_FORM_HELP, false);
        Take();
        // Starts as true and goes to the handler directly, so that the check below proves the
        // handler cleared it.
        bool bSound = true;
        ASSERT_TRUE(bg->On_ButtonClick(nullptr, c.shown, bSound));
        // Gives the closing 300 ms before the forms are checked.
        H().advance(300);
        EXPECT_FALSE(bSound);
        EXPECT_FALSE(Open(C::ZR_FORM_BATTLE_BG));
        EXPECT_FALSE(Open(C::ZR_FORM_BATTLE_MENU)) << "hidden, the frame closes the menu";
        EXPECT_EQ(Take(), (V{"send 8005/0/1600", "sound 1"}));
    }
    Send(Battle({{"title", "Own title"}}));
    EXPECT_EQ(zrFormBattleBG::Subtitle(*BM()->Get_Battle()), "Own title");
}

TEST_F(BattleTest, EnterOnlyInsideTheSpanAndTheHours) {
    const int64_t start = kDay + 10 * 3600;
    // Both ends of the span are excluded: at start_sec and at end_sec the battle is closed. The
    // hours work differently, as the end hour counts in full: with 12 to 14 the battle is open
    // from 12:00 to 14:59 and closed at 15:00. End hour 24 lifts the hour check.
    const struct {
        int64_t now;
        int startHour, endHour;
        bool open;
    } cases[] = {
        {kDay + 14 * 3600 + 1800, 12, 14, true},   // 14:30
        {kDay + 15 * 3600, 12, 14, false},         // 15:00
        {kDay + 11 * 3600 + 3540, 12, 14, false},  // 11:59
        {kDay + 12 * 3600, 12, 14, true},          // 12:00
        {start, 0, 24, false},                     // at start_sec
        {start + 1, 0, 24, true},
        {start + 86400 * 3 - 1, 0, 24, true},  // any hour at end_hour 24
        {start + 86400 * 3, 0, 24, false},     // at end_sec
    };
    for (const auto& c : cases) {
        const J b = {{"start_sec", start},
                     {"end_sec", start + 86400 * 3},
                     {"start_hour", c.startHour},
                     {"end_hour", c.endHour}};
        // The message gives the minutes since midnight of kDay, for example 870 for 14:30.
        EXPECT_EQ(zrFormBattleMenu::Is_Open(b, c.now), c.open) << (c.now - kDay) / 60 << " min";
    }
}

TEST_F(BattleTest, DescriptionFilledOrShownAsWritten) {
    // {0} is the start hour and {1} the end hour. A text that does not format, with an unknown
    // index or a lone brace, is shown as written, but a backslash followed by n still becomes a
    // line break. At end hour 24 there are no arguments, so {0} stays as it is while doubled
    // braces still become single ones.
    const struct {
        const char* desc;
        int endHour;
        const char* shown;
    } cases[] = {
        {"From {0}:00 to {1}:59\\nEvery day", 14, "From 12:00 to 14:59\nEvery day"},
        {"Hour {0:00}", 14, "Hour 12"},
        {"{{all day}}", 24, "{all day}"},
        {"All day {0}", 24, "All day {0}"},  // no arguments at end hour 24
        {"Bad {2}\\nline", 14, "Bad {2}\nline"},
        {"Lone { brace", 14, "Lone { brace"},
        {"Lone } brace", 14, "Lone } brace"},
        {"{x}", 14, "{x}"},
        {"{-1}", 14, "{-1}"},
    };
    for (const auto& c : cases) {
        const J b = {{"desc", c.desc}, {"start_hour", 12}, {"end_hour", c.endHour}};
        EXPECT_EQ(zrFormBattleMenu::Description(b), c.shown) << c.desc;
    }
}

TEST_F(BattleTest, MenuStandingOnceAMinuteAndItsButtons) {
    // The description cannot be formatted on purpose: the labels and buttons checked below must be
    // drawn all the same.
    Send(Battle({{"desc", "Bad {2}"}}));
    Take();
    Show(C::ZR_FORM_BATTLE_MENU, true);
    EXPECT_EQ(Take(), V{"send 123/1/0"});
    EXPECT_EQ(Label(C::ZR_FORM_BATTLE_MENU, 17107), "Bad {2}") << "the rest of the menu is drawn";
    EXPECT_TRUE(Menu()->Find_Widget(17100)->node()->activeSelf());
    EXPECT_FALSE(Menu()->Find_Widget(17110)->node()->activeSelf());
    EXPECT_TRUE(Menu()->Find_Button(17105)->clickable);
    ASSERT_TRUE(Recv(C::ZRS_BATTLE_CHAR, 0,
                     J{{"pt", 900}, {"rank", 4}, {"race", 10}, {"win1", 3}, {"win2", 2}}.dump()));
    EXPECT_EQ(BM()->iPT, 900);
    // The sixth label has no key in the reply and shows 0.
    const std::pair<int, const char*> labels[] = {{17101, "4"}, {17102, "900"}, {17103, "10"},
                                                  {17104, "3"}, {17105, "2"},   {17106, "0"}};
    for (auto [id, text] : labels) EXPECT_EQ(Label(C::ZR_FORM_BATTLE_MENU, id), text) << id;
    ASSERT_TRUE(Recv(C::ZRS_BATTLE_CHAR, 0, "{\"pt\":"));
    EXPECT_EQ(BM()->iPT, 900) << "unreadable text changes nothing";
    Show(C::ZR_FORM_BATTLE_MENU, false);
    // Hiding and showing the menu again must not ask for the standing a second time while the last
    // request is under 60 seconds old.
    Show(C::ZR_FORM_BATTLE_MENU, true);
    EXPECT_EQ(Take(), V{}) << "within 60 s: no second request";

    // Type 1 shows the buttons 17101 and 17102. For type 2 the reward text decides: empty gives
    // 17102 and 17106, filled gives 17101 and 17107.
    const struct {
        int type;
        const char* reward;
        bool b17101, b17102, b17106, b17107;
    } kinds[] = {{1, "", true, true, false, false},
                 {2, "", false, true, true, false},
                 {2, "{\"reward\":[]}", true, false, false, true}};
    for (const auto& k : kinds) {
        Send(Battle({{"type", k.type}, {"reward", k.reward}}));
        Show(C::ZR_FORM_BATTLE_MENU, true);
        EXPECT_EQ(Active(17101), k.b17101) << k.type << k.reward;
        EXPECT_EQ(Active(17102), k.b17102) << k.type << k.reward;
        EXPECT_EQ(Active(17106), k.b17106) << k.type << k.reward;
        EXPECT_EQ(Active(17107), k.b17107) << k.type << k.reward;
        EXPECT_EQ(Menu()->Find_Widget(17110)->node()->activeSelf(), k.type != 1);
    }
}

TEST_F(BattleTest, EventOverMarkOnlyAMinuteAfterTheEnd) {
    // endAgo is the seconds since the end, so -10 means ten seconds are left. For the first 60
    // seconds after the end neither the enter button nor the mark is on; the mark appears at 61.
    const struct {
        int64_t endAgo;
        bool enter, mark;
    } cases[] = {{-10, true, false}, {30, false, false}, {60, false, false}, {61, false, true}};
    for (const auto& c : cases) {
        // The clock moves before the battle is built, because both of its times are taken from
        // Now.
        Set_Clock(Now() + 61);  // past the minute: the info is drawn again
        Send(Battle({{"end_sec", Now() - c.endAgo}}));
        Show(C::ZR_FORM_BATTLE_MENU, true);
        EXPECT_EQ(Menu()->Find_Button(17105)->clickable, c.enter) << c.endAgo;
        EXPECT_EQ(Shown(Menu(), "sprite", 17102), c.mark) << c.endAgo;
        Show(C::ZR_FORM_BATTLE_MENU, false);
    }
}

TEST_F(BattleTest, MenuButtonsLeadToTheBattleFormsAndTheRaces) {
    Send(Battle());
    const std::pair<int, int> buttons[] = {{17101, C::ZR_FORM_BATTLE_REWARD},
                                           {17103, C::ZR_FORM_BATTLE_RANK},
                                           {17104, C::ZR_FORM_BATTLE_RECORD},
                                           {17106, C::ZR_FORM_BATTLE_TARGET},
                                           {17107, C::ZR_FORM_BATTLE_TARGET}};
    for (auto [button, target] : buttons) {
        // The menu is shown anew in each round, because every one of these buttons closes it.
        Show(C::ZR_FORM_BATTLE_MENU, true);
        ASSERT_TRUE(Click(C::ZR_FORM_BATTLE_MENU, button));
        H().advance(300);
        EXPECT_FALSE(Open(C::ZR_FORM_BATTLE_MENU)) << button;
        // Whether the target is shown is read from its node's scale, which is above zero once the
        // form has opened.
        EXPECT_GT(Form(target)->Get_FormNode()->localScale().x, 0) << button;
        Show(target, false);
    }
    EXPECT_FALSE(Click(C::ZR_FORM_BATTLE_MENU, 17102)) << "no action";
    // The menu is opened through the frame this time, since entering the race has to close both of
    // them.
    Show(C::ZR_FORM_BATTLE_BG, true);
    ASSERT_TRUE(Open(C::ZR_FORM_BATTLE_MENU));
    Take();
    ASSERT_TRUE(Click(C::ZR_FORM_BATTLE_MENU, 17105));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_BATTLE_BG));
    EXPECT_FALSE(Open(C::ZR_FORM_BATTLE_MENU));
    EXPECT_TRUE(Open(C::ZR_FORM_REGULAR_MENU)) << "enter: the season menu";
}

}  // namespace
