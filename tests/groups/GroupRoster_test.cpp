// The member roster and the member popup on the interface scene: when the
// roster is asked for, the rows and their order, the popup's buttons by rank,
// and the replies.
#include <gtest/gtest.h>

#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrSetting.h"
#include "groups/zrFormGroupControl.h"
#include "groups/zrFormGroupMember.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPopupList.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTexture.h"
#include "platform/ui/UiWidget.h"
#include "stable/zrStallText.h"
#include "tests/groups/GroupFixture.h"

namespace {

namespace C = Common;
using V = zr::test::GroupFixture::V;
// Base of the clock; the ages of the members and of the list are counted in seconds from it.
constexpr int64_t kNow = 1'800'000'000;

// Builds one member of the list reply by joining text. The name goes in unescaped, so it must not
// hold quotes or backslashes. A last update of kNow - 3600 is read by the roster as an hour ago.
std::string Member(int id, const char* name, int pos, int level, int bonus, int64_t updated) {
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"" + name + "\",\"g_pos\":" + std::to_string(pos) +
           ",\"level\":" + std::to_string(level) + ",\"sum_bo\":" + std::to_string(bonus) +
           ",\"updated\":" + std::to_string(updated) + ",\"pa_shirt\":2}";
}

// Tests deliver a member list, press a row to open the popup, press one of its buttons and compare
// the log from Take. Labels, buttons and textures carry the same numbers in each row, so a lookup
// inside a row always passes the row's node.
class GroupRosterTest : public zr::test::GroupFixture {
protected:
    void SetUp() override {
        GroupFixture::SetUp();
        Set_Clock(kNow);
        // The same id as Rider in Five, which makes that row the player's own.
        Player()->iCharID = 501;
        Player()->iGPos = 1;
        Roster = static_cast<zrFormGroupMember*>(GUI->Get_Form(C::ZR_FORM_GROUP_MEMBER));
        Popup = static_cast<zrFormGroupControl*>(GUI->Get_Form(C::ZR_FORM_GROUP_CONTROL));
    }
    // Sets the member count in the group record. The roster compares it with the members it holds,
    // so this number decides whether it asks for the list.
    void Record(int num) {
        Recv(C::ZRS_GROUP_INFO, 0, "{\"num_m\":" + std::to_string(num) + ",\"max_m\":25}");
        Take();
    }
    // The five of the play group: the player leads, two officers, two members.
    static std::string Five() {
        // Level, last update and bonus each give a different order, and the list itself is in none
        // of them, so a wrong sort key shows up at once.
        return "{\"member_list\":[" + Member(501, "Rider", 1, 45, 900, kNow - 30) + "," +
               Member(11, "Ada", 2, 52, 1500, kNow - 3600) + "," + Member(12, "Bo", 2, 38, 700, kNow - 600) +
               "," + Member(13, "Cy", 3, 60, 300, kNow - 90000) + "," +
               Member(14, "Di", 3, 41, 800, kNow - 59) + "]}";
    }
    // Reads the names in the order of the roster's own row list, which is what the sort tests
    // compare.
    V Names() {
        V out;
        for (const auto& o : Roster->Get_ObjList())
            out.push_back(Label(C::ZR_FORM_GROUP_MEMBER, 11602, o.Get_Object()));
        return out;
    }
    // Compares with the text on the label, so a name with markup must be passed in its escaped
    // form. Null when no row matches.
    plat::Node* Row(const std::string& name) {
        for (const auto& o : Roster->Get_ObjList())
            if (Label(C::ZR_FORM_GROUP_MEMBER, 11602, o.Get_Object()) == name) return o.Get_Object();
        return nullptr;
    }
    // Opens the popup on a member's row.
    void Pick(const std::string& name) {
        // Goes through the row's own button, as a player would. An ASSERT that fails here leaves
        // this helper only; the calling test goes on.
        plat::Node* row = Row(name);
        ASSERT_NE(row, nullptr) << name;
        ASSERT_TRUE(Press(Roster, Roster->Find_Button(11601, row), 11601));
        H().advance(300);
    }
    // A missing form or component counts as not shown.
    bool Shown(zrIFormBase* f, plat::Component* c) { return f && c && c->node()->activeSelf(); }
    // Both pointers belong to the interface and are fetched anew for each test.
    zrFormGroupMember* Roster = nullptr;
    zrFormGroupControl* Popup = nullptr;
};

TEST_F(GroupRosterTest, RowsSortedByLevelWithPositionsAndAges) {
    Record(5);
    Show(C::ZR_FORM_GROUP_MEMBER, true);
    EXPECT_EQ(Take(), V{"send 330/0/0"});
    Recv(C::ZRS_GROUP_MEMBER, 0, Five());
    // By level, highest first: 60, 52, 45, 41, 38.
    EXPECT_EQ(Names(), (V{"Cy", "Ada", "Rider", "Di", "Bo"}));
    const auto& rows = Roster->Get_ObjList();
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Get_Object()->name(), "WI_11601");
        // Rows are 96 apart and start at -8, so the second sits at -104 and the third at -200.
        EXPECT_EQ(rows[i].Get_Object()->localPosition().y, -96.f * float(i) - 8) << i;
    }
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_MEMBER, 11603, Row("Cy")), Text(1093));
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_MEMBER, 11603, Row("Rider")), Text(1091));
    // Di was updated 59 s ago and gets the fixed text 143. Ada's 3600 s make 1 hour, and Cy's
    // 90000 s divided by 86400 round down to 1 day.
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_MEMBER, 11605, Row("Di")), Text(143));
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_MEMBER, 11605, Row("Ada")), "1 hours ago");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_MEMBER, 11605, Row("Cy")), "1 days ago");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_MEMBER, 11606, Row("Ada")), "1500");
    EXPECT_FALSE(Roster->Find_Button(11601, Row("Rider"))->node()->activeSelf()) << "no popup on the player";
    EXPECT_TRUE(Roster->Find_Button(11601, Row("Bo"))->node()->activeSelf());
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_MEMBER, 11601), "5/25");
    EXPECT_TRUE(Take().empty());

    // Faces: the rows' textures are the roster's own.
    EXPECT_TRUE(Roster->Check_Texture(Roster->Find_Texture(11601, Row("Bo"))));
    EXPECT_FALSE(Roster->Check_Texture(nullptr));
    // Taken before the next reply, which rebuilds the rows without Bo; the roster must then disown
    // this texture.
    plat::UiTexture* other = Roster->Find_Texture(11601, Row("Bo"));
    Recv(C::ZRS_GROUP_MEMBER, 0, R"({"member_list":[)" + Member(11, "Ada", 2, 52, 1500, kNow) + "]}");
    EXPECT_FALSE(Roster->Check_Texture(other)) << "a row that is gone";
}

