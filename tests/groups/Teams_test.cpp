// The team manager and the team forms on the interface scene: the season
// window, the record and its replacement, the local rules of the name and the
// invitation, the online marks, the confirmations, the request intervals of
// the race list and the ranking, the invitation card and the reward table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "core/zrSetting.h"
#include "groups/zrFormTeamCreate.h"
#include "groups/zrFormTeamInfo.h"
#include "groups/zrFormTeamInvite.h"
#include "groups/zrFormTeamList.h"
#include "groups/zrFormTeamMenu.h"
#include "groups/zrFormTeamRank.h"
#include "groups/zrFormTeamReward.h"
#include "groups/zrTeamManager.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiText.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"
#include "tests/groups/GroupFixture.h"
#include "tests/stable/StableFixture.h"
#include "tools/content/ContentGen.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// 2026-05-10 12:00:00 UTC, 20:00 at UTC+8.
constexpr int64_t kTenth20h = 1778414400;
// The player's id. Its slot in a team record makes the player leader (first) or member (second or
// third).
constexpr int32_t kMe = 501;

// Team records, online states and lists arrive through Recv, buttons are pressed by number, and
// the results are read from the forms, the boxes and the log. The helpers here replace those of
// the group fixture, as this class builds on the stable one.
class TeamsTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        // Expected texts are looked up by number in the message table, so it must be loaded before
        // a test calls Text.
        OM->Get_MessageManager()->Load_Message(true);
        OM->Get_CharManager()->Get_PData()->iCharID = kMe;
        Set_Clock(kTenth20h);
        Take();
    }
    zrSetting& St() { return *OM->Get_Setting(); }
    zrTeamManager* TM() { return OM->Get_TeamManager(); }
    // The cast is unchecked: the caller names the class that belongs to the form number.
    template <class F>
    F* Form(int32_t id) {
        return static_cast<F*>(GUI->Get_Form(id));
    }
    // Without a row the label is looked up in the form itself. List rows repeat the same number,
    // so there the row's node is needed.
    std::string Label(int32_t form, int32_t id, plat::Node* row = nullptr) {
        return GUI->Get_Form(form)->Find_Label(id, row)->getText();
    }
    std::string Sprite(int32_t form, int32_t id, plat::Node* row = nullptr) {
        return GUI->Get_Form(form)->Find_Sprite(id, row)->sprite;
    }
    // The name may be a path such as WI_22200/BU_22202, which picks a button inside one block. A
    // missing node counts as hidden.
    bool Widget_Shown(int32_t form, const std::string& name) {
        auto* n = GUI->Get_Form(form)->_Find_Transform(name);
        return n && n->activeSelf();
    }
    // The box's text ("" when none), closed with bConfirm.
    std::string Box(bool bConfirm = false) {
        // The text is read before the answer closes the box. A question takes 20101 for yes and
        // 20102 for no; a notice has one answer, 20301, so bConfirm makes no difference to it.
        if (Msg().Is_Message1()) {
            std::string t = Msg().Get_Text();
            Msg().Answer_Message1(bConfirm ? 20101 : 20102);
            return t;
        }
        if (Msg().Is_Message2()) {
            std::string t = Msg().Get_Text();
            Msg().Answer_Message2(20301);
            return t;
        }
        return "";
    }
    // Delivers a team record. The first id is the leader, and an id of 0 is an empty slot with an
    // empty name. The points stay 5, 6 and 7 even for an empty slot.
    void Team(int id1, int id2, int id3, const std::string& m2 = "Two", const std::string& m3 = "Three") {
        plat::Json t = {
            {"team_name", "Blue"}, {"id1", id1},          {"id2", id2}, {"id3", id3}, {"m1", "Lead"},
            {"m2", id2 ? m2 : ""}, {"m3", id3 ? m3 : ""}, {"p1", 5},    {"p2", 6},    {"p3", 7}};
        ASSERT_TRUE(Recv(C::ZRS_TEAM_INFO, 0, t.dump()));
    }
    // Empties the log whether it finds the entry or not. To look for two entries of one step, take
    // the log once and search the copy.
    bool Sent(const std::string& s) {
        for (auto& e : Take())
            if (e == s) return true;
        return false;
    }
    static std::string Text(int32_t n) { return zrFormSteps::Message(n); }
};

