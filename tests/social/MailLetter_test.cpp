// The mail letter page and the reading popup: rows from the letter list by
// type, opening by type, replies, single and full deletion with the row shift,
// and the selected letter followed by its id through deletions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrSetting.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTexture.h"
#include "social/zrFormMailLetter.h"
#include "social/zrMailManager.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// Feeds letter lists to the page, calls its row handlers, and compares three things that must stay
// in step: the visible rows, the manager's letter array and the selection. The selection is a row
// index, with -1 for none, so a deletion has to adjust it along with the rows. Letters are marked
// read and deleted when the request is sent, without waiting for a reply.
class MailLetterTest : public zr::test::StableFixture {
protected:
    // The clock is fixed here for every test, since the row ages are counted from kNow.
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
        Page = static_cast<zrFormMailLetter*>(GUI->Get_Form(C::ZR_FORM_MAIL_LETTER));
        ASSERT_NE(Page, nullptr);
        Set_Clock(kNow);
    }
    // The sender id and p2 are offset by 600 and 70, so a number in a request tells which field it
    // came from: for letter 3, 603 is src_id, 73 is p2 and 3 is the letter's own id.
    static plat::Json Rec(int id, int type, int enable = 1, const std::string& json = "") {
        return {{"id", id},
                {"type", type},
                {"title", "T" + std::to_string(id)},
                {"message", "M" + std::to_string(id)},
                {"created_at", kNow - 60 * id},
                {"enable", enable},
                {"src_id", 600 + id},
                {"p1", 3},
                {"p2", 70 + id},
                {"json", json}};
    }
    // The record is emptied after the list arrives, so a test can compare the sends of its first
    // action directly.
    void List(const std::vector<plat::Json>& letters) {
        plat::Json a = plat::Json::array();
        for (auto& g : letters) a.push_back(g);
        const std::string t = plat::Json{{"message", a}}.dump();
        ASSERT_TRUE(Recv(C::ZRS_MAIL_NOTE_LIST, 0, t));
        Take();
    }
    const zrLetterObject& Row(size_t i) { return Page->Get_LetterList().at(i); }
    plat::Node* Obj(size_t i) { return Row(i).Get_Object(); }
    plat::UiButton* Del(size_t i) { return Page->Find_Button(7203, Obj(i)); }
    // The ids of the visible rows from top to bottom; hidden rows are skipped, so a gap left by a
    // deletion would not show here.
    std::vector<int> Ids() {
        std::vector<int> out;
        for (auto& r : Page->Get_LetterList())
            if (r.Get_Object()->activeSelf()) out.push_back(r.Get_ID());
        return out;
    }
    // The same list as the manager holds it, for comparing with Ids after a deletion. The array
    // must exist, as the pointer is dereferenced unchecked.
    std::vector<int> Array_Ids() {
        std::vector<int> out;
        for (auto& j : *OM->Get_MailManager()->Get_LetterArray()) out.push_back(j["id"].get<int>());
        return out;
    }
    static constexpr int64_t kNow = 1'800'000'000;
    zrFormMailLetter* Page = nullptr;
};

