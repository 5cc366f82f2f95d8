// The group menu, creation form, logo picker, search form and group card on the
// interface scene: the local rules and their messages, what is sent, and the
// replies.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "groups/zrFormGroupCreate.h"
#include "groups/zrFormGroupIcon.h"
#include "groups/zrFormGroupInvite.h"
#include "groups/zrFormGroupSearch.h"
#include "groups/zrGroupManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/groups/GroupFixture.h"
#include "tools/content/ContentGen.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = zr::test::GroupFixture::V;

// Drives the group forms as a player would: clicks go to buttons by number, replies are played in
// with Recv, and the results are read as message texts and as a log of "send" and "rf" entries.
// Take returns that log and empties it, so a step is measured from the last Take. Advisor and
// Plain close the box they read, which lets one test go through several refusals in a row. The
// fixture's player stands exactly at the level limit and can pay, so a test lowers one value to
// reach a refusal.
class GroupFormsTest : public zr::test::GroupFixture {};

TEST_F(GroupFormsTest, NameAndAimRules) {
    // The numbers are message numbers, with 0 for an accepted text.
    struct Case {
        std::string text;
        int32_t name, aim;
    } cases[] = {
        {"", 309, 311},
        {"a", 310, 312},
        {"ab", 0, 312},
        {"ab ", 134, 312},
        {"abcdefghijkl", 0, 0},
        {"abcdefghij{l}", 310, 135},  // a name of 13: the length rule comes first
        {"abcdefghi", 0, 312},
        {"ab\"cdefghij", 333, 333},
        {"ab\\cdefghij", 135, 135},
        {std::string(40, 'x'), 310, 0},
        {std::string(41, 'x'), 310, 312},
        {"line one\nline two", 310, 0},  // an aim may break its line
        {" leading space", 310, 0},
    };
    // Both rules get the same text, so a row shows where they differ. A name may have 2 to 12
    // characters: 13 gives 310. For an aim 9 and 41 characters give 312, while 12 and 40 pass. A
    // quote gives 333 and a backslash 135 in either field.
    for (const auto& c : cases) {
        EXPECT_EQ(zrFormGroupCreate::Name_Rule(c.text), c.name) << "name \"" << c.text << "\"";
        EXPECT_EQ(zrFormGroupCreate::Aim_Rule(c.text), c.aim) << "aim \"" << c.text << "\"";
    }
    // The aim here ends in a backslash and the letter n, two characters, not a line break. The
    // JSON text escapes the backslash, so the receiver decodes the same two characters. The
    // comparison is on raw text, so the key order icon, aim, name counts too.
    EXPECT_EQ(zrFormGroupCreate::Create_Text(7, "Our aim\\n", "Nine"),
              R"({"icon":7,"aim":"Our aim\\n","name":"Nine"})");
}

TEST_F(GroupFormsTest, TheMenuGate) {
    Show(C::ZR_FORM_GROUP_MENU, true);
    zrCharData* d = OM->Get_CharManager()->Get_PData();
    d->iLevel = 44;
    Click(C::ZR_FORM_GROUP_MENU, 11001);
    EXPECT_EQ(Advisor(), "Groups open at level 45.");
    d->stGroupName = "Team";
    // Level 99 passes the level gate, so this refusal can only come from the group name.
    d->iLevel = 99;
    Click(C::ZR_FORM_GROUP_MENU, 11001);
    EXPECT_EQ(Advisor(), Text(307)) << "a group first, whatever the level";
    d->stGroupName.clear();
    d->iLevel = 45;
    Click(C::ZR_FORM_GROUP_MENU, 11001);
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_CREATE));
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_MENU));
    // Neither the refusals nor the change from menu to creation form involves the server.
    EXPECT_TRUE(Take().empty());
}

