// The group info page, the aim editor and the notice page on the interface
// scene: the asking rules, the leader's actions and their refusals, leaving
// the group, and the replies.
#include <gtest/gtest.h>

#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrSetting.h"
#include "groups/zrFormGroupInfo.h"
#include "groups/zrFormGroupNote.h"
#include "groups/zrGroupManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "tests/groups/GroupFixture.h"

namespace {

namespace C = Common;
using V = zr::test::GroupFixture::V;
// One fixed instant in seconds; a test writes a lapse as kNow plus a number, so no result depends
// on the real time.
constexpr int64_t kNow = 1'800'000'000;

// A test plays the user through Show, Click and Type and the server through Recv, then reads what
// the pages did from Take. Take hands over the entries logged since the last call, so whatever a
// preparing step logged must be drained before the step under test.
class GroupPagesTest : public zr::test::GroupFixture {
protected:
    void SetUp() override {
        GroupFixture::SetUp();
        Set_Clock(kNow);
        // Position 1 is the leader, as the refusals at positions 2 and 3 below show; tests about
        // other ranks change it.
        Player()->iGPos = 1;
        Player()->stGroupName = "Oaks";
        // Two rows with a gap on purpose: level 3 has its price, level 5 is the highest, and level
        // 4 has no row, which LevelUpRules needs.
        Levels({{{"level", 3}, {"cash", 300000}, {"point", 300}, {"bonus", 100}}, {{"level", 5}}});
    }
    zrGroupManager* GM() { return OM->Get_GroupManager(); }
    // Delivers a group record as an accepted reply (code 0) and drops what the reply logged, so
    // the next Take starts with the test's own step.
    void Record(const std::string& json) {
        Recv(C::ZRS_GROUP_INFO, 0, json);
        Take();
    }
    // The kind is needed because numbers repeat between kinds: 11301 is both the logo sprite and a
    // widget of the info page. Form and component must exist. The answer is the node's own switch,
    // whatever its parents are.
    bool Shown(int32_t form, const char* kind, int32_t id) {
        auto* f = GUI->Get_Form(form);
        // Wrapping kind in a string compares the text and not the pointers; the cast gives both
        // arms of the conditional one type.
        plat::Component* c = std::string(kind) == "sprite" ? static_cast<plat::Component*>(f->Find_Sprite(id))
                                                           : f->Find_Widget(id);
        return c->node()->activeSelf();
    }
};

TEST_F(GroupPagesTest, TheInfoPageAsksAtMostOncePerTwentySeconds) {
    Show(C::ZR_FORM_GROUP_INFO, true);
    EXPECT_EQ(Take(), V{"send 303/0/0"});
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_INFO, 11301), "Oaks");
    EXPECT_FALSE(Shown(C::ZR_FORM_GROUP_INFO, "sprite", 11301)) << "no logo before the record";
    // Inside the raw string the JSON holds two backslashes and an n, which parse to a backslash
    // and an n. The aim label below shows that the page turns this pair into a real line break.
    Recv(C::ZRS_GROUP_INFO, 0, R"({"icon":7,"level":3,"aim":"Ride\\nfast","lv_bo":90,"sum_bo":1200})");
    // The icon number is padded to four digits: 7 gives logo_0007, and 12 further down gives
    // logo_0012.
    EXPECT_EQ(GUI->Get_Form(C::ZR_FORM_GROUP_INFO)->Find_Sprite(11301)->sprite, "logo_0007");
    EXPECT_TRUE(Shown(C::ZR_FORM_GROUP_INFO, "sprite", 11301));
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_INFO, 11302), "3");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_INFO, 11303), "Ride\nfast");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_INFO, 11304), "90");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_INFO, 11305), "1200");
    // The refresh carries the new icon number itself, so the logo changes without another record
    // from the server.
    GUI->On_Action(C::ZRA_RF_GROUP_ICON, 12, nullptr);
    EXPECT_EQ(GUI->Get_Form(C::ZR_FORM_GROUP_INFO)->Find_Sprite(11301)->sprite, "logo_0012");
    Take();

    Show(C::ZR_FORM_GROUP_INFO, false);
    Set_Clock(kNow + 10);
    Show(C::ZR_FORM_GROUP_INFO, true);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_INFO, 11302), "3") << "the labels keep what they showed";
    Show(C::ZR_FORM_GROUP_INFO, false);
    // This is 21 s after the request at kNow but 11 s after the last opening. Asking here shows
    // that an opening which asked nothing did not restart the interval.
    Set_Clock(kNow + 21);
    Show(C::ZR_FORM_GROUP_INFO, true);
    EXPECT_EQ(Take(), V{"send 303/0/0"});
    // An opening that asks blanks the labels until the reply comes, unlike the one at 10 s, which
    // left them alone.
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_INFO, 11302), "");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_INFO, 11305), "");
}

