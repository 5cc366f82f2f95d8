// World and group chat on the interface scene: the manager's buffers and codes,
// the speaking ban on the virtual clock, sending, trimming, the highlight, group
// ages and the speaker popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiTween.h"
#include "social/zrChatManager.h"
#include "social/zrFormChat.h"
#include "social/zrFormChatControl.h"
#include "social/zrFriendManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "tests/stable/PeripheryFixture.h"
#include "ui/zrFormSteps.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using Json = plat::Json;

// The clock starts here in each test, so ages and bans are exact offsets from it.
constexpr int64_t kNow = 1'800'000'000;
// Differs from the default speaker 600 in `Line`, so pushed lines count as someone else's unless a
// test says otherwise.
constexpr int32_t kMe = 501;

// One chat entry as the server sends it, stamped ten seconds before the test clock. With `g_id` 0
// the speaker has no group; tests overwrite single fields for other cases.
Json Line(int id, int charID = 600, const std::string& msg = "hello there") {
    return {{"id", id},      {"char_id", charID},  {"name", "R" + std::to_string(charID)},
            {"group", ""},   {"g_id", 0},          {"fb", ""},
            {"pa_shirt", 3}, {"level", 9},         {"title_no", 0},
            {"msg", msg},    {"second", kNow - 10}};
}

// A whole-list payload with both ends included: `List(1, 60)` holds 60 entries, the newest last.
std::string List(int from, int to) {
    Json a = Json::array();
    for (int i = from; i <= to; ++i) a.push_back(Line(i));
    return Json{{"chat", a}}.dump();
}

// Drives the real manager and both forms through received messages and button clicks, then reads
// the event log, the buffers and the rows. `CM` holds the data, `Form` the rows built from it,
// `Pop` the popup for one speaker.
class ChatTest : public zr::test::PeripheryFixture {
protected:
    // The base set-up comes first because it provides the managers and forms looked up here. The
    // closing `Take` throws away events logged during set-up, so a test sees just its own.
    void SetUp() override {
        PeripheryFixture::SetUp();
        Set_Clock(kNow);
        CM = OM->Get_ChatManager();
        Form = dynamic_cast<zrFormChat*>(GUI->Get_Form(C::ZR_FORM_CHAT));
        Pop = dynamic_cast<zrFormChatControl*>(GUI->Get_Form(C::ZR_FORM_CHAT_CONTROL));
        ASSERT_TRUE(CM && Form && Pop);
        Me().iCharID = kMe;
        Me().iLevel = 12;
        Take();
    }
    zrCharData& Me() { return *OM->Get_CharManager()->Get_PData(); }
    // Refresh codes of the chat so far.
    V Codes() {
        // Empties the log as it reads, so sends and other events logged before this call are gone
        // afterwards; a test that needs them must look at them first.
        V out;
        for (auto& e : Take())
            for (const char* c : {"rf 59/", "rf 60/", "rf 61/"})
                if (e.rfind(c, 0) == 0) out.push_back(e);
        return out;
    }
    // Checks that the message was delivered, not that its content was accepted. A failed assertion
    // here leaves this helper but not the calling test.
    void Push(bool bGroup, const Json& j) {
        ASSERT_TRUE(Recv(bGroup ? C::ZRS_CHAT_GROUP : C::ZRS_CHAT_WORLD, 0, j.dump()));
    }
    // -1 stands for an empty list as well as for an entry without an id.
    int First_ID(const zrChatManager::List& l) { return l.empty() ? -1 : l.front().value("id", -1); }
    // A marker in the message box, so a check can tell whether another text came.
    void Mark() { Msg().Show_MessageEx(0, std::string("mark")); }
    plat::UiInput* Input() { return Form->Find_Edit(15700); }
    std::string Row_Text(const zrCObject& o, int32_t id) {
        auto* l = Form->Find_Label(id, o.Get_Sprite()->node());
        return l ? l->getText() : "<none>";
    }

    zrChatManager* CM = nullptr;
    zrFormChat* Form = nullptr;
    zrFormChatControl* Pop = nullptr;
};