TEST_F(GroupRosterTest, TheCountFollowsEveryReplyAndAnEmptyListDoesNotLoop) {
    Record(5);
    Show(C::ZR_FORM_GROUP_MEMBER, true);
    Take();
    // Three members arrive while the record says five. The roster writes 3 into the record and
    // does not ask again, or a count that stays different would bring one request after another.
    Recv(C::ZRS_GROUP_MEMBER, 0,
         R"({"member_list":[)" + Member(11, "Ada", 2, 1, 1, kNow) + "," + Member(12, "Bo", 3, 1, 1, kNow) +
             "," + Member(13, "Cy", 3, 1, 1, kNow) + "]}");
    EXPECT_EQ(OM->Get_GroupManager()->Get_GroupInfo()->value("num_m", 0), 3);
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_MEMBER, 11601), "3/25");
    EXPECT_TRUE(Take().empty());

    // With the roster open, a record whose count differs from the rows held triggers the request
    // at once.
    Recv(C::ZRS_GROUP_INFO, 0, R"({"num_m":4,"max_m":25})");
    EXPECT_EQ(Take(), (V{"send 330/0/0", "rf 62/0"})) << "3 held against 4";
    Recv(C::ZRS_GROUP_MEMBER, 0, R"({"member_list":[]})");
    // The default of -1 tells a missing count from a real 0.
    EXPECT_EQ(OM->Get_GroupManager()->Get_GroupInfo()->value("num_m", -1), 0);
    EXPECT_TRUE(Take().empty()) << "an empty list asks no more";
    Recv(C::ZRS_GROUP_MEMBER, 0, R"({"member_list":[)" + Member(11, "Ada", 2, 1, 1, kNow) + "]}");
    // Cut off JSON, JSON of the wrong type and an empty text: after each of them the one member
    // held must still be there.
    for (const char* bad : {"{\"member_list\":[", "[]", ""}) {
        Recv(C::ZRS_GROUP_MEMBER, 0, bad);
        EXPECT_EQ(Roster->Get_MemList().size(), 1u) << bad;
    }
    EXPECT_TRUE(Logged_Error("Recv_GroupMember error : not an object"));
    EXPECT_TRUE(Take().empty());
}