TEST_F(MailLetterTest, RowsByType) {
    ASSERT_EQ(Page->Get_LetterList().size(), 99u);
    EXPECT_EQ(Obj(1)->localPosition().y, -107.0f);
    OM->Get_Setting()->bFBIcon = true;
    List({Rec(1, 3), Rec(2, 11, 0), Rec(3, 12), Rec(4, 4, 1, "0"), Rec(5, 6), Rec(6, 7), Rec(7, 8)});
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // Type 4 is the one with a reply button, and its age label moves left from 348 to 296. An
    // empty sprite name means that the row shows a face texture instead.
    const struct {
        size_t row;
        const char* sprite;  // "" for a face
        bool reply;
        float ageX;
    } cases[] = {{0, "mail_type_03", false, 348},
                 {1, "mail_type_12", false, 348},
                 {2, "mail_type_12", false, 348},
                 {3, "", true, 296},
                 {4, "", false, 348},
                 {5, "logo_0003", false, 348},
                 {6, "logo_0003", false, 348}};
    for (const auto& c : cases) {
        plat::Node* r = Obj(c.row);
        EXPECT_EQ(Row(c.row).Get_Button()->node()->activeSelf(), c.reply) << c.row;
        EXPECT_EQ(Page->Find_Label(7202, r)->node()->localPosition().x, c.ageX) << c.row;
        const bool face = std::string(c.sprite).empty();
        // Texture and sprite exclude each other: a row that switches one on has to switch the
        // other off, or a reused row would show both.
        EXPECT_EQ(Row(c.row).Get_Texture()->node()->activeSelf(), face) << c.row;
        EXPECT_EQ(Row(c.row).Get_Sprite()->node()->activeSelf(), !face) << c.row;
        if (!face) {
            EXPECT_EQ(Row(c.row).Get_Sprite()->sprite, c.sprite) << c.row;
        }
    }
    // "json" "0": the shirt face at once, even with social faces on.
    EXPECT_NE(Row(3).Get_Texture()->getMainTexture(), nullptr);
    EXPECT_TRUE(Page->Check_Texture(Row(3).Get_Texture()));
    EXPECT_FALSE(Page->Check_Texture(nullptr));
    // Read looks: the mark and the grey message.
    EXPECT_TRUE(Page->Find_Sprite(7202, Obj(0))->node()->activeSelf());
    // Letter 2 came with enable 0, so it is already read: its mark is off and its text grey, while
    // letter 1 keeps the mark.
    EXPECT_FALSE(Page->Find_Sprite(7202, Obj(1))->node()->activeSelf());
    EXPECT_EQ(Page->Find_Label(7203, Obj(1))->dwColour, 0x808080ffu);
    EXPECT_EQ(Page->Find_Label(7202, Obj(0))->getText(), "1 minutes ago");

    std::vector<plat::Json> many;
    for (int i = 1; i <= 100; ++i) many.push_back(Rec(i, 3));
    Errors.clear();
    List(many);
    EXPECT_EQ(Ids().size(), 99u);
    // The list is one letter longer than the 99 rows; the extra one is dropped with a single log
    // line.
    EXPECT_EQ(Errors.size(), 1u);
}

TEST_F(MailLetterTest, OpeningByType) {
    List({Rec(1, 3, 0), Rec(2, 6), Rec(3, 7), Rec(4, 12)});
    // The first argument shows the field used: 602 is the sender of letter 2, 73 and 74 are p2 of
    // letters 3 and 4. The 457 that marks the letter read carries the letter id and follows the
    // type's own request.
    const struct {
        size_t row;
        V record;
        int32_t opens;
    } cases[] = {
        {0, {"send 457/1/0", "rf 9/0"}, C::ZR_FORM_MAIL_MSG},  // a read letter sends 457 again
        {1, {"send 424/602/1", "send 457/2/0", "rf 9/0"}, 0},
        {2, {"rf 66/0", "send 326/73/1", "send 457/3/0", "rf 9/0"}, C::ZR_FORM_GROUP_INVITE},
        {3, {"send 160/74/0", "send 457/4/0", "rf 9/0"}, C::ZR_FORM_TEAM_INVITE},
    };
    for (const auto& c : cases) {
        Page->_On_Detail(Obj(c.row));
        V got = Sends_And_Codes();
        EXPECT_EQ(got, c.record) << c.row;
        H().advance(300);
        // A zero in the table means that no form is expected, as for type 6, whose row just sends
        // its request.
        if (c.opens) {
            EXPECT_TRUE(Open(c.opens)) << c.row;
            GUI->Get_Form(c.opens)->Play(false, false, false);
        }
        EXPECT_EQ(Page->Get_Select(), int32_t(c.row));
        // The array entry is changed on opening, with no reply given, so a refill from it would
        // show the letter as read.
        EXPECT_EQ((*OM->Get_MailManager()->Get_LetterArray())[c.row]["enable"], 0);
        OM->Get_MessageManager()->Close_Wait();
    }
}