// The cap works by dropping one entry for each one added, not by cutting down to fifty. A list of
// 60 therefore stays at 60 after a push, with id 1 gone and id 2 in front, while 51 single pushes
// into an empty buffer leave ids 2 to 51.
TEST_F(ChatTest, BuffersKeepFiftyPushedAndAWholeListUncapped) {
    ASSERT_TRUE(Recv(C::ZRS_CHAT_WORLD_ALL, 1, List(1, 60)));
    EXPECT_EQ(CM->Get_WList().size(), 60u);
    Push(false, Line(61));
    EXPECT_EQ(CM->Get_WList().size(), 60u);
    EXPECT_EQ(First_ID(CM->Get_WList()), 2);
    for (int i = 1; i <= 51; ++i) Push(true, Line(i));
    EXPECT_EQ(CM->Get_GList().size(), 50u);
    EXPECT_EQ(First_ID(CM->Get_GList()), 2);
    EXPECT_EQ(CM->Get_GList().back().value("id", 0), 51);
}

// With reply code 1 the raised code carries the id of the last entry, 812 here; with 0 it carries
// 0. An unparsable payload keeps the old buffer, whereas a readable one without the array empties
// it.
TEST_F(ChatTest, WholeListsRaiseTheirCodeByReplyCode) {
    const struct {
        uint16_t type;
        int32_t code;
        const char* text;  // null: no payload
        V want;
        size_t left;
    } cases[] = {
        {C::ZRS_CHAT_WORLD_ALL, 1, R"({"chat":[{"id":3},{"id":812}]})", {"rf 60/812"}, 2},
        {C::ZRS_CHAT_WORLD_ALL, 0, R"({"chat":[{"id":3},{"id":812}]})", {"rf 60/0"}, 2},
        {C::ZRS_CHAT_GROUP_ALL, 1, R"({"chat":[{"id":812}]})", {"rf 61/812"}, 1},
        {C::ZRS_CHAT_WORLD_ALL, 1, R"({"chat":[]})", {}, 0},  // empty: no code
        {C::ZRS_CHAT_GROUP_ALL, 1, nullptr, {}, 0},           // no payload: emptied
        {C::ZRS_CHAT_WORLD_ALL, 1, R"({"chat":[)", {}, 2},    // does not parse: kept
        {C::ZRS_CHAT_WORLD_ALL, 1, R"({"other":1})", {}, 0},  // no array
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        const auto& buf = c.type == C::ZRS_CHAT_WORLD_ALL ? CM->Get_WList() : CM->Get_GList();
        // Two entries before each case, so a kept buffer shows.
        ASSERT_TRUE(Recv(c.type, 0, R"({"chat":[{"id":1},{"id":2}]})"));
        // Drops the code raised by the seed list, which would otherwise be counted for the case.
        Take();
        if (c.text)
            ASSERT_TRUE(Recv(c.type, c.code, c.text));
        else
            ASSERT_TRUE(Recv(c.type, c.code, nullptr));
        EXPECT_EQ(Codes(), c.want);
        EXPECT_EQ(buf.size(), c.left);
    }
}

// Three situations in turn: hidden, a push adds a row and raises 59; open, it adds a row silently;
// in mode 3 it reaches the manager's buffers alone. That is why the buffers end at 3 and 1 while
// the rows stay at 2 and 0.
TEST_F(ChatTest, AGroupPushAnnouncesItselfOnlyWhileTheChatIsHiddenInTheInterface) {
    Push(true, Line(1));
    EXPECT_EQ(Codes(), V{"rf 59/0"});
    EXPECT_EQ(Form->Get_GList().size(), 1u);
    Show(C::ZR_FORM_CHAT, true);
    Take();
    Push(true, Line(2));
    EXPECT_EQ(Codes(), V{});
    EXPECT_EQ(Form->Get_GList().size(), 2u);
    OM->Set_Mode(3);
    Push(true, Line(3));
    Push(false, Line(4));
    EXPECT_EQ(Codes(), V{});
    EXPECT_EQ(Form->Get_GList().size(), 2u);
    EXPECT_EQ(Form->Get_WList().size(), 0u);
    EXPECT_EQ(CM->Get_GList().size(), 3u);
    EXPECT_EQ(CM->Get_WList().size(), 1u);
    // A push that does not read is logged and changes nothing.
    ASSERT_TRUE(Recv(C::ZRS_CHAT_WORLD, 0, "[1,2"));
    // Valid JSON this time, but an array rather than an object, so it must be refused after
    // parsing has succeeded.
    ASSERT_TRUE(Recv(C::ZRS_CHAT_WORLD, 0, "[1,2]"));
    EXPECT_EQ(CM->Get_WList().size(), 1u);
    EXPECT_FALSE(Errors.empty());
}