// The list is asked for again when it is more than 600 s old, or at any age when the record's
// count differs from it.
TEST_F(GroupRosterTest, TheReRequestRule) {
    struct Case {
        const char* name;
        // Seconds between the list's arrival at kNow and the second opening.
        int64_t later;
        // Count in the record that arrives while the roster is closed.
        int num;
        bool ask;
    } cases[] = {
        {"600 s after", 600, 5, false},
        {"601 s after", 601, 5, true},
        {"a count that differs", 10, 6, true},
    };
    for (const auto& c : cases) {
        // The clock goes back to kNow in each pass, so the list delivered below has a known age.
        Set_Clock(kNow);
        Record(5);
        Show(C::ZR_FORM_GROUP_MEMBER, true);
        Recv(C::ZRS_GROUP_MEMBER, 0, Five());
        // The roster is closed before the new record: an open one would ask as soon as the count
        // differed, and Record would drain that request unseen.
        Show(C::ZR_FORM_GROUP_MEMBER, false);
        Take();
        Record(c.num);
        Set_Clock(kNow + c.later);
        Show(C::ZR_FORM_GROUP_MEMBER, true);
        EXPECT_EQ(Take(), c.ask ? V{"send 330/0/0"} : V{}) << c.name;
        Show(C::ZR_FORM_GROUP_MEMBER, false);
    }
}

TEST_F(GroupRosterTest, TheSortChoice) {
    Record(5);
    Show(C::ZR_FORM_GROUP_MEMBER, true);
    Recv(C::ZRS_GROUP_MEMBER, 0, Five());
    Take();
    auto* pl = zrObjectManager::Find<plat::UiPopupList>("PL_11601").get();
    ASSERT_NE(pl, nullptr);
    ASSERT_TRUE(pl->Select(1));
    EXPECT_EQ(Roster->Get_SortMode(), 1);
    // Choice 1 sorts by last update, newest first: 30, 59, 600, 3600 and 90000 s ago.
    EXPECT_EQ(Names(), (V{"Rider", "Di", "Bo", "Ada", "Cy"}));
    // The node serves as a mark: a rebuild would put another node at the front.
    plat::Node* first = Roster->Get_ObjList().front().Get_Object();
    ASSERT_TRUE(pl->Select(1));
    EXPECT_EQ(Roster->Get_ObjList().front().Get_Object(), first) << "the same choice does not rebuild";
    ASSERT_TRUE(pl->Select(2));
    // Choice 2 sorts by bonus, highest first: 1500, 900, 800, 700, 300. Sorting works on the list
    // held and sends nothing.
    EXPECT_EQ(Names(), (V{"Ada", "Rider", "Di", "Bo", "Cy"}));
    EXPECT_TRUE(Take().empty());
}

