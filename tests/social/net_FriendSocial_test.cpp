// Friend points, the friend search and the invitation page against the local
// game server's friend world on loopback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrConvert.h"
#include "platform/io/Services.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "social/zrFormFriendClump.h"
#include "social/zrFormFriendList.h"
#include "social/zrFormFriendSearch.h"
#include "social/zrFriendManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/server/FriendsPart.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using zrtools::FriendsPart;

// Walks the friend pages by pressing their buttons, then checks both ends: the messages the server
// received and what the labels and buttons show. Replies cross a real connection, so a step waits
// with Run for its result before the next one reads or presses anything. SetUp logs in and waits
// for three friends, which makes friend rows 0 to 2 valid. Go reaches a page through the menus,
// and Row_Press works inside one row of it. Got filters the server's log, which is not cleared
// between steps, so counts and indexes run over the whole test, login included.
class FriendSocialNet : public zr::test::StableNetFixture {
protected:
    // The names, ids and totals the tests expect belong to this world; changing it moves the
    // numbers below.
    std::string World_Text() override { return zrtools::StableWorld::friendWorld(); }
    void SetUp() override {
        StableNetFixture::SetUp();
        // A fatal assertion inside a helper only leaves that helper; this wrapper makes the caller
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(Login());
        auto* gui = OM->Get_GUIManager();
        List = static_cast<zrFormFriendList*>(gui->Get_Form(C::ZR_FORM_FRIEND_LIST));
        Search = static_cast<zrFormFriendSearch*>(gui->Get_Form(C::ZR_FORM_FRIEND_SEARCH));
        Clump = static_cast<zrFormFriendClump*>(gui->Get_Form(C::ZR_FORM_FRIEND_CLUMP));
        ASSERT_TRUE(Run([&] { return OM->Get_FriendManager()->Get_FriendList().size() == 3; }));
    }
    // Copies come out in order of arrival, so index 0 is the first message of that type since the
    // connection began.
    std::vector<zrtools::Message> Got(uint16_t type) {
        std::vector<zrtools::Message> out;
        for (auto& r : Local.tcp.received())
            if (r.message.type == type) out.push_back(r.message);
        return out;
    }
    // Asks for at least n, since the log only grows and a later message must not make the wait
    // fail.
    bool Wait_Got(uint16_t type, size_t n) {
        return Run([&] { return Got(type).size() >= n; });
    }
    // The personal menu, the friend menu, then one of its pages.
    void Go(const char* button, int32_t form) {
        OM->Get_GUIManager()->Display(C::ZR_FORM_PERSONAL_MENU, true);
        ASSERT_NO_FATAL_FAILURE(Press("BU_05004"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_FRIEND_MENU); }));
        ASSERT_NO_FATAL_FAILURE(Press(button));
        // Waiting for the menu to close as well as the page to open keeps the next press from
        // landing in the middle of the change.
        ASSERT_TRUE(Run([&] { return Open(form) && !Open(C::ZR_FORM_FRIEND_MENU); }));
    }
    void Row_Press(zrIFormBase* f, plat::Node* row, int32_t id, bool bSelf = false) {
        // Rows share button ids, so the button is looked up below its row. With bSelf the row's
        // own node is the button, as for a tap on the row itself.
        auto* b = bSelf ? row->getComponent<plat::UiButton>() : f->Find_Button(id, row);
        bool bSound = false;
        ASSERT_TRUE(f->On_ButtonClick(b, id, bSound));
    }
    std::string Label(int32_t form, int32_t id, plat::Node* row = nullptr) {
        auto* l = OM->Get_GUIManager()->Get_Form(form)->Find_Label(id, row);
        return l ? l->getText() : "<none>";
    }
    // A missing button counts as hidden, so a false answer does not prove that the button exists.
    bool Button_Shown(zrIFormBase* f, int32_t id, plat::Node* row) {
        auto* b = f->Find_Button(id, row);
        return b && b->node()->activeSelf();
    }
    // The label is searched below the mark's own sprite, and a hidden or missing mark gives an
    // empty string.
    std::string Mark(plat::Node* row, int32_t sprite, int32_t label) {
        auto* s = Search->Find_Sprite(sprite, row);
        return s && s->node()->activeSelf() ? Label(5700, label, s->node()) : "";
    }
    zrMessageManager& Msg() { return *OM->Get_MessageManager(); }

    zrFormFriendList* List = nullptr;
    zrFormFriendSearch* Search = nullptr;
    zrFormFriendClump* Clump = nullptr;
};