TEST_F(GroupFormsTest, CreationThroughTheConfirmBoxAndItsReplies) {
    Show(C::ZR_FORM_GROUP_CREATE, true);
    Click(C::ZR_FORM_GROUP_CREATE, 11102);
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_ICON));
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_CREATE)) << "the creation form stays open";
    // A logo button's number is 11810 plus the logo, so 11817 picks logo 7. Button 11801 then
    // accepts the pick, and rf 58 carries the 7 to the creation form.
    Click(C::ZR_FORM_GROUP_ICON, 11817);
    Click(C::ZR_FORM_GROUP_ICON, 11801);
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_ICON));
    EXPECT_EQ(Take(), (V{"rf 63/0", "rf 58/7"})) << "creation mode sends nothing";
    auto* f = static_cast<zrFormGroupCreate*>(GUI->Get_Form(C::ZR_FORM_GROUP_CREATE));
    EXPECT_EQ(f->Get_Icon(), 7);
    EXPECT_EQ(f->Find_Sprite(11101)->sprite, "logo_0007");

    // No aim has been typed yet, so message 134 shows that the name is checked before the aim.
    Type(C::ZR_FORM_GROUP_CREATE, 11101, "ab ");
    Click(C::ZR_FORM_GROUP_CREATE, 11101);
    EXPECT_EQ(Advisor(), Text(134));
    // Twelve characters, the longest name allowed, so the next refusal must come from the
    // five-letter aim.
    Type(C::ZR_FORM_GROUP_CREATE, 11101, "Night Riders");
    Type(C::ZR_FORM_GROUP_CREATE, 11102, "short");
    Click(C::ZR_FORM_GROUP_CREATE, 11101);
    EXPECT_EQ(Advisor(), Text(312));
    Type(C::ZR_FORM_GROUP_CREATE, 11102, "We ride at night.");
    Click(C::ZR_FORM_GROUP_CREATE, 11101);
    ASSERT_TRUE(Open(C::ZR_FORM_CONFIRM));
    // The confirm box alone sends nothing; the request waits for the callback.
    EXPECT_TRUE(Take().empty());

    // The balance is checked on confirmation: cash first, then points.
    zrCharData* d = OM->Get_CharManager()->Get_PData();
    d->iCash64 = 499999;
    // The callback is run directly rather than by answering the box, so it can be repeated with
    // other balances. The price is 500000 cash and 500 points: one less of either is refused, with
    // 166 for cash and 139 for points, and the exact amounts pass.
    f->_CB_Group();
    EXPECT_EQ(Advisor(), Text(166));
    d->iCash64 = 500000, d->iPoint = 499;
    f->_CB_Group();
    EXPECT_EQ(Advisor(), Text(139));
    d->iPoint = 500;
    f->_CB_Group();
    EXPECT_EQ(Take(), V{"send 301/0/0"});
    EXPECT_TRUE(Msg().Is_Wait());

    // Code 308 has its own text with the level filled in, while 280 is shown straight from the
    // message table. A refusal takes down the wait box and leaves the player without a group.
    EXPECT_TRUE(Recv(C::ZRS_GROUP_CREATE, 308, nullptr));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(Advisor(), "Groups open at level 45.") << "the refusal names the level";
    EXPECT_TRUE(Recv(C::ZRS_GROUP_CREATE, 280, nullptr));
    EXPECT_EQ(Advisor(), Text(280));
    EXPECT_EQ(d->iGPos, 0);

    // The reply has no payload, so the group name stored on the player is the one typed into the
    // form.
    EXPECT_TRUE(Recv(C::ZRS_GROUP_CREATE, 0, nullptr));
    H().advance(300);
    EXPECT_EQ(d->iGPos, 1);
    EXPECT_EQ(d->stGroupName, "Night Riders");
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_CREATE));
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_MAIN));
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_INFO)) << "the pager's page";
    EXPECT_EQ(Take(), (V{"send 303/0/0", "send 8005/0/11200"})) << "the info page asks for the record";
}