TEST_F(GroupRosterTest, ExpelByRank) {
    Record(5);
    Show(C::ZR_FORM_GROUP_MEMBER, true);
    // One member for each position, named after it. None has the player's id 501, so all four rows
    // keep their popup button.
    const std::string list = "{\"member_list\":[" + Member(21, "P1", 1, 3, 0, kNow) + "," +
                             Member(22, "P2", 2, 2, 0, kNow) + "," + Member(23, "P3", 3, 1, 0, kNow) + "," +
                             Member(24, "P0", 0, 0, 0, kNow) + "]}";
    Recv(C::ZRS_GROUP_MEMBER, 0, list);
    Take();
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_MEMBER, 11603, Row("P0")), "") << "position 0 has no name";
    // own position x the member's: 1, 2, 3.
    const bool expel[3][3] = {{false, true, true}, {false, false, true}, {false, false, false}};
    for (int own = 1; own <= 3; ++own)
        for (int pos = 1; pos <= 3; ++pos) {
            // The position is set before the popup opens, because the buttons are judged at
            // opening.
            Player()->iGPos = own;
            Pick("P" + std::to_string(pos));
            // Expelling needs a smaller position number than the member's: 2 may expel 3, but not
            // another 2.
            EXPECT_EQ(Popup->Find_Button(12504)->clickable, expel[own - 1][pos - 1]) << own << " on " << pos;
            // The two widgets exclude each other: 12501 is the leader's, 12502 is for the other
            // ranks.
            EXPECT_EQ(Shown(Popup, Popup->Find_Widget(12501)), own == 1);
            EXPECT_EQ(Shown(Popup, Popup->Find_Widget(12502)), own != 1);
            // Sprites 12505 to 12507 mark positions 1 to 3, and just the member's own one is lit.
            // Position 0 lights none.
            for (int p = 1; p <= 3; ++p)
                EXPECT_EQ(Popup->Find_Sprite(12504 + p)->node()->activeSelf(), p == pos)
                    << pos << " mark " << p;
            Click(C::ZR_FORM_GROUP_CONTROL, 12508);
        }
    Pick("P0");
    for (int p = 1; p <= 3; ++p) EXPECT_FALSE(Popup->Find_Sprite(12504 + p)->node()->activeSelf());
    // One refresh with id and name for each opening, nine from the loop and one for P0; looking at
    // a member sends nothing.
    EXPECT_EQ(Take(), (V{"rf 50/21 P1", "rf 50/22 P2", "rf 50/23 P3", "rf 50/21 P1", "rf 50/22 P2",
                         "rf 50/23 P3", "rf 50/21 P1", "rf 50/22 P2", "rf 50/23 P3", "rf 50/24 P0"}));
    EXPECT_EQ(Roster->Get_CharID(), 24);
}

TEST_F(GroupRosterTest, ExpelAndPositionChangesAskFirst) {
    Record(5);
    Show(C::ZR_FORM_GROUP_MEMBER, true);
    Recv(C::ZRS_GROUP_MEMBER, 0, Five());
    Take();
    Pick("Cy");
    // Button 12507 stands for position 3, which Cy already has, so there is nothing to ask.
    Click(C::ZR_FORM_GROUP_CONTROL, 12507);
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_CONTROL)) << "the member's own position keeps the popup open";
    Click(C::ZR_FORM_GROUP_CONTROL, 12504);
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_CONTROL));
    // Plain confirms the box, so the request with Cy's id 13 follows in the same log.
    EXPECT_EQ(Plain(), "Remove Cy from the group?");
    EXPECT_EQ(Take(), (V{"rf 50/13 Cy", "send 333/13/0"}));
    Recv(C::ZRS_GROUP_DELETE, 313, nullptr);
    EXPECT_EQ(Plain(20100), Text(313));
    EXPECT_EQ(Roster->Get_MemList().size(), 5u) << "a refusal leaves the roster";
    // An accepted removal does not take out a single row: the roster is emptied and the whole list
    // asked for again.
    Recv(C::ZRS_GROUP_DELETE, 0, nullptr);
    EXPECT_TRUE(Roster->Get_MemList().empty());
    EXPECT_EQ(Take(), V{"send 330/0/0"});
    Recv(C::ZRS_GROUP_MEMBER, 0, Five());

    struct Case {
        const char* who;
        int32_t button;
        // The question expected in the box, with the member's name filled in.
        std::string ask;
        // Opening the popup logs the refresh, the confirmation then sends the member's id and the
        // new position.
        V sent;
    } cases[] = {
        {"Cy", 12506, "Promote Cy to officer?", {"rf 50/13 Cy", "send 336/13/2"}},
        {"Ada", 12507, "Make Ada a member again?", {"rf 50/11 Ada", "send 336/11/3"}},
    };
    for (const auto& c : cases) {
        Pick(c.who);
        Click(C::ZR_FORM_GROUP_CONTROL, c.button);
        EXPECT_EQ(Plain(), c.ask) << c.who;
        EXPECT_EQ(Take(), c.sent) << c.who;
        Recv(C::ZRS_GROUP_CHANGE, 0, nullptr);
        EXPECT_FALSE(Msg().Is_Wait());
        // The roster waits for 332: a second later it has still asked nothing, and
        // 332 brings the one ask.
        Later(1000);
        EXPECT_TRUE(Take().empty()) << c.who;
        Recv(C::ZRS_GROUP_MEMBER_RELOAD, 0, nullptr);
        EXPECT_EQ(Take(), V{"send 330/0/0"}) << c.who;
        // Brings the same five back with their first positions, so the next case starts from a
        // known roster.
        Recv(C::ZRS_GROUP_MEMBER, 0, Five());
    }
    // Handing over the leadership has a price, so it goes through the confirm form and not the
    // plain box.
    Pick("Bo");
    Click(C::ZR_FORM_GROUP_CONTROL, 12505);
    ASSERT_TRUE(Open(C::ZR_FORM_CONFIRM));
    EXPECT_EQ(Label(C::ZR_FORM_CONFIRM, 3501), "300");
    EXPECT_EQ(Label(C::ZR_FORM_CONFIRM, 3502), "30000");
    EXPECT_EQ(Label(C::ZR_FORM_CONFIRM, 3503), "Hand the leadership over to Bo?");
    // With no cash at all the request must still go out; whether the player can pay is the
    // server's decision.
    Player()->iCash64 = 0;
    Click(C::ZR_FORM_CONFIRM, 3500);
    EXPECT_EQ(Take(), (V{"rf 50/12 Bo", "send 336/12/1"})) << "no balance check of its own";
    Recv(C::ZRS_GROUP_CHANGE, 269, nullptr);
    EXPECT_EQ(Plain(20100), Text(269));
    // The reload notice brings the request even after a refused change.
    Recv(C::ZRS_GROUP_MEMBER_RELOAD, 0, nullptr);
    EXPECT_EQ(Take(), V{"send 330/0/0"});
}