// The refusals are tried from the missing record to the bonus. The bonus limit is inclusive: the
// level 3 row wants 100, so 90 is refused and 100 passes.
TEST_F(GroupPagesTest, LevelUpRules) {
    struct Case {
        const char* name;
        const char* record;  // null: none held
        int32_t pos;
        bool table;
        // An empty text means that the advisor says nothing, which is also the result when no
        // record is held.
        std::string advisor;
        bool confirm;
    } cases[] = {
        {"no record", nullptr, 1, true, "", false},
        {"a member", R"({"level":3,"lv_bo":100})", 3, true, Text(324), false},
        {"at the highest level", R"({"level":5,"lv_bo":100})", 1, true, Text(325), false},
        {"an empty table", R"({"level":3,"lv_bo":100})", 1, false, Text(325), false},
        {"no row for the level", R"({"level":4,"lv_bo":100})", 1, true, Text(323), false},
        {"too little bonus", R"({"level":3,"lv_bo":90})", 1, true,
         "Your group needs 100 bonus points for this.", false},
        {"enough bonus", R"({"level":3,"lv_bo":100})", 1, true, "", true},
    };
    // The passing case has to stay last: its confirm box remains open for the checks after the
    // loop.
    for (const auto& c : cases) {
        // A new manager drops the record and level table of the case before; without it "no
        // record" and "an empty table" would still find the old data.
        OM->Replace_Manager(zrObjectManager::SLOT_Group, std::make_unique<zrGroupManager>());
        if (c.table)
            Levels({{{"level", 3}, {"cash", 300000}, {"point", 300}, {"bonus", 100}}, {{"level", 5}}});
        if (c.record) Record(c.record);
        Player()->iGPos = c.pos;
        Show(C::ZR_FORM_GROUP_INFO, true);
        // Drops what the opening logged, so the check after the click covers the click alone.
        Take();
        Click(C::ZR_FORM_GROUP_INFO, 11309);
        EXPECT_EQ(Advisor(), c.advisor) << c.name;
        EXPECT_EQ(Open(C::ZR_FORM_CONFIRM), c.confirm) << c.name;
        EXPECT_TRUE(Take().empty()) << c.name;
    }
    // Left by the level 4 case, which is below the highest level 5 but finds no row.
    EXPECT_TRUE(Logged_Error("On_LevelUP iLevel=4 error"));
    // Points and cash in the box come from the level 3 row, 300 and 300000.
    EXPECT_EQ(Label(C::ZR_FORM_CONFIRM, 3501), "300");
    EXPECT_EQ(Label(C::ZR_FORM_CONFIRM, 3502), "300000");
    EXPECT_EQ(Label(C::ZR_FORM_CONFIRM, 3503), Text(358));
    Click(C::ZR_FORM_CONFIRM, 3500);
    EXPECT_EQ(Take(), V{"send 341/0/0"}) << "no balance check of its own";
    EXPECT_TRUE(Msg().Is_Wait());
}

TEST_F(GroupPagesTest, OnlyTheLeaderChangesLogoAndAim) {
    Record(R"({"icon":4,"level":3})");
    Player()->iGPos = 2;
    Show(C::ZR_FORM_GROUP_INFO, true);
    // Position 2 is refused like an ordinary member: the widget is hidden, and both buttons answer
    // with message 324.
    EXPECT_FALSE(Shown(C::ZR_FORM_GROUP_INFO, "widget", 11301));
    for (int32_t id : {11307, 11308}) {
        Click(C::ZR_FORM_GROUP_INFO, id);
        EXPECT_EQ(Advisor(), Text(324)) << id;
    }
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_ICON));
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_AIM));
    // Closing and opening again lets the page set itself up for the new position.
    Show(C::ZR_FORM_GROUP_INFO, false);
    Player()->iGPos = 1;
    Show(C::ZR_FORM_GROUP_INFO, true);
    EXPECT_TRUE(Shown(C::ZR_FORM_GROUP_INFO, "widget", 11301));
    Take();
    Click(C::ZR_FORM_GROUP_INFO, 11307);
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_ICON));
    Click(C::ZR_FORM_GROUP_INFO, 11308);
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_AIM));
    Click(C::ZR_FORM_GROUP_INFO, 11306);
    EXPECT_TRUE(Open(C::ZR_FORM_HELP));
    // The exact list also proves that opening the logo, aim and help pages sends nothing to the
    // server.
    EXPECT_EQ(Take(), (V{"rf 63/1", "rf 25/2"}));
}