// A list entry that is no record (the fuzz run's teams target found it):
// opening its row sends and selects nothing, and nothing throws.
TEST_F(MailLetterTest, AMalformedEntryOpensNothing) {
    // The second entry is a bare number with no fields to read. It still counts as an entry of the
    // list.
    List({Rec(1, 3), plat::Json(7)});
    ASSERT_GE(Page->Get_LetterList().size(), 2u);
    Take();
    Page->_On_Detail(Obj(1));
    EXPECT_EQ(Sends_And_Codes(), V{});
    EXPECT_EQ(Page->Get_Select(), -1);
}

TEST_F(MailLetterTest, ReplyAddressesTheSenderAndSelectsNothing) {
    List({Rec(1, 4)});
    // Code 50 carries the sender's id, 600 + 1, followed by the letter's title, which is what the
    // message form gets to address the reply.
    Page->_On_Reply(Row(0).Get_Button());
    EXPECT_EQ(Sends_And_Codes(), V{"rf 50/601 T1"});
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_FRIEND_MSG));
    EXPECT_EQ(Page->Get_Select(), -1);
    EXPECT_EQ((*OM->Get_MailManager()->Get_LetterArray())[0]["enable"], 1) << "not marked read";
}

TEST_F(MailLetterTest, DeletingTheMiddleOfThreeShiftsTheRows) {
    OM->Get_Setting()->bFBIcon = false;
    List({Rec(1, 3), Rec(2, 3), Rec(3, 6, 0)});
    // Kept from before the deletion, so that row 1 can be checked for the very same texture and
    // not just for having one.
    auto* tex = Row(2).Get_Texture()->getMainTexture();
    Page->_On_Delete(Del(1));
    // The row's delete button asks no question: the request goes out and the rows shift in the
    // same call.
    EXPECT_EQ(Sends_And_Codes(), (V{"send 458/2/0", "rf 9/0"}));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Array_Ids(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Page->Find_Label(7201, Obj(1))->getText(), "T3");
    EXPECT_TRUE(Row(1).Get_Texture()->node()->activeSelf());
    EXPECT_EQ(Row(1).Get_Texture()->getMainTexture(), tex) << "the face moves up with its letter";
    EXPECT_FALSE(Page->Find_Sprite(7202, Obj(1))->node()->activeSelf()) << "and its read look";
    // Type 6 has no reply button, so the age label has to be at 348 in the new row too.
    EXPECT_EQ(Page->Find_Label(7202, Obj(1))->node()->localPosition().x, 348.0f);
}

TEST_F(MailLetterTest, TheSelectedLetterIsFollowedByItsId) {
    List({Rec(1, 3), Rec(2, 3), Rec(3, 12)});
    // Letter 3 is selected while it is in row 2. Deleting row 0 moves it to row 1, so a selection
    // kept at 2 would miss it.
    Page->_On_Detail(Obj(2));
    OM->Get_MessageManager()->Close_Wait();
    Take();
    // A deletion above the selected letter, then code 10: the selected one goes.
    Page->_On_Delete(Del(0));
    Take();
    GUI->On_Action(C::ZRA_RF_MAIL_NOTE_DELETE, 0, nullptr);
    EXPECT_EQ(Sends_And_Codes(), (V{"send 458/3/0", "rf 9/0", "rf 10/0"}));
    EXPECT_EQ(Ids(), (std::vector<int>{2}));
    // The letter is gone: a later answer logs and deletes nothing.
    Errors.clear();
    // The reply is still accepted as handled, but the selection went with the deleted letter, so
    // there is nothing left to delete.
    EXPECT_TRUE(Recv(C::ZRS_TEAM_INVITE_REPLY, 0, nullptr));
    EXPECT_EQ(Ids(), (std::vector<int>{2}));
    EXPECT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Sends_And_Codes(), V{});
}