// The ban falls by one when the clock's second differs from the last one seen, however far it has
// moved, so neither the step rate nor a long pause changes the size of a drop.
TEST_F(ChatTest, TheBanCountsOneNewDeviceSecondPerStep) {
    ASSERT_TRUE(Recv(C::ZRS_CHAT_BAN_SPEAK, 5, nullptr));
    EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(322));
    EXPECT_EQ(Me().iBanSpeak, 5);
    std::vector<int> seen;
    // Four steps a second: one drop in each new second, the first at once.
    for (int q = 0; q < 24; ++q) {
        // Quarter seconds: q 0 to 3 share one second and leave 4, q 4 opens the next and leaves 3,
        // q 16 reaches 0. The steps up to q 23 show that it does not go below zero.
        H().clock().setEpochMicros(kNow * 1000000 + int64_t(q) * 250000);
        CM->Fixed_Update();
        seen.push_back(Me().iBanSpeak);
    }
    EXPECT_EQ(seen[0], 4);
    EXPECT_EQ(seen[3], 4);
    EXPECT_EQ(seen[4], 3);
    EXPECT_EQ(seen[16], 0);
    EXPECT_EQ(seen.back(), 0);
    // A minute in the background counts one.
    ASSERT_TRUE(Recv(C::ZRS_CHAT_BAN_SPEAK, 5, nullptr));
    // The clock jumps from under 6 s to 60 s past the start in a single step, and the ban drops
    // from 5 to 4.
    Set_Clock(kNow + 60);
    CM->Fixed_Update();
    EXPECT_EQ(Me().iBanSpeak, 4);
    Mark();
    // A ban of 0 lifts it. The mark set just before proves that the message is shown again and is
    // not left over from the first ban.
    ASSERT_TRUE(Recv(C::ZRS_CHAT_BAN_SPEAK, 0, nullptr));
    EXPECT_EQ(Me().iBanSpeak, 0);
    EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(322));
}