TEST_F(FriendSocialNet, PointsGivenToTwoFriendsClaimTheGift) {
    ASSERT_NO_FATAL_FAILURE(Go("BU_05602", C::ZR_FORM_FRIEND_LIST));
    // The array stays null until the points reply arrives, so this wait comes before the total is
    // read.
    ASSERT_TRUE(Run([&] { return List->Get_FrPointArray() != nullptr; }));
    EXPECT_EQ(Got(C::ZRC_FRIEND_POINT).size(), 1u);
    EXPECT_EQ(Label(5800, 5800), "90/100");
    // Looks the row up at each call instead of keeping a node, so a redrawn list is read afresh.
    auto row = [&](size_t i) { return List->Get_FrList()[i].Get_Object(); };
    // Bram (602) had points today.
    EXPECT_TRUE(Button_Shown(List, 5803, row(0)));
    EXPECT_FALSE(Button_Shown(List, 5803, row(1)));
    // The first give asks in 5900; confirming sends 583 for Ada.
    ASSERT_NO_FATAL_FAILURE(Row_Press(List, row(0), 5803));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_FRIEND_POINT); }));
    EXPECT_EQ(Label(5900, 5900), "Give friend points to Ada?");
    ASSERT_NO_FATAL_FAILURE(Press("BU_05901"));
    ASSERT_TRUE(Wait_Got(C::ZRC_FRIEND_POINT_ADD, 1));
    EXPECT_EQ(Got(C::ZRC_FRIEND_POINT_ADD)[0].da1, 601);
    // Each give adds 5: 90 becomes 95 here, and the next reaches 100. The wait makes sure the
    // first has been counted before the second is sent.
    ASSERT_TRUE(Run([&] { return Label(5800, 5800) == "95/100"; }));
    // The second goes at once, reaches 100, claims the gift, and the gift box opens.
    // No second confirmation: 583 goes out without 5901 being pressed again.
    ASSERT_NO_FATAL_FAILURE(Row_Press(List, row(2), 5803));
    ASSERT_TRUE(Wait_Got(C::ZRC_FRIEND_POINT_ADD, 2));
    ASSERT_TRUE(Wait_Got(C::ZRC_FRIEND_POINT_GIFT, 1));
    EXPECT_EQ(Got(C::ZRC_FRIEND_POINT_ADD)[1].da1, 603);
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_FRIEND_GIFT) && !Msg().Is_Wait(); }));
    // The claim uses up the full 100, so the server's total starts again from 0.
    EXPECT_EQ(World.friends().points(), 0);
}

TEST_F(FriendSocialNet, SearchListsRequestsAndAPlayerByUserID) {
    // The main map's 403 and 443 filled both lists before the page shows.
    ASSERT_TRUE(Run([&] { return Search->Get_RnList().size() == 5 && Search->Get_FBList().size() == 2; }));
    ASSERT_NO_FATAL_FAILURE(Go("BU_05601", C::ZR_FORM_FRIEND_SEARCH));
    auto rn = [&](size_t i) { return Search->Get_RnList()[i].get(); };
    auto fb = [&](size_t i) { return Search->Get_FBList()[i].get(); };
    EXPECT_EQ(Label(5700, 5701, rn(1)), "Hana");
    EXPECT_EQ(Mark(rn(1), 5701, 5705), "Friend request sent");
    EXPECT_EQ(Mark(fb(1), 5721, 5724), "Already your friend");
    EXPECT_EQ(Mark(rn(0), 5701, 5705), "");
    EXPECT_EQ(Label(5700, 5711), zrConvert::Convert_UID(1001));
    // A request button: 407, the button gone.
    ASSERT_NO_FATAL_FAILURE(Row_Press(Search, rn(0), 5704));
    ASSERT_TRUE(Wait_Got(C::ZRC_FRIEND_INVITE_NAME, 1));
    EXPECT_EQ(Got(C::ZRC_FRIEND_INVITE_NAME)[0].da1, 801);
    EXPECT_FALSE(Button_Shown(Search, 5704, rn(0)));
    // Ivo by his user id: 422 with the id without its check digits, 423, the card.
    ASSERT_TRUE(D->Type("ED_05711", zrConvert::Convert_UID(FriendsPart::kUserBase + 803), false));
    ASSERT_NO_FATAL_FAILURE(Press("BU_05715"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CHAR_INFO); }));
    ASSERT_EQ(Got(C::ZRC_FRIEND_SEARCH).size(), 1u);
    EXPECT_EQ(Got(C::ZRC_FRIEND_SEARCH)[0].da1, FriendsPart::kUserBase + 803);
    // The data field tells the two searches apart: 0 for a user id, 1 for the character id sent by
    // the row tap further down.
    EXPECT_EQ(Got(C::ZRC_FRIEND_SEARCH)[0].data, 0);
    // The card's request: 405, 406 closes the card, marks Ivo and says 142.
    ASSERT_NO_FATAL_FAILURE(Press("BU_13802"));
    ASSERT_TRUE(Run(
        [&] { return !Open(C::ZR_FORM_CHAR_INFO) && Msg().Get_Text() == "Your invitation has been sent."; }));
    EXPECT_EQ(Got(C::ZRC_FRIEND_INVITE_ID).at(0).da1, 803);
    // Ivo is row 2 of the list, so his request made from the card must also hide the button in
    // that row.
    EXPECT_FALSE(Button_Shown(Search, 5704, rn(2)));
    // A row tap asks for the card by character id.
    ASSERT_NO_FATAL_FAILURE(Row_Press(Search, rn(3), 5701, true));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CHAR_INFO); }));
    // The second search of this test, hence index 1; at() throws if it never arrived.
    EXPECT_EQ(Got(C::ZRC_FRIEND_SEARCH).at(1).da1, 804);
    EXPECT_EQ(Got(C::ZRC_FRIEND_SEARCH).at(1).data, 1);
    // A withdrawn request brings Hana's button back.
    ASSERT_TRUE(World.friends().pushInviteDelete(802));
    // 802 is Hana in row 1, whose mark said at the start that a request had been sent.
    ASSERT_TRUE(Run([&] { return Button_Shown(Search, 5704, rn(1)); }));
}