TEST_F(GroupFormsTest, ThePickerInChangeModeSendsOnlyANewLogo) {
    // The group's own logo is 4, which differs from the picker's starting logo 1. That lets the
    // test tell the two apart.
    Recv(C::ZRS_GROUP_INFO, 0, R"({"icon":4})");
    auto* p = static_cast<zrFormGroupIcon*>(GUI->Get_Form(C::ZR_FORM_GROUP_ICON));
    // Mode 1 is change mode: accepting a logo asks for confirmation instead of handing the number
    // to the creation form.
    GUI->On_Action(C::ZRA_RF_GROUP_ICON_MODE, 1, nullptr);
    Show(C::ZR_FORM_GROUP_ICON, true);
    EXPECT_EQ(p->Get_Icon(), 1) << "the picker starts at the logo last clicked, not the group's";
    Click(C::ZR_FORM_GROUP_ICON, 11814);
    Click(C::ZR_FORM_GROUP_ICON, 11801);
    EXPECT_FALSE(Open(C::ZR_FORM_CONFIRM)) << "the group's own logo";
    Take();

    // The mode is not set again, yet the confirm box appears below, so it outlasts the first
    // opening.
    Show(C::ZR_FORM_GROUP_ICON, true);
    Click(C::ZR_FORM_GROUP_ICON, 11837);
    Click(C::ZR_FORM_GROUP_ICON, 11801);
    ASSERT_TRUE(Open(C::ZR_FORM_CONFIRM));
    // A new logo costs 10 points: 9 are refused with 139, and exactly 10 send the request with
    // logo 27.
    OM->Get_CharManager()->Get_PData()->iPoint = 9;
    p->_CB_Icon();
    EXPECT_EQ(Advisor(), Text(139));
    OM->Get_CharManager()->Get_PData()->iPoint = 10;
    p->_CB_Icon();
    EXPECT_EQ(Take(), V{"send 307/27/0"});
    // A reload puts the picker back to logo 1 and to mode 0, creation.
    p->ReLoad();
    EXPECT_EQ(p->Get_Icon(), 1);
    EXPECT_EQ(p->Get_Mode(), 0);
}

TEST_F(GroupFormsTest, TheListIsAskedOnlyWhileNoneIsHeldAndDrawsItsRows) {
    Show(C::ZR_FORM_GROUP_SEARCH, true);
    EXPECT_EQ(Take(), V{"send 313/0/0"});
    // The second group leaves out its member counts, which then read 0, and has logo 40, outside
    // the range 1 to 27. The bad logo is logged but the row is still made.
    Recv(
        C::ZRS_GROUP_LIST, 0,
        R"({"group_list":[{"id":201,"icon":3,"group_name":"Swift","level":2,"num_m":5,"max_m":20,"aim":"a\\nb"},
                           {"id":202,"icon":40,"group_name":"Owls"}]})");
    auto* f = static_cast<zrFormGroupSearch*>(GUI->Get_Form(C::ZR_FORM_GROUP_SEARCH));
    ASSERT_EQ(f->Get_List().size(), 2u);
    // This pointer is used again after the form is closed and reopened, so the test relies on the
    // rows being kept while a list is held.
    plat::Node* row = f->Get_List()[0].Get_Object();
    EXPECT_EQ(row->name(), "WI_12701");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_SEARCH, 12701, row), "Swift");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_SEARCH, 12702, row), "Lv 2");
    // List rows pad the member counts to two digits; the group card does not, and shows 5/20.
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_SEARCH, 12703, row), "05/20");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_SEARCH, 12704, row), "a\nb");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_SEARCH, 12703, f->Get_List()[1].Get_Object()), "00/00");
    EXPECT_TRUE(Logged_Error("Set_Logo icon=40 error"));
    Take();
    Show(C::ZR_FORM_GROUP_SEARCH, false);
    Show(C::ZR_FORM_GROUP_SEARCH, true);
    EXPECT_TRUE(Take().empty()) << "a list is held";
    EXPECT_EQ(f->Get_List().size(), 2u);

    bool bSound = false;
    // All rows share number 12701, so the row's own button is passed to tell which group was
    // picked. Click passes no button and could not do that. The request carries the group's id,
    // 201.
    EXPECT_TRUE(f->On_ButtonClick(row->getComponent<plat::UiButton>(), 12701, bSound));
    EXPECT_EQ(Take(), V{"send 328/201/0"});
}