TEST_F(GroupPagesTest, TheExchangeTakesThePagersPlace) {
    Show(C::ZR_FORM_GROUP_MAIN, true);
    Take();
    // One click closes the info page and the pager around it, then opens the exchange, which sends
    // its own request 344.
    Click(C::ZR_FORM_GROUP_INFO, 11303);
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_MAIN));
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_INFO));
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_ITEM));
    EXPECT_EQ(Take(), V{"send 344/0/0"});
}

TEST_F(GroupPagesTest, LeavingShowsTheWaitInHoursAndOpensTheMenu) {
    Record(R"({"level":3})");
    Show(C::ZR_FORM_GROUP_INFO, true);
    // Seconds become whole hours, rounded down: 86400 / 3600 is 24, and 5000 / 3600 is 1.39, shown
    // as 1.
    for (auto [sec, text] : {std::pair{86400, "24"}, std::pair{5000, "1"}}) {
        OM->Get_Setting()->iGrExitSec = sec;
        Click(C::ZR_FORM_GROUP_INFO, 11305);
        // Answer 20102 declines, so the question can be asked twice without leaving the group.
        EXPECT_EQ(Plain(20102),
                  "Leave the group? You can join another group after " + std::string(text) + " hours.");
    }
    Take();
    Click(C::ZR_FORM_GROUP_INFO, 11305);
    // Without an argument the box is confirmed, and the leave request 339 goes out.
    Plain();
    EXPECT_EQ(Take(), V{"send 339/0/0"});
    // A refusal code shows its message and must leave the player's position as it was.
    Recv(C::ZRS_GROUP_EXIT, 269, nullptr);
    EXPECT_EQ(Advisor(), Text(269));
    EXPECT_EQ(Player()->iGPos, 1);

    // Puts the page on the close list, so that the accepted reply can be seen to close it.
    GUI->Add_CloseList(C::ZR_FORM_GROUP_INFO);
    Recv(C::ZRS_GROUP_EXIT, 0, nullptr);
    H().advance(300);
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(Player()->iGPos, 0);
    EXPECT_EQ(Player()->stGroupName, "");
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_INFO));
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_MENU));
    EXPECT_EQ(Take(), V{"send 8005/0/11000"});
    EXPECT_NE(GM()->Get_GroupInfo(), nullptr) << "the record stays: the server enforces the wait";
}

TEST_F(GroupPagesTest, TheAimEditor) {
    Record(R"({"aim":"Ride\\nfast"})");
    Show(C::ZR_FORM_GROUP_AIM, true);
    auto* in = GUI->Get_Form(C::ZR_FORM_GROUP_AIM)->Find_Edit(12101);
    EXPECT_EQ(in->getValue(), "Ride\nfast");
    // The counter is 40 minus the length. "Ride", a line break and "fast" make 9 characters, the
    // break counting as one, so 31 are left.
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_AIM, 12101), "31");
    struct Case {
        std::string text;
        std::string counter;
        // Message of the refusal, or 0 when the text is accepted and sent. The accepted text comes
        // last, since the replies below answer its request.
        int32_t msg;
    } cases[] = {
        {"", "40", 311},
        {"abcdefghi", "31", 312},
        {"We \"ride\" at dawn", "23", 333},
        {"We {ride} at dawn", "23", 135},
        {std::string(45, 'x'), "-5", 312},
        {"We ride at dawn.", "24", 0},
    };
    for (const auto& c : cases) {
        Type(C::ZR_FORM_GROUP_AIM, 12101, c.text);
        // The counter follows the typing before any button is pressed, and runs below zero: 45
        // characters give -5.
        EXPECT_EQ(Label(C::ZR_FORM_GROUP_AIM, 12101), c.counter) << c.text;
        Click(C::ZR_FORM_GROUP_AIM, 12101);
        EXPECT_EQ(Advisor(), c.msg ? Text(c.msg) : "") << c.text;
        EXPECT_EQ(Take(), c.msg ? V{} : V{"send 305/0/0"}) << c.text;
    }
    Recv(C::ZRS_GROUP_AIM, 313, nullptr);
    EXPECT_EQ(Advisor(), Text(313));
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_AIM));
    // The reply has no payload, so the new aim in the record is the text typed before, kept until
    // the server accepted it.
    Recv(C::ZRS_GROUP_AIM, 0, nullptr);
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_AIM));
    EXPECT_EQ(GM()->Get_GroupInfo()->value("aim", ""), "We ride at dawn.");
    EXPECT_EQ(Take(), V{"rf 62/0"});
}