// The hours bound the first and last day only: with 10 to 20 and 20 to 22 h, midnight on the 15th
// is inside. The start hour is included and the end hour is not.
TEST_F(TeamsTest, TheSeasonWindow) {
    // A separate setting object lets the rule be tried for a given day and hour without the clock.
    zrSetting s;
    s.bTeEnable = true;
    const struct {
        int16_t sta, end, staH, endH;
        int day, hour;
        bool in;
    } cases[] = {
        {10, 20, 20, 22, 10, 19, false}, {10, 20, 20, 22, 10, 20, true},  {10, 20, 20, 22, 15, 0, true},
        {10, 20, 20, 22, 20, 21, true},  {10, 20, 20, 22, 20, 22, false}, {10, 20, 20, 22, 9, 23, false},
        {10, 20, 20, 22, 21, 0, false},  {12, 12, 8, 18, 12, 8, true},    {12, 12, 8, 18, 12, 18, false},
        {12, 12, 8, 18, 12, 7, false},   {20, 10, 0, 24, 15, 12, false},  {10, 20, 0, 24, 20, 23, true},
        {10, 20, 0, 24, 10, 0, true},
    };
    for (const auto& c : cases) {
        // With start and end on the 12th, both hours apply to that day: 8 is in, 7 and 18 are out.
        // An end hour of 24 keeps 23 h of the last day inside.
        s.iTeStaDay = c.sta, s.iTeEndDay = c.end, s.iTeStaHour = c.staH, s.iTeEndHour = c.endH;
        EXPECT_EQ(zrTeamManager::In_Range(s, c.day, c.hour), c.in)
            << c.sta << "-" << c.end << " " << c.staH << "-" << c.endH << " at " << c.day << " " << c.hour;
    }
    s.bTeEnable = false;
    // The widest window there is, so the false below can come from the switch alone.
    s.iTeStaDay = 1, s.iTeEndDay = 31, s.iTeStaHour = 0, s.iTeEndHour = 24;
    EXPECT_FALSE(zrTeamManager::In_Range(s, 15, 12)) << "the switch off: never inside";

    // On the server clock at UTC+8: the 10th at 19:59:59 out, 20:00 in.
    St().bTeEnable = true;
    Set_Clock(kTenth20h - 1);
    EXPECT_FALSE(TM()->Check_TeamRange());
    Set_Clock(kTenth20h);
    // The test sets no days or hours here: the setting's own values open the window on the 10th at
    // 20 h and close it on the 20th at 22 h.
    EXPECT_TRUE(TM()->Check_TeamRange());
    // The 20th at 21:59:59 in, 22:00 out.
    const int64_t twentieth22h = kTenth20h + 10 * 86400 + 2 * 3600;
    Set_Clock(twentieth22h - 1);
    EXPECT_TRUE(TM()->Check_TeamRange());
    Set_Clock(twentieth22h);
    EXPECT_FALSE(TM()->Check_TeamRange());
}