TEST_F(GroupFormsTest, SearchNamesAndTheCard) {
    Show(C::ZR_FORM_GROUP_SEARCH, true);
    Take();
    struct Case {
        std::string name;
        int32_t msg;
    } cases[] = {{"", 309}, {"a", 310}, {"ab", 0}, {"abcdefghijkl", 0}, {"abcdefghijklm", 310}};
    // Search names follow the length limits of creation, 2 to 12. A search by name sends 328 with
    // 0 where a picked row sends its id.
    for (const auto& c : cases) {
        Type(C::ZR_FORM_GROUP_SEARCH, 12701, c.name);
        Click(C::ZR_FORM_GROUP_SEARCH, 12702);
        EXPECT_EQ(Advisor(), c.msg ? Text(c.msg) : "") << c.name;
        EXPECT_EQ(Take(), c.msg ? V{} : V{"send 328/0/0"}) << c.name;
        // No reply is played in this loop, so the wait box of an accepted search is closed by hand
        // before the next name.
        Msg().Close_Wait();
    }

    // A hit opens the card in its apply mode.
    EXPECT_TRUE(Recv(C::ZRS_GROUP_SEARCH, 269, nullptr));
    EXPECT_EQ(Plain(), Text(269));
    EXPECT_TRUE(Recv(
        C::ZRS_GROUP_SEARCH, 0,
        R"({"g_id":201,"icon":3,"group_name":"Swift","level":2,"num_m":5,"max_m":20,"p1":"x","aim":"a\\nb"})"));
    H().advance(300);
    auto* card = static_cast<zrFormGroupInvite*>(GUI->Get_Form(C::ZR_FORM_GROUP_INVITE));
    ASSERT_TRUE(card->Get_Active());
    EXPECT_EQ(Take(), V{"rf 66/1"});
    EXPECT_EQ(card->Get_GID(), 201);
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_INVITE, 16503), "5/20");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_INVITE, 16507), "a\nb");
    EXPECT_EQ(card->Find_Sprite(16501)->sprite, "logo_0003");
    // Widget 16501 belongs to an invitation and 16502 to an application; the mode shows one and
    // hides the other. Numbers are unique only within a kind, which is why sprite 16501 above is
    // something else.
    EXPECT_FALSE(card->Find_Widget(16501)->node()->activeSelf());
    EXPECT_TRUE(card->Find_Widget(16502)->node()->activeSelf());
    Click(C::ZR_FORM_GROUP_INVITE, 16503);
    EXPECT_EQ(Take(), V{"send 320/201/0"});
    EXPECT_TRUE(Recv(C::ZRS_GROUP_APPLY, 0, nullptr));
    EXPECT_EQ(Plain(), Text(332));
}

TEST_F(GroupFormsTest, AnInvitationCardJoinsOnlyWithAGroupAndDeclinesLocally) {
    // Mode 0 is an invitation, the counterpart of the rf 66/1 that a search hit sets.
    GUI->On_Action(C::ZRA_RF_INVITE_MODE, 0, nullptr);
    Show(C::ZR_FORM_GROUP_INVITE, true);
    auto* card = static_cast<zrFormGroupInvite*>(GUI->Get_Form(C::ZR_FORM_GROUP_INVITE));
    EXPECT_TRUE(card->Find_Widget(16501)->node()->activeSelf());
    EXPECT_FALSE(card->Find_Widget(16502)->node()->activeSelf());
    Take();
    EXPECT_TRUE(Recv(C::ZRS_GROUP_GET_DATA, 269, nullptr));
    EXPECT_EQ(Advisor(), Text(269));
    Click(C::ZR_FORM_GROUP_INVITE, 16501);
    EXPECT_TRUE(card->Get_Active()) << "join without a group id does nothing";
    EXPECT_TRUE(Take().empty());
    // The reply is cut off in the middle of its JSON. The card must not take a partial group id,
    // because a join is sent for whatever id it holds.
    EXPECT_TRUE(Recv(C::ZRS_GROUP_GET_DATA, 0, "{\"g_id\":"));
    EXPECT_EQ(card->Get_GID(), 0) << "a card that does not parse stays empty";
    EXPECT_TRUE(Recv(C::ZRS_GROUP_GET_DATA, 0, R"({"g_id":203})"));
    Click(C::ZR_FORM_GROUP_INVITE, 16501);
    EXPECT_EQ(Take(), V{"send 318/203/0"});
    Msg().Close_Wait();

    // Reopening drops group 203, so an old invitation cannot be joined by way of a new card.
    Show(C::ZR_FORM_GROUP_INVITE, true);
    EXPECT_EQ(card->Get_GID(), 0) << "cleared at each opening";
    Click(C::ZR_FORM_GROUP_INVITE, 16502);
    EXPECT_FALSE(card->Get_Active());
    EXPECT_EQ(Take(), V{"rf 10/0"}) << "a decline sends nothing";
}

}  // namespace