TEST_F(GroupPagesTest, TheNoticeIsAskedPerGroupUntilOneIsHeld) {
    auto* note = static_cast<zrFormGroupNote*>(GUI->Get_Form(C::ZR_FORM_GROUP_NOTE));
    Show(C::ZR_FORM_GROUP_NOTE, true);
    EXPECT_EQ(Take(), V{"send 309/0/0"});
    // A null payload is a valid answer meaning no notice, but it does not count as one held.
    Recv(C::ZRS_GROUP_NOTE, 0, nullptr);
    Show(C::ZR_FORM_GROUP_NOTE, false);
    Show(C::ZR_FORM_GROUP_NOTE, true);
    EXPECT_EQ(Take(), V{"send 309/0/0"}) << "an empty notice is asked again";
    Recv(C::ZRS_GROUP_NOTE, 0, "Meet at\\nnine");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_NOTE, 11701), "Meet at\nnine");
    Show(C::ZR_FORM_GROUP_NOTE, false);
    Show(C::ZR_FORM_GROUP_NOTE, true);
    // With a notice held for the same group, opening the page again needs no request.
    EXPECT_TRUE(Take().empty());

    // Another group: the old notice is dropped.
    Player()->stGroupName = "Elms";
    Player()->iGPos = 3;
    Show(C::ZR_FORM_GROUP_NOTE, false);
    Show(C::ZR_FORM_GROUP_NOTE, true);
    EXPECT_EQ(Take(), V{"send 309/0/0"});
    // The old text is gone before the new reply arrives, so a new member does not read the former
    // group's notice.
    EXPECT_EQ(note->Get_Note(), "");
    // Position 3 may not edit: the button is disabled and the scroll view 11702 is hidden.
    EXPECT_FALSE(note->Find_Button(11703)->clickable);
    EXPECT_FALSE(note->Find_ScrollView(11702)->node()->activeSelf());
}

TEST_F(GroupPagesTest, TheLeaderRewritesTheNotice) {
    auto* note = static_cast<zrFormGroupNote*>(GUI->Get_Form(C::ZR_FORM_GROUP_NOTE));
    Show(C::ZR_FORM_GROUP_NOTE, true);
    EXPECT_TRUE(note->Find_Button(11703)->clickable);
    Take();
    Click(C::ZR_FORM_GROUP_NOTE, 11703);
    EXPECT_EQ(Advisor(), Text(357));
    // The input's limit keeps a notice the transport can carry.
    Type(C::ZR_FORM_GROUP_NOTE, 11701, std::string(300, 'n'));
    EXPECT_EQ(note->Find_Edit(11701)->getValue().size(), 200u);
    Type(C::ZR_FORM_GROUP_NOTE, 11701, "Races at nine.");
    Click(C::ZR_FORM_GROUP_NOTE, 11703);
    EXPECT_EQ(Take(), V{"send 311/0/0"});
    // A refusal comes as a box here, not through the advisor, and the typed text must not become
    // the notice.
    Recv(C::ZRS_GROUP_NOTE_CHANGE, 313, nullptr);
    EXPECT_EQ(Plain(20100), Text(313));
    EXPECT_EQ(note->Get_Note(), "");
    // The same typed text is still pending after the refusal; this accepted reply, which carries
    // no text, makes it the notice and shows it.
    Recv(C::ZRS_GROUP_NOTE_CHANGE, 0, nullptr);
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(note->Get_Note(), "Races at nine.");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_NOTE, 11701), "Races at nine.");
}

}  // namespace