TEST_F(GroupRosterTest, AMembersNameShowsEscapedInEveryQuestion) {
    // Another player's name with markup in it: shown as typed in the popup's title and in
    // each of its questions, the hand-over box's included.
    const std::string name = "[ff0000]Eve[-]";
    const std::string shown = plat::escapeMarkup(name);
    Record(2);
    Show(C::ZR_FORM_GROUP_MEMBER, true);
    Recv(C::ZRS_GROUP_MEMBER, 0,
         "{\"member_list\":[" + Member(501, "Rider", 1, 45, 900, kNow - 30) + "," +
             Member(15, name.c_str(), 3, 40, 100, kNow - 60) + "]}");
    Take();
    // Row compares label texts, and the label already holds the escaped name, so the raw name
    // would find nothing.
    Pick(shown);
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_CONTROL, 12500), zrStallText::Fill(Text(282), shown));
    Click(C::ZR_FORM_GROUP_CONTROL, 12506);
    // The expected question is built from the message with the escaped name. Unescaped, the
    // bracketed colour code would act as markup instead of being read.
    EXPECT_EQ(Plain(), zrStallText::Fill(Text(354), shown));
    Pick(shown);
    Click(C::ZR_FORM_GROUP_CONTROL, 12505);
    ASSERT_TRUE(Open(C::ZR_FORM_CONFIRM));
    EXPECT_EQ(Label(C::ZR_FORM_CONFIRM, 3503), zrStallText::Fill(Text(356), shown));
}

TEST_F(GroupRosterTest, FriendMessageAndProfile) {
    Record(5);
    Show(C::ZR_FORM_GROUP_MEMBER, true);
    Recv(C::ZRS_GROUP_MEMBER, 0, Five());
    Take();
    Pick("Ada");
    EXPECT_TRUE(Popup->Find_Button(12501)->clickable) << "no friend yet";
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_CONTROL, 12500), zrStallText::Fill(Text(282), std::string("Ada")));
    Click(C::ZR_FORM_GROUP_CONTROL, 12501);
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_CONTROL));
    Pick("Ada");
    Click(C::ZR_FORM_GROUP_CONTROL, 12503);
    // No reply is delivered in this test, so the wait is closed by hand before the next row is
    // picked.
    Msg().Close_Wait();
    Pick("Ada");
    Click(C::ZR_FORM_GROUP_CONTROL, 12502);
    EXPECT_TRUE(Open(C::ZR_FORM_FRIEND_MSG));
    // The friend and profile buttons send Ada's id 11; the message button just opens its form, so
    // the last pick leaves a refresh alone.
    EXPECT_EQ(Take(), (V{"rf 50/11 Ada", "send 405/11/0", "rf 50/11 Ada", "send 424/11/0", "rf 50/11 Ada"}));
}

}  // namespace