TEST_F(TeamsTest, TheRecordIsReplacedKeptOnABadPayloadAndGoneWithoutOne) {
    // Both forms are opened first, so that losing the team can be seen to close them.
    Show(C::ZR_FORM_TEAM_MENU, true);
    Show(C::ZR_FORM_TEAM_INFO, true);
    Take();
    Team(kMe, 7, 0);
    ASSERT_NE(TM()->Get_TeamInfo(), nullptr);
    // The log is copied because two entries are looked up, and a second Take would be empty.
    const V got = Take();
    EXPECT_NE(std::find(got.begin(), got.end(), "rf 86/0"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "send 155/0/0"), got.end())
        << "a new record asks the online state";
    // The sum of the three points, 5 + 6 + 7, with the empty third slot counted.
    EXPECT_EQ(Label(C::ZR_FORM_TEAM_INFO, 22202), "18");

    // Cleared so that the count below belongs to this payload alone.
    Errors.clear();
    EXPECT_TRUE(Recv(C::ZRS_TEAM_INFO, 0, std::string("{broken")));
    EXPECT_EQ(Errors.size(), 1u);
    ASSERT_NE(TM()->Get_TeamInfo(), nullptr) << "a bad record keeps the team";
    EXPECT_EQ(Take(), V{});

    // A missing payload is not an error: it says that the player has no team, so the record goes
    // and both forms close.
    EXPECT_TRUE(Recv(C::ZRS_TEAM_INFO, 0, nullptr));
    EXPECT_EQ(TM()->Get_TeamInfo(), nullptr);
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_TEAM_MENU));
    EXPECT_FALSE(Open(C::ZR_FORM_TEAM_INFO));
}

TEST_F(TeamsTest, NamesAndTheCreation) {
    zr::test::Load_Emoji_List(OM.get());
    const struct {
        std::string name;
        int32_t msg;
    } cases[] = {{"", 486}, {"a", 485}, {"ab", 0}, {"abcdefghijkl", 0}, {"abcdefghijklm", 485}, {"a{b", 135}};
    // A name has 2 to 12 characters: 1 and 13 give 485, while an empty one has its own message
    // 486. A brace is refused with 135 although the length fits.
    for (const auto& c : cases) EXPECT_EQ(zrFormTeamCreate::Name_Rule(c.name), c.msg) << c.name;
    // Quotes in the name are escaped, so the request stays valid JSON.
    EXPECT_EQ(zrFormTeamCreate::Create_Text("Blue \"B\""), R"({"name":"Blue \"B\""})");

    Show(C::ZR_FORM_TEAM_CREATE, true);
    auto* f = GUI->Get_Form(C::ZR_FORM_TEAM_CREATE);
    f->Find_Edit(22001)->setValue("a");
    ASSERT_TRUE(Press(f, nullptr, 22002));
    EXPECT_EQ(Box(), Text(485));
    // A name that breaks the rule is stopped in the form, before the server hears of it.
    EXPECT_FALSE(Sent("send 153/0/0"));
    f->Find_Edit(22001)->setValue("Blue");
    ASSERT_TRUE(Press(f, nullptr, 22002));
    EXPECT_TRUE(Sent("send 153/0/0"));
    // A refusal shows its message and leaves the form open for another try.
    EXPECT_TRUE(Recv(C::ZRS_TEAM_CREATE, 280, nullptr));
    EXPECT_EQ(Box(), Text(280));
    EXPECT_TRUE(Open(C::ZR_FORM_TEAM_CREATE));
    // The accepted reply has no payload; it closes this form and opens the menu.
    EXPECT_TRUE(Recv(C::ZRS_TEAM_CREATE, 0, nullptr));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_TEAM_CREATE));
    EXPECT_TRUE(Open(C::ZR_FORM_TEAM_MENU));
    EXPECT_TRUE(Open(C::ZR_FORM_TEAM_INFO)) << "the menu opens on the info page";
}

TEST_F(TeamsTest, TheInvitationRule) {
    const struct {
        std::string text;
        // The number to send, which stays 0 for a refused code.
        int32_t msg, send;
    } cases[] = {{"", 487, 0},      {"x", 487, 0},      {"0", 487, 0},
                 {"12367", 488, 0}, {"100128", 488, 0}, {"100129", 0, 1001}};
    for (const auto& c : cases) {
        int32_t send = 0;
        // In the accepted code 100129 the front part 1001 is what gets sent, and the ending is
        // checked: 100128 is refused with 488. Letters and zero count as no code, 487.
        EXPECT_EQ(zrFormTeamInfo::Invite_Rule(c.text, &send), c.msg) << c.text;
        EXPECT_EQ(send, c.send) << c.text;
    }
    // The player leads and the third slot is free, so there is room to invite.
    Team(kMe, 7, 0);
    Show(C::ZR_FORM_TEAM_INFO, true);
    auto* f = GUI->Get_Form(C::ZR_FORM_TEAM_INFO);
    f->Find_Edit(22201)->setValue("100129");
    Take();
    ASSERT_TRUE(Press(f, nullptr, 22204));
    // The request carries 1001, not the code as typed.
    EXPECT_TRUE(Sent("send 157/1001/0"));
}