TEST_F(MailLetterTest, AnswersAndRefusals) {
    List({Rec(1, 3), Rec(2, 7), Rec(3, 6)});
    Page->_On_Detail(Obj(1));
    Take();
    // A refusal shows the message of its code and leaves the selection alone, so the success that
    // follows can still delete letter 2.
    EXPECT_TRUE(Recv(C::ZRS_GROUP_INVITE_REPLY, 269, nullptr));
    EXPECT_EQ(OM->Get_MessageManager()->Get_Text(), zrFormSteps::Message(269));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3})) << "a refused join keeps the letter";
    EXPECT_TRUE(Recv(C::ZRS_GROUP_INVITE_REPLY, 0, nullptr));
    EXPECT_EQ(Sends_And_Codes(), (V{"send 458/2/0", "rf 9/0"}));
    // The application: code 65 sends 323 for the selected applicant wherever it sits.
    Page->_On_Detail(Obj(1));
    Page->_On_Delete(Del(0));
    Take();
    GUI->On_Action(C::ZRA_RF_MAIL_GROUP_APPLY, 0, nullptr);
    EXPECT_EQ(Sends_And_Codes(), (V{"send 323/603/0", "rf 65/0"}));
    EXPECT_TRUE(Recv(C::ZRS_GROUP_APPLY_REPLY, 0, nullptr));
    EXPECT_EQ(Sends_And_Codes(), (V{"send 458/3/0", "rf 9/0"}));
    EXPECT_EQ(Ids(), std::vector<int>{});
}

TEST_F(MailLetterTest, DeleteAllThenCodeTen) {
    List({Rec(1, 3), Rec(2, 3)});
    // A letter is selected first so that the deletion of the whole list has a selection to clear.
    Page->_On_Detail(Obj(0));
    ASSERT_TRUE(Press(Page, nullptr, 7200));
    auto* mm = OM->Get_MessageManager();
    ASSERT_TRUE(mm->Is_Message1());
    EXPECT_EQ(mm->Get_Text(), zrFormSteps::Message(165));
    mm->Answer_Message1(20101);
    // The first two entries come from opening letter 1, as the record was not emptied in between.
    // The confirmed deletion adds one request for the whole list, not one for each letter.
    EXPECT_EQ(Sends_And_Codes(), (V{"send 457/1/0", "rf 9/0", "send 459/0/0", "rf 9/0"}));
    EXPECT_EQ(Ids(), std::vector<int>{});
    EXPECT_TRUE(OM->Get_MailManager()->Get_LetterArray()->empty());
    Errors.clear();
    GUI->On_Action(C::ZRA_RF_MAIL_NOTE_DELETE, 0, nullptr);
    // The logged -1 proves that the selection was cleared; a stale index 0 would point into an
    // empty list.
    EXPECT_EQ(Errors, V{"Recv_MailDel _iSelect = -1"});
}

TEST_F(MailLetterTest, TheReadingPopupDeletesTheLetterItShows) {
    List({Rec(1, 3), Rec(2, 3)});
    Page->_On_Detail(Obj(1));
    H().advance(300);
    auto* popup = GUI->Get_Form(C::ZR_FORM_MAIL_MSG);
    ASSERT_TRUE(popup->Get_Active());
    EXPECT_EQ(popup->Find_Label(20701)->getText(), "T2");
    Take();
    ASSERT_TRUE(Press(popup, nullptr, 20701));
    H().advance(300);
    EXPECT_FALSE(popup->Get_Active());
    // The popup raises code 10 and the page deletes its selected letter while handling it. The
    // code is recorded last, after the sends it caused.
    EXPECT_EQ(Sends_And_Codes(), (V{"send 458/2/0", "rf 9/0", "rf 10/0"}));
    Page->_On_Detail(Obj(0));
    H().advance(300);
    Take();
    // Button 20703 closes the popup without deleting. The full record is compared below, so the
    // click sound must be the one thing that happened.
    ASSERT_TRUE(Press(popup, nullptr, 20703));
    H().advance(300);
    EXPECT_FALSE(popup->Get_Active());
    EXPECT_EQ(Take(), V{"sound 1"});
}

}  // namespace