// Length is counted in UTF-16 units, 4 to 80 inclusive: "ab" plus the emoji is 2 + 2 = 4 and goes
// out, "a" plus the emoji is 3 and does not. The level rule binds the world chat alone.
TEST_F(ChatTest, SendingFollowsTheRules) {
    const std::string emoji = "\xF0\x9F\x90\x8E";  // two UTF-16 units
    const struct {
        const char* why;
        std::string text;
        int32_t mode, level, ban;
        // -1 means refused without any message, so the box must still read "mark"; other positive
        // numbers are the text shown.
        int32_t message;  // 0: sent
    } cases[] = {
        {"banned", "hello", 0, 12, 3, -1},
        {"empty", "", 0, 12, 0, 314},
        {"3 units", "abc", 0, 12, 0, 315},
        {"4 units", "abcd", 0, 12, 0, 0},
        {"80 units", std::string(80, 'a'), 0, 12, 0, 0},
        {"81 units", std::string(81, 'a'), 0, 12, 0, 315},
        {"emoji counts 2", "ab" + emoji, 0, 12, 0, 0},
        {"emoji, 3 units", "a" + emoji, 0, 12, 0, 315},
        {"world at level 4", "hello", 0, 4, 0, 316},
        {"group at level 4", "hello", 2, 4, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Me().iLevel = int16_t(c.level);
        Me().iBanSpeak = c.ban;
        bool b = false;
        // Picks the channel before the text goes in: mode 2 is the group, anything else in the
        // table the world.
        Form->On_ButtonClick(nullptr, c.mode == 2 ? 15703 : 15701, b);
        Input()->setValue(c.text);
        const size_t rows = Form->Get_WList().size() + Form->Get_GList().size();
        const size_t buf = CM->Get_WList().size() + CM->Get_GList().size();
        Mark();
        Take();
        Form->On_ButtonClick(nullptr, 15704, b);
        const bool sent = c.message == 0;
        EXPECT_EQ(Sends(), sent ? V{c.mode == 2 ? "send 686/0/0" : "send 681/0/0"} : V{});
        // A sent line appears locally at once, with no reply from the server. Both lists are
        // summed, so a line added to the two of them would show as 2.
        EXPECT_EQ(Form->Get_WList().size() + Form->Get_GList().size(), rows + (sent ? 1 : 0));
        EXPECT_EQ(CM->Get_WList().size() + CM->Get_GList().size(), buf + (sent ? 1 : 0));
        // A refused text stays in the field for the player to correct; a sent one is cleared.
        EXPECT_EQ(Input()->getValue(), sent ? "" : c.text);
        EXPECT_EQ(Msg().Get_Text(), c.message > 0 ? zrFormSteps::Message(c.message) : "mark");
    }
    Me().iBanSpeak = 0;
}

// The typed `\n` is a backslash and a letter, not a line break. The row added on sending shows it
// as typed, and so does the buffer; rebuilding the rows from the buffer turns it into a real
// break.
TEST_F(ChatTest, AnOwnLineKeepsItsQuotesAndBackslashesUntilTheRebuild) {
    Input()->setValue(R"(say "hi"\nthere)");
    Press(Form, nullptr, 15704);
    ASSERT_EQ(Form->Get_WList().size(), 1u);
    EXPECT_EQ(Row_Text(Form->Get_WList()[0], 15711), R"(say "hi"\nthere)");
    const Json& e = CM->Get_WList().back();
    EXPECT_EQ(e.value("msg", ""), R"(say "hi"\nthere)");
    EXPECT_EQ(e.value("char_id", 0), kMe);
    GUI->On_Action(C::ZRA_RF_CHAT_WORLD, 0, nullptr);
    ASSERT_EQ(Form->Get_WList().size(), 1u);
    EXPECT_EQ(Row_Text(Form->Get_WList()[0], 15711), "say \"hi\"\nthere");
}

// The form holds one row fewer than the manager's fifty: the fiftieth push also removes the oldest
// row, and the remaining rows must close the gap from the top.
TEST_F(ChatTest, TheFiftiethRowLeavesFortyNineLaidOutFromTheTop) {
    // Ids divisible by 3 get two lines, so heights vary and a layout with a fixed row height would
    // fail.
    for (int i = 1; i <= 49; ++i) Push(false, Line(i, 600, i % 3 ? "one line" : "two\\nlines"));
    ASSERT_EQ(Form->Get_WList().size(), 49u);
    Push(false, Line(50, 600, "three\\nlines\\nhere"));
    const auto& rows = Form->Get_WList();
    ASSERT_EQ(rows.size(), 49u);
    EXPECT_EQ(Row_Text(rows.front(), 15714), "one line");  // id 2
    float y = zrFormChat::ST_Y;
    int32_t total = 0;
    // Each row starts where the one above ends: id 2 at `ST_Y`, id 3 at 70 below it, id 4 at
    // another 90 below. For ids 2 to 50 the total is 32 × 70 + 16 × 90 + 110 = 3790.
    for (const auto& o : rows) {
        EXPECT_EQ(o.Get_Object()->localPosition().y, y);
        // Bubble = 20 px a line + its 40 px padding; the row 10 more.
        const std::string text = Row_Text(o, 15714);
        const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
        EXPECT_EQ(o.Get_Height(), 20 * lines + 40 + 10);
        auto* col = o.Get_Object()->getComponent<plat::UiCollider>();
        EXPECT_EQ(col->vSize.y, float(o.Get_Height()));
        // A row hangs down from its position, so its collider is centred half a height below; a
        // 110 px row has its centre at -55.
        EXPECT_EQ(col->vCentre.y, -float(o.Get_Height()) / 2);
        y -= float(o.Get_Height());
        total += o.Get_Height();
    }
    EXPECT_EQ(Form->Get_WHeight(), total);
    EXPECT_EQ(rows.back().Get_Height(), 20 * 3 + 50);
}

// `iCount` is the number of updates a row's highlight still has to run. A new row starts at 45 if
// its id is above the highest one seen, or is 0; the count falls only in view, and the fade starts
// as it reaches 0.
TEST_F(ChatTest, OnlyUnseenMessagesAreHighlightedAndPlayOutInView) {
    ASSERT_TRUE(Recv(C::ZRS_CHAT_WORLD_ALL, 1, List(1, 20)));
    for (const auto& o : Form->Get_WList()) EXPECT_EQ(o.iCount, 0);
    EXPECT_EQ(Form->Get_MaxWID(), 20);
    Push(false, Line(15));  // seen already
    Push(false, Line(21));
    Push(false, Line(0, 0, "system"));  // id 0: always
    const auto& rows = Form->Get_WList();
    // Indexes 20 to 22 are the three pushes after the list of 20. Id 15 is not above the seen 20
    // and gets no highlight, 21 is above it.
    EXPECT_EQ(rows[20].iCount, 0);
    EXPECT_EQ(rows[21].iCount, 45);
    EXPECT_EQ(rows[22].iCount, 45);
    // Opened, the view moves smoothly to the bottom, where the new rows are.
    Show(C::ZR_FORM_CHAT, true);
    Later(20);
    H().advance(2000);
    auto* sv = Form->Find_ScrollView(15710);
    EXPECT_FLOAT_EQ(sv->node()->localPosition().y, float(Form->Bottom_Y(Form->Get_WHeight())));
    auto* glow = Form->Find_Sprite(15714, rows[21].Get_Sprite()->node());
    auto* fade = glow->node()->getComponent<plat::UiTweenAlpha>();
    ASSERT_NE(fade, nullptr);
    // One update short of 45, to show that the fade has not started early; the next update starts
    // it.
    for (int f = 0; f < 44; ++f) Form->Update();
    EXPECT_EQ(rows[21].iCount, 1);
    EXPECT_FALSE(fade->enabled());
    Form->Update();
    EXPECT_EQ(rows[21].iCount, 0);
    EXPECT_EQ(rows[22].iCount, 0);
    EXPECT_TRUE(fade->enabled());
    H().advance(2000);
    EXPECT_FLOAT_EQ(glow->alpha, 0);
    // A list answered with code 0 marks every row new; rows outside the band keep their count.
    ASSERT_TRUE(Recv(C::ZRS_CHAT_WORLD_ALL, 0, List(30, 49)));
    ASSERT_EQ(rows.size(), 20u);
    for (int f = 0; f < 45; ++f) Form->Update();
    EXPECT_EQ(rows.front().iCount, 45);
    EXPECT_EQ(rows.back().iCount, 0);
}

// The cases sit on both sides of a minute and at exactly one day. Rows keep their text between
// refreshes, so an age on screen can lag behind the clock.
TEST_F(ChatTest, GroupAgesRefreshOnlyAfterThirtySeconds) {
    const struct {
        int64_t age;
        std::string want;
    } cases[] = {
        {59, zrStallText::Age_Text(kNow - 59, kNow)},
        {60, zrStallText::Age_Text(kNow - 60, kNow)},
        {86400, zrStallText::Age_Text(kNow - 86400, kNow)},
    };
    for (const auto& c : cases) {
        Json j = Line(1);
        j["second"] = kNow - c.age;
        Push(true, j);
        EXPECT_EQ(Row_Text(Form->Get_GList().back(), 15775), c.want);
    }
    EXPECT_EQ(Row_Text(Form->Get_GList()[0], 15775), zrFormSteps::Message(143));
    Show(C::ZR_FORM_CHAT, true);
    // This starts the 30-second wait at the test's start time. At +30 the old text stands, as the
    // gap must be greater than 30; at +31 the row sent 59 s before the start is 90 s old.
    Form->Update();  // the first refresh runs at once
    Set_Clock(kNow + 30);
    Form->Update();
    EXPECT_EQ(Row_Text(Form->Get_GList()[0], 15775), zrFormSteps::Message(143));
    Set_Clock(kNow + 31);
    Form->Update();
    EXPECT_EQ(Row_Text(Form->Get_GList()[0], 15775), zrStallText::Age_Text(kNow - 59, kNow + 31));
}

// In the world chat the flag follows the speaker's `g_id`: 0 gives 0, 9 gives 1. In the group chat
// it is 1 although that line carries a `g_id` of 0.
TEST_F(ChatTest, AFaceOpensThePopupWithTheSpeakersNameAndGroupFlag) {
    Json grouped = Line(1, 640);
    grouped["g_id"] = 9;
    Push(false, Line(2, 641));
    Push(false, grouped);
    Push(true, Line(3, 642));
    Show(C::ZR_FORM_CHAT, true);
    Take();
    const auto face = [&](const zrCObject& o, int32_t id) {
        return Form->_Find_Button(plat::uiName("BU_", id), o.Get_Object());
    };
    const struct {
        bool bGroup;
        size_t row;
        V want;
    } cases[] = {
        {false, 0, {"rf 50/641 R641", "rf 53/0"}},
        {false, 1, {"rf 50/640 R640", "rf 53/1"}},
        {true, 0, {"rf 50/642 R642", "rf 53/1"}},
    };
    for (const auto& c : cases) {
        const auto& l = c.bGroup ? Form->Get_GList() : Form->Get_WList();
        Press(Form, face(l[c.row], c.bGroup ? 15771 : 15711), c.bGroup ? 15771 : 15711);
        V got;
        for (auto& e : Take())
            if (e.rfind("rf 50/", 0) == 0 || e.rfind("rf 53/", 0) == 0) got.push_back(e);
        EXPECT_EQ(got, c.want);
        // The number starts after the six characters of "rf 50/", and `stoi` stops at the space
        // before the name: "641 R641" gives 641.
        EXPECT_EQ(Pop->Get_FCharID(), std::stoi(c.want[0].substr(6)));
        EXPECT_EQ(Pop->Get_Mode(), c.want[1] == "rf 53/1" ? 1 : 0);
        H().advance(300);
        EXPECT_TRUE(Open(C::ZR_FORM_CHAT_CONTROL));
        // Closed again so that the next case has to open the popup itself.
        Show(C::ZR_FORM_CHAT_CONTROL, false);
    }
    // A face whose row is not the chat's is logged and opens nothing.
    Form->_On_WButton(nullptr);
    Form->_On_GButton(nullptr);
    EXPECT_TRUE(Logged_Error("On_WButton error"));
    EXPECT_TRUE(Logged_Error("On_GButton error"));
}

// The friend button 15803 is off for someone already in the friend list, as 700 is. The group
// button 15805 shows at positions 1 and 2, and works only for a speaker without a group.
TEST_F(ChatTest, ThePopupsButtonsFollowFriendshipAndGroupPositions) {
    const std::string friends = Json{{"friends_list", {{{"fchar_id", 700}, {"fname", "F"}}}}}.dump();
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_LIST, 0, friends));
    auto enabled = [&](int32_t id) { return Pop->Find_Button(id)->clickable; };
    auto shown = [&](int32_t id) { return Pop->Find_Button(id)->node()->activeSelf(); };
    for (int32_t who : {700, 701}) {
        const std::string name = "S";
        GUI->On_Action(C::ZRA_RF_FRIEND_NAME, who, &name);
        // The buttons are set when the popup becomes visible, so this must follow the actions that
        // carry the speaker and the group flag.
        Pop->On_Visible();
        EXPECT_EQ(enabled(15803), who == 701) << who;
    }
    for (int32_t pos = 0; pos <= 3; ++pos)
        for (int32_t grouped : {0, 1}) {
            SCOPED_TRACE(std::to_string(pos) + "/" + std::to_string(grouped));
            Me().iGPos = pos;
            const std::string name = "S";
            GUI->On_Action(C::ZRA_RF_FRIEND_NAME, 701, &name);
            GUI->On_Action(C::ZRA_RF_FRIEND_MODE, grouped, nullptr);
            Pop->On_Visible();
            const bool officer = pos == 1 || pos == 2;
            EXPECT_EQ(shown(15805), officer);
            if (officer) {
                EXPECT_EQ(enabled(15805), grouped == 0);
            }
        }
    EXPECT_EQ(Label(C::ZR_FORM_CHAT_CONTROL, 15801), zrStallText::Fill(zrFormSteps::Message(282), "S"));
    Take();
    Press(Pop, nullptr, 15804);
    // The sends carry 701, the speaker set by the last pass of the loop above.
    EXPECT_EQ(Take(), (V{"rf 44/0", "send 422/701/1"}));
    // Ends the wait left by the send before the next button is pressed.
    Msg().Close_Wait();
    Press(Pop, nullptr, 15803);
    EXPECT_EQ(Sends(), V{"send 405/701/0"});
    Msg().Close_Wait();
    Press(Pop, nullptr, 15805);
    EXPECT_EQ(Sends(), V{"send 315/701/0"});
}

}  // namespace