TEST_F(TeamsTest, OnlineMarks) {
    Team(kMe, 7, 8);
    Show(C::ZR_FORM_TEAM_INFO, true);
    const int64_t now = kTenth20h;
    // The elements stand in another order than the team (third, first, second member), so the
    // marks come out right only when matched by id.
    plat::Json j = {{"p1", 10},
                    {"p2", 20},
                    {"p3", 30},
                    {"ary",
                     {{{"char_id", 8}, {"ltime", now - 90}},
                      {{"char_id", kMe}, {"ltime", 0}},
                      {{"char_id", 7}, {"ltime", now - 89}}}}};
    EXPECT_TRUE(Recv(C::ZRS_TEAM_ONLINE, 0, j.dump()));
    // The player's time is 0 here, yet the mark is lit: it does not depend on the time sent.
    EXPECT_EQ(Sprite(C::ZR_FORM_TEAM_INFO, 22203), "green_dot") << "the player's own mark";
    // A member counts as online for less than 90 s: 89 is lit, 90 is not.
    EXPECT_EQ(Sprite(C::ZR_FORM_TEAM_INFO, 22204), "green_dot") << "89 s";
    EXPECT_EQ(Sprite(C::ZR_FORM_TEAM_INFO, 22205), "dot") << "90 s";
    // The new points replace the 18 of the record: 10 + 20 + 30.
    EXPECT_EQ(Label(C::ZR_FORM_TEAM_INFO, 22202), "60");
    EXPECT_EQ((*TM()->Get_TeamInfo())["p3"], 30) << "the points go into the record";

    // A non-member marks the element's own position; a fourth element is ignored with a line.
    Errors.clear();
    plat::Json k = {{"p1", 1},
                    {"p2", 1},
                    {"p3", 1},
                    {"ary",
                     {{{"char_id", kMe}, {"ltime", now}},
                      {{"char_id", 7}, {"ltime", now}},
                      {{"char_id", 999}, {"ltime", now}},
                      {{"char_id", 7}, {"ltime", 0}}}}};
    EXPECT_TRUE(Recv(C::ZRS_TEAM_ONLINE, 0, k.dump()));
    // Id 999 belongs to no slot of the team; the third mark reads dot although the element's time
    // is current.
    EXPECT_EQ(Sprite(C::ZR_FORM_TEAM_INFO, 22205), "dot");
    // The fourth element names member 7 with time 0, so using it would have put out the second
    // mark.
    EXPECT_EQ(Sprite(C::ZR_FORM_TEAM_INFO, 22204), "green_dot") << "the fourth element changed nothing";
    EXPECT_EQ(Errors.size(), 1u);
    Errors.clear();
    EXPECT_TRUE(Recv(C::ZRS_TEAM_ONLINE, 0, std::string("[1,")));
    EXPECT_EQ(Errors.size(), 1u);
    // The broken payload leaves the points of the reply before it, 1 + 1 + 1.
    EXPECT_EQ(Label(C::ZR_FORM_TEAM_INFO, 22202), "3");
}