TEST_F(FriendSocialNet, InvitationCodeTiersShareAndHolds) {
    ASSERT_NO_FATAL_FAILURE(Go("BU_05603", C::ZR_FORM_FRIEND_CLUMP));
    ASSERT_TRUE(Wait_Got(C::ZRC_INVITE_NUM_CODE, 1));
    EXPECT_EQ(Got(C::ZRC_FB_CLUMP_NUM).size(), 1u);
    EXPECT_EQ(Got(C::ZRC_INVITE_DATA).size(), 1u);
    auto tiers = [&] {
        std::string s;
        // Joins the six tier labels with a space after each, so one comparison covers them all and
        // the expected text ends in a space.
        for (int32_t id = 6104; id <= 6109; ++id) s += Label(6100, id) + " ";
        return s;
    };
    ASSERT_TRUE(Run([&] { return tiers() == "5 5 7 10 0 20 " && Label(6100, 6101) == "12"; })) << tiers();
    EXPECT_EQ(Label(6100, 6103), "RIDER1");
    // A refused code stays; the known one is taken and the tiers redraw.
    ASSERT_TRUE(D->Type("ED_06101", "NOSUCH", false));
    ASSERT_NO_FATAL_FAILURE(Press("BU_06106"));
    // Waits for the answer as well as the request; before it, the field would still hold the code
    // whatever the result.
    ASSERT_TRUE(Run([&] { return Got(C::ZRC_INVITE_ADD_CODE).size() == 1 && !Msg().Is_Wait(); }));
    EXPECT_EQ(Got(C::ZRC_INVITE_ADD_CODE)[0].payload, "NOSUCH");
    EXPECT_EQ(Clump->Find_Edit(6101)->getValue(), "NOSUCH");
    // The refusal's message is closed before the next code is typed and sent.
    Msg().Click_OK();
    ASSERT_TRUE(D->Type("ED_06101", FriendsPart::kKnownCode, false));
    ASSERT_NO_FATAL_FAILURE(Press("BU_06106"));
    // The accepted code raises only the third tier, from 7 to 8.
    ASSERT_TRUE(Run([&] { return tiers() == "5 5 8 10 0 20 "; })) << tiers();
    EXPECT_EQ(Clump->Find_Edit(6101)->getValue(), "");
    // Sharing sends the recorded texts.
    ASSERT_NO_FATAL_FAILURE(Press("BU_06105"));
    // The share leaves the program through the system service, so its recorded calls show the
    // text; the check for an empty list protects back().
    const auto& calls = plat::Services::get().system.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().detail,
              "Come and race horses with me\nRider invites you to race\nUse my code RIDER1 when you start "
              "the game.");
    // A hold on the second tier's icon opens the item card.
    EXPECT_TRUE(Clump->On_ButtonHold(nullptr, 6113));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_ITEM_SET); }));
}

}  // namespace