TEST_F(TeamsTest, LeaderAndMemberControlsAndTheirConfirmations) {
    Team(kMe, 7, 0);
    Show(C::ZR_FORM_TEAM_INFO, true);
    EXPECT_TRUE(Widget_Shown(C::ZR_FORM_TEAM_INFO, "WI_22200"));
    EXPECT_FALSE(Widget_Shown(C::ZR_FORM_TEAM_INFO, "WI_22210"));
    // The second slot is taken and has its removal button; the third is empty and has none.
    EXPECT_TRUE(Widget_Shown(C::ZR_FORM_TEAM_INFO, "WI_22200/BU_22202"));
    EXPECT_FALSE(Widget_Shown(C::ZR_FORM_TEAM_INFO, "WI_22200/BU_22203"));
    auto* f = GUI->Get_Form(C::ZR_FORM_TEAM_INFO);
    // The switch off: 502 for a removal.
    St().bTeEnable = false;
    ASSERT_TRUE(Press(f, nullptr, 22202));
    // Outside the season the question is 502, inside it is 496. Declined here, so the member stays
    // for the next press.
    EXPECT_EQ(Box(), zrStallText::Fill(Text(502), std::string("Two")));
    St().bTeEnable = true;  // the 10th at 20:00: inside
    ASSERT_TRUE(Press(f, nullptr, 22202));
    // Drained before the box is confirmed, so the request found below comes from the confirmation.
    Take();
    EXPECT_EQ(Box(true), zrStallText::Fill(Text(496), std::string("Two")));
    EXPECT_TRUE(Sent("send 166/0/0"));
    EXPECT_TRUE(Recv(C::ZRS_TEAM_REMOVE, 0, nullptr));
    // The reply has no payload; the form itself puts out the mark of the removed member.
    EXPECT_EQ(Sprite(C::ZR_FORM_TEAM_INFO, 22204), "dot");
    ASSERT_TRUE(Press(f, nullptr, 22201));
    EXPECT_EQ(Box(true), zrStallText::Fill(Text(497), std::string("Blue")));
    EXPECT_TRUE(Sent("send 169/0/0"));
    // The menu is opened so that the accepted deletion has something to close.
    Show(C::ZR_FORM_TEAM_MENU, true);
    EXPECT_TRUE(Recv(C::ZRS_TEAM_DELETE, 0, nullptr));
    H().advance(300);
    EXPECT_EQ(TM()->Get_TeamInfo(), nullptr);
    EXPECT_FALSE(Open(C::ZR_FORM_TEAM_MENU));

    // A member: the leave button of member 2, 495 inside and 501 outside, and the notice.
    Team(9, kMe, 0);
    Show(C::ZR_FORM_TEAM_MENU, true);
    Show(C::ZR_FORM_TEAM_INFO, true);
    EXPECT_TRUE(Widget_Shown(C::ZR_FORM_TEAM_INFO, "WI_22210/BU_22211"));
    EXPECT_FALSE(Widget_Shown(C::ZR_FORM_TEAM_INFO, "WI_22210/BU_22212"));
    EXPECT_FALSE(Widget_Shown(C::ZR_FORM_TEAM_MENU, "WI_22101")) << "inside the season";
    ASSERT_TRUE(Press(f, nullptr, 22211));
    // Answered with no, so the player is still in the team when the switch goes off.
    EXPECT_EQ(Box(), zrStallText::Fill(Text(495), std::string("Blue")));
    St().bTeEnable = false;
    ASSERT_TRUE(Press(f, nullptr, 22211));
    // The same button asks 501 once the season is closed, and a yes sends the leave request.
    EXPECT_EQ(Box(true), zrStallText::Fill(Text(501), std::string("Blue")));
    EXPECT_TRUE(Sent("send 164/0/0"));
    EXPECT_TRUE(Recv(C::ZRS_TEAM_QUIT, 269, nullptr));
    EXPECT_EQ(Box(), Text(269));
    EXPECT_NE(TM()->Get_TeamInfo(), nullptr) << "a refusal keeps the team";
    // The same record is delivered once more now that the switch is off, and the menu then shows
    // the notice it hid in season.
    Team(9, kMe, 0);
    EXPECT_TRUE(Widget_Shown(C::ZR_FORM_TEAM_MENU, "WI_22101")) << "the switch off shows the notice";
}

// A member's name is another player's text: the removal question shows it escaped.
TEST_F(TeamsTest, TheRemovalQuestionShowsTheMembersNameEscaped) {
    Team(kMe, 7, 0, "[ff0000]Two");
    Show(C::ZR_FORM_TEAM_INFO, true);
    auto* f = GUI->Get_Form(C::ZR_FORM_TEAM_INFO);
    // Inside the season the question is 496, the one compared below.
    St().bTeEnable = true;
    ASSERT_TRUE(Press(f, nullptr, 22202));
    EXPECT_EQ(Box(), zrStallText::Fill(Text(496), plat::escapeMarkup("[ff0000]Two")));
}

TEST_F(TeamsTest, RequestIntervals) {
    const struct {
        int32_t form;
        const char* send;
        // Seconds between the two openings. An interval must be exceeded, not just reached: 90 s
        // does not ask again, 91 s does.
        int64_t gap;
        bool again;
    } cases[] = {
        {C::ZR_FORM_TEAM_LIST, "send 172/0/0", 90, false}, {C::ZR_FORM_TEAM_LIST, "send 172/0/0", 91, true},
        {C::ZR_FORM_TEAM_RANK, "send 174/0/0", 60, false}, {C::ZR_FORM_TEAM_RANK, "send 174/0/0", 61, true},
        {C::ZR_FORM_TEAM_INFO, "send 155/0/0", 30, false}, {C::ZR_FORM_TEAM_INFO, "send 155/0/0", 31, true},
    };
    int64_t t = kTenth20h;
    for (const auto& c : cases) {
        // A jump of 1000 s is longer than the three intervals, so the first opening of each case
        // is free to ask.
        t += 1000;
        Set_Clock(t);
        Show(c.form, true);
        EXPECT_TRUE(Sent(c.send)) << c.form;
        Show(c.form, false);
        // No reply is delivered in between, so the interval counts from the request and not from
        // an answer.
        Set_Clock(t + c.gap);
        Show(c.form, true);
        EXPECT_EQ(Sent(c.send), c.again) << c.form << " after " << c.gap;
        Show(c.form, false);
    }
}

TEST_F(TeamsTest, RaceListAndRankingRows) {
    auto* list = Form<zrFormTeamList>(C::ZR_FORM_TEAM_LIST);
    EXPECT_TRUE(
        Recv(C::ZRS_TEAM_LIST, 0,
             std::string(R"([{"id":4,"rank":1,"map_no":0,"way_no":0,"name":"Cup","horse_name":"Wind"},)"
                         R"({"id":5,"rank":0,"name":"Mile","horse_name":"Dawn"}])")));
    ASSERT_EQ(list->Get_List().size(), 2u);
    plat::Node* r0 = list->Get_List()[0].Get_Object();
    EXPECT_EQ(r0->name(), "WI_22301");
    EXPECT_EQ(list->Get_List()[0].Get_ID(), 4);
    // The sprite follows the rank: 1 takes CO_0047, and 0 takes CO_0046.
    EXPECT_EQ(Sprite(C::ZR_FORM_TEAM_LIST, 22301, r0), "CO_0047");
    EXPECT_EQ(Sprite(C::ZR_FORM_TEAM_LIST, 22301, list->Get_List()[1].Get_Object()), "CO_0046");
    EXPECT_EQ(Label(C::ZR_FORM_TEAM_LIST, 22303, r0), "Wind");
    EXPECT_EQ(list->Get_List()[1].Get_Object()->localPosition().y, 176.0f);
    Errors.clear();
    EXPECT_TRUE(Recv(C::ZRS_TEAM_LIST, 0, std::string("[{")));
    // One line is logged, and the two rows already built stay.
    EXPECT_EQ(Errors.size(), 1u);
    EXPECT_EQ(list->Get_List().size(), 2u) << "a bad list changes nothing";

    auto* rank = Form<zrFormTeamRank>(C::ZR_FORM_TEAM_RANK);
    plat::Json a = plat::Json::array();
    // The four teams come with falling points, 49 to 46, so the place is simply the order in the
    // reply.
    for (int i = 1; i <= 4; ++i)
        a.push_back({{"id1", 100 + i},
                     {"team_name", "T" + std::to_string(i)},
                     {"point", 50 - i},
                     {"fb", ""},
                     {"pa_shirt", i}});
    EXPECT_TRUE(Recv(C::ZRS_TEAM_RANK, 0, a.dump()));
    ASSERT_EQ(rank->Get_List().size(), 4u);
    // The first three places have their own mark; the fourth gets p_0.
    const char* marks[] = {"p_1", "p_2", "p_3", "p_0"};
    for (size_t i = 0; i < 4; ++i) {
        plat::Node* r = rank->Get_List()[i].Get_Object();
        EXPECT_EQ(Sprite(C::ZR_FORM_TEAM_RANK, 22401, r), marks[i]);
        EXPECT_EQ(Label(C::ZR_FORM_TEAM_RANK, 22401, r), std::to_string(i + 1));
        // A row is identified by the team's first id, 101 to 104, not by its place.
        EXPECT_EQ(rank->Get_List()[i].Get_ID(), 101 + int32_t(i));
    }
    EXPECT_FALSE(rank->Check_Texture(rank->Find_Texture(22401, rank->Get_List()[0].Get_Object())))
        << "the ranking answers no picture query";
}

TEST_F(TeamsTest, TheInvitationCard) {
    Show(C::ZR_FORM_TEAM_INVITE, true);
    auto* card = Form<zrFormTeamInvite>(C::ZR_FORM_TEAM_INVITE);
    ASSERT_TRUE(Press(card, nullptr, 22601));
    EXPECT_EQ(Take(), V{}) << "join does nothing before the data";
    const int64_t now = kTenth20h;
    // The times sit on both sides of the limit: 89 s ago is lit and 90 s is not. The third slot is
    // empty, with no name and time 0.
    plat::Json j = {{"id", 88}, {"team_name", "Team Blue"}, {"m1", "A"},          {"m2", "B"},
                    {"m3", ""}, {"ltime1", now - 89},       {"ltime2", now - 90}, {"ltime3", 0}};
    EXPECT_TRUE(Recv(C::ZRS_TEAM_DATA, 0, j.dump()));
    EXPECT_EQ(card->Get_TeamID(), 88);
    EXPECT_EQ(Label(C::ZR_FORM_TEAM_INVITE, 22601), "Team Blue");
    EXPECT_EQ(Sprite(C::ZR_FORM_TEAM_INVITE, 22602), "green_dot");
    EXPECT_EQ(Sprite(C::ZR_FORM_TEAM_INVITE, 22603), "dot");
    EXPECT_EQ(Sprite(C::ZR_FORM_TEAM_INVITE, 22604), "dot");
    EXPECT_EQ(Label(C::ZR_FORM_TEAM_INVITE, 22604), "");
    Show(C::ZR_FORM_TEAM_INVITE, false);
    Show(C::ZR_FORM_TEAM_INVITE, true);
    EXPECT_EQ(card->Get_TeamID(), 0) << "each opening resets the id";
    EXPECT_EQ(Label(C::ZR_FORM_TEAM_INVITE, 22601), "Team Blue") << "the texts stay";
    // The reopened card has id 0, and join would do nothing, so the data is delivered again before
    // the press.
    EXPECT_TRUE(Recv(C::ZRS_TEAM_DATA, 0, j.dump()));
    Take();
    ASSERT_TRUE(Press(card, nullptr, 22601));
    EXPECT_TRUE(Sent("send 162/88/0"));
    Show(C::ZR_FORM_TEAM_INVITE, true);
    ASSERT_TRUE(Press(card, nullptr, 22602));
    const V got = Take();
    EXPECT_NE(std::find(got.begin(), got.end(), "rf 10/0"), got.end());
    // rfind with position 0 can match at the start alone, so a result other than 0 means that the
    // entry is no request.
    for (auto& e : got) EXPECT_NE(e.rfind("send ", 0), 0u) << "decline sends nothing: " << e;
}

TEST_F(TeamsTest, TheRewardTable) {
    // The setting arrives with escaped quotes and a written line break, as text inside another
    // text. The second range has an empty item list, the third has none at all; the two are
    // treated differently.
    const std::string escaped =
        R"({\"reward\":[{\"n1\":1,\"n2\":1,\"item\":[{\"item_no\":9002,\"cnt\":3},{\"item_no\":9002,\"cnt\":255}]},\n)"
        R"({\"n1\":4,\"n2\":10,\"item\":[]},{\"n1\":11,\"n2\":20}]})";
    // An escaped quote becomes a plain one, other escapes vanish with their letter: the written
    // break and the double backslash leave nothing behind.
    EXPECT_EQ(zrFormTeamReward::Clean(R"(a\"b\nc\\)"), "a\"bc");
    // The item names the labels need.
    auto tables = zrcontent::Table_Rows();
    // The item table must be written and loaded before the form opens, because the item labels
    // take their names from it.
    ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(tables["zrItemInfo.bytes"]), 0,
                                                  "zrItemInfo.bytes"));
    OM->Get_ItemManager()->Load_Item();
    auto data = OM->Get_ItemManager()->Get_ItemData(9002);
    ASSERT_NE(data, nullptr);
    // Set before the opening, which is when the table is built.
    St().stTeReward = escaped;
    auto* f = Form<zrFormTeamReward>(C::ZR_FORM_TEAM_REWARD);
    Errors.clear();
    Show(C::ZR_FORM_TEAM_REWARD, true);
    EXPECT_TRUE(f->Get_Refresh());
    auto* panel = f->Get_FormNode();
    std::vector<std::string> ranges, items;
    // Range and item panels lie side by side under one parent. Reading them in order shows that
    // the ranges and the items keep the order of the setting.
    for (size_t i = 0; i < panel->childCount(); ++i) {
        plat::Node* c = panel->child(i);
        if (c->name() == "PN_22511" && c->activeSelf()) ranges.push_back(f->Find_Label(22511, c)->getText());
        if (c->name() == "PN_22512" && c->activeSelf()) items.push_back(f->Find_Label(22512, c)->getText());
    }
    // A range of one place, 1 to 1, uses message 428 with a single number; 4 to 10 and 11 to 20
    // use 420 with both.
    EXPECT_EQ(ranges, (V{zrStallText::Fill(Text(428), {1}), zrStallText::Fill(Text(420), {4, 10}),
                         zrStallText::Fill(Text(420), {11, 20})}));
    // A count of 255 is shown as 1, while 3 is shown as it is.
    EXPECT_EQ(items, (V{data->stName + " x 3", data->stName + " x 1"}));
    // Exactly one line: the third range, without an item list, logs it, and the empty list of the
    // second is accepted in silence.
    EXPECT_EQ(Errors, V{"Dup_Item Array == null"}) << "a range without items";
    // A second opening in the same load builds nothing more.
    Show(C::ZR_FORM_TEAM_REWARD, false);
    Show(C::ZR_FORM_TEAM_REWARD, true);
    size_t n = 0;
    // Counts the item panels whether active or not, so a hidden duplicate would show up too.
    for (size_t i = 0; i < panel->childCount(); ++i) n += panel->child(i)->name() == "PN_22512" ? 1 : 0;
    EXPECT_EQ(n, 2u);
    // No "reward": one line, nothing built.
    St().stTeReward = R"({"prize":[]})";
    // Makes the form build again; without it the table already built would stand and the new
    // setting would not be read.
    f->ReLoad();
    Errors.clear();
    f->_Refresh_Info();
    EXPECT_FALSE(f->Get_Refresh());
    ASSERT_EQ(Errors.size(), 1u);
    // The logged line starts with the setting's whole text, so the content that failed can be read
    // from the log.
    EXPECT_EQ(Errors[0], R"({"prize":[]} reward error)");
}

}  // namespace
