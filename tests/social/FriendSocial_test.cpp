// Friend points on the friend list with their question form, the friend
// search page's lists, marks, lookups and answers, and the invitation page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrConvert.h"
#include "core/zrSetting.h"
#include "platform/io/Services.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiTexture.h"
#include "social/zrFormFriendClump.h"
#include "social/zrFormFriendList.h"
#include "social/zrFormFriendSearch.h"
#include "social/zrFriendManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/stable/PeripheryFixture.h"
#include "ui/zrFormSteps.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using zrcontent::Json;

// One row of a "friends_list" message. The same object alone is the body of ZRS_FRIEND_DATA, so a
// single helper serves the full list and the later addition. "ffb" stays empty, which keeps these
// friends without a social id.
Json Friend(int id, const char* name) {
    return {{"fchar_id", id}, {"fname", name}, {"flevel", 7}, {"fpa_shirt", 12}, {"ffb", ""}};
}

// A row for "rand_list" as well as "fb_list". The name is derived from the id, so Candidate(5) is
// "P5". With `add` set the row starts as already requested and carries a mark instead of its
// button.
Json Candidate(int id, bool add = false, const char* fb = "") {
    return {{"fchar_id", id}, {"fname", "P" + std::to_string(id)},
            {"flevel", 3},    {"ftitle", 0},
            {"add", add},     {"fupdated", 0},
            {"ffb", fb},      {"fpa_shirt", 11}};
}

// The tests work from outside: Recv plays a server message, Click and Press play the player, and
// then Label, Shown and Sends read what the forms made of it. The form pointers are fetched again
// for each test, because the setup runs once per test.
class FriendSocialTest : public zr::test::PeripheryFixture {
protected:
    // The base setup comes first, since the forms are looked up in what it prepares. The casts are
    // unchecked, so the id must belong to the type; the assertion only catches a form that was not
    // found, and then the test body does not run.
    void SetUp() override {
        PeripheryFixture::SetUp();
        List = static_cast<zrFormFriendList*>(Form(C::ZR_FORM_FRIEND_LIST));
        Search = static_cast<zrFormFriendSearch*>(Form(C::ZR_FORM_FRIEND_SEARCH));
        Clump = static_cast<zrFormFriendClump*>(Form(C::ZR_FORM_FRIEND_CLUMP));
        ASSERT_TRUE(List && Search && Clump);
    }
    // Take empties the event log, so a result holds only what happened since the last Take or
    // Sends. Other kinds of entries are dropped here and cannot be seen by a later call. An entry
    // such as "send 583/3/0" is message 583 with the number 3.
    V Sends() {
        V out;
        for (auto& e : Take())
            if (e.rfind("send ", 0) == 0 || e.rfind("rf ", 0) == 0) out.push_back(e);
        return out;
    }
    // A failed ASSERT in a helper leaves only the helper; the calling test is marked as failed but
    // goes on.
    void Friends(std::vector<Json> rows) {
        ASSERT_TRUE(Recv(C::ZRS_FRIEND_LIST, 0, Json{{"friends_list", rows}}.dump()));
    }
    // The points travel as the message's number, the ids in its text. A null list sends "{}", so
    // the key is absent, which is a different case from an empty array: the former shows the
    // buttons again, the latter counts as a received list.
    void Points(int32_t points, const Json& list) {
        ASSERT_TRUE(
            Recv(C::ZRS_FRIEND_POINT, points, list.is_null() ? "{}" : Json{{"frpoint_list", list}}.dump()));
    }
    // The index is the row's position, not the friend's id, and is not checked: the row has to
    // exist before the call.
    plat::Node* FrRow(size_t i) { return List->Get_FrList()[i].Get_Object(); }
    // Rows share the button id 5803, so the search is limited to the row's node. The result tells
    // that the press was handled, not that something was sent: a refused give returns true too.
    bool Give(size_t i) { return Press(List, List->Find_Button(5803, FrRow(i)), 5803); }
    bool GiveShown(size_t i) { return Shown(List, "button", 5803, FrRow(i)); }
    // Sends both lists, the random one first. Rows and marks are built anew from them, so a test
    // can call this again to start from fresh candidates.
    void Lists(std::vector<Json> rn, std::vector<Json> fb) {
        ASSERT_TRUE(Recv(C::ZRS_FRIEND_INVITE_RAND_LIST, 0, Json{{"rand_list", rn}}.dump()));
        ASSERT_TRUE(Recv(C::ZRS_FB_FRIEND_INVITE_LIST, 0, Json{{"fb_list", fb}}.dump()));
    }
    plat::Node* Rn(size_t i) { return Search->Get_RnList()[i].get(); }
    plat::Node* FB(size_t i) { return Search->Get_FBList()[i].get(); }
    // The request mark of a random row: shown with its text, or "button" while requestable.
    std::string RnMark(size_t i) {
        // Button and mark are meant to exclude each other. A row showing the two at once yields
        // "both", and one showing neither yields "none", so either state fails a comparison with a
        // real mark text.
        if (Shown(Search, "button", 5704, Rn(i)))
            return Shown(Search, "sprite", 5701, Rn(i)) ? "both" : "button";
        return Shown(Search, "sprite", 5701, Rn(i))
                   ? Label(5700, 5705, Search->Find_Sprite(5701, Rn(i))->node())
                   : "none";
    }
    // The same reading for the social rows, whose button, mark and text have the ids 5722, 5721
    // and 5724. The text is looked up below the mark's own node, so another row's label cannot
    // answer for it.
    std::string FBMark(size_t i) {
        if (Shown(Search, "button", 5722, FB(i)))
            return Shown(Search, "sprite", 5721, FB(i)) ? "both" : "button";
        return Shown(Search, "sprite", 5721, FB(i))
                   ? Label(5700, 5724, Search->Find_Sprite(5721, FB(i))->node())
                   : "none";
    }
    // Writes the value straight into the input. The input is used unchecked, so the id must exist
    // on the form.
    void Type(zrIFormBase* f, int32_t id, const std::string& s) { f->Find_Edit(id)->setValue(s); }

    zrFormFriendList* List = nullptr;
    zrFormFriendSearch* Search = nullptr;
    zrFormFriendClump* Clump = nullptr;
};

// ---------------------------------------------------------------- friend points

TEST_F(FriendSocialTest, ProgressLabelBarAndTheGiftClaimAtTheThreshold) {
    // The claim 585 starts at exactly 100 points. The bar is points / 100 capped at 1: 130 gives 1
    // while the label still says 130/100, and 99 gives 0.99 without a claim.
    const struct {
        int32_t points;
        const char* label;
        float bar;
        V sent;
    } cases[] = {
        {130, "130/100", 1.f, {"send 585/0/0"}},
        {100, "100/100", 1.f, {"send 585/0/0"}},
        {99, "99/100", 0.99f, {}},
        {0, "0/100", 0.f, {}},
    };
    for (auto& c : cases) {
        // Clears the wait box and the log of the previous case. Otherwise the row with 99 points
        // would still find the box opened by the row with 100.
        Msg().Close_Wait();
        Take();
        Points(c.points, nullptr);
        EXPECT_EQ(Label(5800, 5800), c.label);
        EXPECT_FLOAT_EQ(List->Find_Slider(5801, nullptr, true)->getValue(), c.bar) << c.points;
        EXPECT_EQ(Sends(), c.sent) << c.points;
        EXPECT_EQ(Msg().Is_Wait(), !c.sent.empty()) << c.points;
    }
    // Every refresh at or above the threshold asks again: each showing and each 584.
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_POINT_ADD, 100, nullptr));
    EXPECT_EQ(Sends(), V{"send 585/0/0"});
    Show(C::ZR_FORM_FRIEND_LIST, true);
    // The points are still 100 from the 584, so showing the form claims again. 581 is among the
    // requests as well, because the 582 messages so far carried no "frpoint_list".
    EXPECT_EQ(Sends(), (V{"send 408/0/0", "send 581/0/0", "send 585/0/0"}));
    // The gift: item 0 only closes the wait box; an item opens the gift box with it.
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_POINT_GIFT, 0, nullptr));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(Sends(), V{});
    // The empty gift has just closed the wait box, so one is opened by hand; without it the next
    // check would pass even if the second gift closed nothing.
    Msg().Show_Wait(103);
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_POINT_GIFT, 1001, nullptr));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(Sends(), V{"rf 42/2 1001"});
    // The refresh is logged at once, but the box needs time to open. The clock is moved on before
    // the form is checked.
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_FRIEND_GIFT));
}

TEST_F(FriendSocialTest, GivesWaitForTheListStopAtTheMaximumAndAskOnce) {
    Friends({Friend(1, "Ada"), Friend(2, "Bram"), Friend(3, "Cleo")});
    // Drops what loading the list has logged, so the next result belongs to the press alone.
    Take();
    // Before the first 582 nothing happens.
    EXPECT_TRUE(Give(0));
    EXPECT_EQ(Sends(), V{});
    EXPECT_FALSE(Open(C::ZR_FORM_FRIEND_POINT));
    // Listed ids lose their button; id 0 and strangers are ignored.
    Points(10, Json::array({2, 0, 77}));
    // Only id 2 matches a row, so Bram loses his button while Ada and Cleo keep theirs.
    const std::vector<bool> shown{GiveShown(0), GiveShown(1), GiveShown(2)};
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
    // At the daily maximum: 158, nothing sent.
    OM->Get_Setting()->iFrMaxCount = 3;
    // The ids 0 and 77 match no row but still count: the stored list has three entries, so a
    // maximum of 3 is already reached although only one of them is a friend in the list.
    EXPECT_TRUE(Give(0));
    EXPECT_EQ(Sends(), V{});
    EXPECT_EQ(Msg().Get_Text(), "You can send at most 3 friend points a day.");
    OM->Get_Setting()->iFrMaxCount = 10;
    Msg().Answer_Message2(20301);
    // The first give asks in 5900; cancelling sends nothing and keeps the button.
    EXPECT_TRUE(Give(0));
    // The question's text travels with the refresh, and label 5900 shows it once the popup is
    // open.
    EXPECT_EQ(Sends(), V{"rf 5/0 Give friend points to Ada?"});
    H().advance(300);
    ASSERT_TRUE(Open(C::ZR_FORM_FRIEND_POINT));
    EXPECT_EQ(Label(5900, 5900), "Give friend points to Ada?");
    // The 10 in this text is the maximum set a few lines above.
    EXPECT_EQ(Label(5900, 5901),
              "You can give friend points to 10 friends a day. You get 5 points and your friend gets 2.");
    EXPECT_TRUE(Click(5900, 5902));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_FRIEND_POINT));
    EXPECT_EQ(Sends(), V{});
    EXPECT_TRUE(GiveShown(0));
    // Confirming gives to the friend whose button was pressed, without a wait box.
    EXPECT_TRUE(Give(0));
    H().advance(300);
    Take();
    EXPECT_TRUE(Click(5900, 5901));
    // The number is Ada's id 1, taken from the row pressed before the popup opened. The form
    // refresh follows the send.
    EXPECT_EQ(Sends(), (V{"send 583/1/0", "rf 6/0"}));
    EXPECT_FALSE(GiveShown(0));
    EXPECT_FALSE(Msg().Is_Wait());
    // Later gives go at once; a 584 only moves the points.
    EXPECT_TRUE(Give(2));
    // Row 2 is Cleo with id 3. After one confirmed give there is no question, and 583 leaves
    // directly.
    EXPECT_EQ(Sends(), V{"send 583/3/0"});
    // Three ids came with the 582 and two were added by the gives to Ada and Cleo, which makes 5.
    // The points message that follows does not touch this list.
    EXPECT_EQ(List->Get_FrPointArray()->size(), 5u);
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_POINT_ADD, 20, nullptr));
    EXPECT_EQ(Label(5800, 5800), "20/100");
    // A 582 without a list shows every button; one that does not read changes nothing.
    Points(20, nullptr);
    EXPECT_TRUE(GiveShown(0) && GiveShown(1) && GiveShown(2));
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_POINT, 50, std::string("{\"frpoint_list\":[")));
    // The 50 came as a plain number and could have been taken, but the message counts as a whole:
    // when its text does not read, the points stay at 20.
    EXPECT_EQ(List->Get_FrPoint(), 20);
    EXPECT_TRUE(List->Get_FrPointArray()->empty());
}

TEST_F(FriendSocialTest, TheDailyRequestFollowsTheServerDayOfMonth) {
    // 1767225600 is midnight UTC, which is 08:00 at UTC+8; four more hours make it noon there.
    const int64_t noon = 1767225600 + 4 * 3600;  // 2026-01-01 12:00 at UTC+8
    Set_Clock(noon);
    // Hides the form again so that the next call is a new showing. Only the 581 entries are kept,
    // since showing the form asks for other things too.
    auto shows = [&] {
        Show(C::ZR_FORM_FRIEND_LIST, true);
        Show(C::ZR_FORM_FRIEND_LIST, false);
        V out;
        for (auto& e : Sends())
            if (e.rfind("send 581/", 0) == 0) out.push_back(e);
        return out;
    };
    EXPECT_EQ(shows(), V{"send 581/0/0"});
    EXPECT_EQ(shows(), V{"send 581/0/0"}) << "no list yet";
    // The list is empty but present, and that is enough to end the asking for this day.
    Points(0, Json::array());
    // The cases build on each other and must stay in this order. At 12 hours the day turns to 2
    // and 581 goes out; an hour later nothing is sent, though no new list has come, so the request
    // itself stores the day. 32 days after January 1 is February 2, again day 2, so nothing is
    // sent; February 3 asks again.
    const struct {
        int64_t at;
        V want;
    } cases[] = {
        {noon + 3600, {}},                     // the same day
        {noon + 12 * 3600, {"send 581/0/0"}},  // midnight at UTC+8
        {noon + 13 * 3600, {}},
        {noon + 32 * 86400, {}},  // another month, the same day of month
        {noon + 33 * 86400, {"send 581/0/0"}},
    };
    for (auto& c : cases) {
        Set_Clock(c.at);
        EXPECT_EQ(shows(), c.want) << c.at;
    }
}

// ---------------------------------------------------------------- friend search

TEST_F(FriendSocialTest, SearchChecksTheTypedUserID) {
    // The typed ID is a converted form of the number. Changing its last character, with 9 turning
    // to 0, keeps the length and breaks only the match with the rest.
    const std::string good = zrConvert::Convert_UID(123456);
    std::string bad = good;
    bad.back() = bad.back() == '9' ? '0' : char(bad.back() + 1);
    // Message 140 is for text that gives no usable number: empty, letters, zero or too large.
    // Message 231 is for a number that fails the ID check, such as 12345.
    const struct {
        std::string text;
        V want;
        int32_t message;
    } cases[] = {
        {"", {}, 140},
        {"abc", {}, 140},
        {"0", {}, 140},
        {"12345", {}, 231},
        {bad, {}, 231},
        {"99999999999", {}, 140},  // beyond 32 bits
        {good, {"rf 44/0", "send 422/123456/0"}, 0},
    };
    for (auto& c : cases) {
        Msg().Close_Wait();
        Take();
        Type(Search, 5711, c.text);
        EXPECT_TRUE(Click(5700, 5715));
        // The request carries the decoded number 123456, not the typed text. Its last field is 0
        // here, while a tap on a candidate row sends 1.
        EXPECT_EQ(Sends(), c.want) << c.text;
        if (c.message) {
            EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(c.message)) << c.text;
        }
        EXPECT_EQ(Msg().Is_Wait(), c.message == 0) << c.text;
        Msg().Click_OK();
    }
}

TEST_F(FriendSocialTest, CandidateRowsMarksAndTheModeTheyAreBuiltIn) {
    // The friend has to be known before the candidates arrive, so that candidate 9 is recognised
    // while its row is built.
    Friends({Friend(9, "Ada")});
    Lists({Candidate(1), Candidate(2, true), Candidate(3)}, {Candidate(9, true, "x"), Candidate(4, true)});
    ASSERT_EQ(Search->Get_RnList().size(), 3u);
    EXPECT_FLOAT_EQ(Rn(2)->localPosition().y, -200);
    EXPECT_EQ(Rn(1)->name(), "WI_05701");
    // Candidate 9 is both a friend and flagged as requested; the friend mark wins. Candidate 4 has
    // the flag alone and shows the request text.
    EXPECT_EQ((V{RnMark(0), RnMark(1), FBMark(0), FBMark(1)}),
              (V{"button", "Friend request sent", "Already your friend", "Friend request sent"}));
    EXPECT_FALSE(Shown(Search, "button", 5716));
    // Faces: every row's texture, an inactive row's too; no other.
    auto* tex = Search->Find_Texture(5721, FB(0), true);
    // Switches the row off to show that the check goes by the list of rows and not by what is
    // visible.
    FB(0)->setActive(false);
    EXPECT_TRUE(Search->Check_Texture(tex));
    EXPECT_FALSE(Search->Check_Texture(List->Find_Texture(5801, List->Get_FrList()[0].Get_Object(), true)));
    // Withdrawn: the button is back, and stays back in rebuilt rows.
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_INVITE_DELETE, 2, nullptr));
    EXPECT_EQ(RnMark(1), "button");
    EXPECT_EQ((*Search->Get_RnArray())[1]["add"], false);
    // A request button sends 407 and shows the mark.
    Take();
    EXPECT_TRUE(Press(Search, Search->Find_Button(5704, Rn(0)), 5704));
    EXPECT_EQ(Sends(), V{"send 407/1/0"});
    EXPECT_NE(RnMark(0), "button");
    // A new friend turns both lists' marks to 153.
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_DATA, 0, Friend(3, "C").dump()));
    // Row 2 is candidate 3, the player who has just become a friend. Its button goes without the
    // candidate list being sent again.
    EXPECT_EQ(RnMark(2), "Already your friend");
    // Requests of the friend list mark the candidates who asked.
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_CONFIRM_LIST, 0,
                     Json{{"confirm_list", {{{"fchar_id", 1}, {"fname", "P1"}}}}}.dump()));
    EXPECT_EQ(RnMark(0), "Friend request sent");
    // Outside the main map a list is dropped; one that does not read changes nothing.
    OM->Set_Mode(3);
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_INVITE_RAND_LIST, 0, Json{{"rand_list", Json::array()}}.dump()));
    // The mode goes back before the check so that the next messages are handled again. Had the
    // empty list been taken in mode 3, the three stored candidates would be gone.
    OM->Set_Mode(2);
    EXPECT_EQ(Search->Get_RnArray()->size(), 3u);
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_INVITE_RAND_LIST, 0, std::string("{\"rand_list\":[")));
    EXPECT_EQ(Search->Get_RnList().size(), 3u);
    // An empty social list shows the invite button.
    ASSERT_TRUE(Recv(C::ZRS_FB_FRIEND_INVITE_LIST, 0, Json{{"fb_list", Json::array()}}.dump()));
    EXPECT_TRUE(Search->Get_FBList().empty());
    EXPECT_TRUE(Shown(Search, "button", 5716));
}

TEST_F(FriendSocialTest, RequestAnswersMarkTheCandidateAndCloseTheCard) {
    // A mark needs code 0 and a payload that is a number to its end: "12x" marks nobody, not even
    // partly. The message text follows the code alone, so an unreadable id still reports success.
    const struct {
        int32_t code;
        const char* payload;
        const char* text;
        bool marked;
    } cases[] = {
        {0, "1234", "Your invitation has been sent.", true},
        {4, "1234", "This action is not available right now.", false},
        {0, "12x", "Your invitation has been sent.", false},
        {0, "", "Your invitation has been sent.", false},
    };
    for (auto& c : cases) {
        // New lists in each pass remove the marks of the pass before. 1234 stands in both lists,
        // so one answer has to mark two rows; 7 is the row that must not change.
        Lists({Candidate(7), Candidate(1234)}, {Candidate(1234)});
        Show(C::ZR_FORM_CHAR_INFO, true);
        Type(Search, 5711, "typed");
        ASSERT_TRUE(Recv(C::ZRS_FRIEND_INVITE_ID, c.code, std::string(c.payload)));
        H().advance(300);
        EXPECT_FALSE(Open(C::ZR_FORM_CHAR_INFO)) << c.payload;
        EXPECT_EQ(Msg().Get_Text(), c.text) << c.payload;
        EXPECT_EQ(RnMark(1) != "button", c.marked) << c.payload;
        EXPECT_EQ(FBMark(0) != "button", c.marked) << c.payload;
        EXPECT_EQ(RnMark(0), "button");
        // The input is emptied by code 0, whatever the payload was. A refusal keeps the text so
        // that it can be corrected.
        EXPECT_EQ(Search->Find_Edit(5711)->getValue().empty(), c.code == 0) << c.payload;
        Msg().Click_OK();
    }
}

TEST_F(FriendSocialTest, RowTapsAskForTheCardAndItsAnswerOpensIt) {
    Lists({Candidate(5)}, {Candidate(6)});
    Take();
    // The row node is itself the button, so the component is taken from it directly and not
    // searched for below it.
    EXPECT_TRUE(Press(Search, Rn(0)->getComponent<plat::UiButton>(), 5701));
    EXPECT_TRUE(Press(Search, FB(0)->getComponent<plat::UiButton>(), 5721));
    EXPECT_EQ(Sends(), (V{"rf 44/0", "send 422/5/1", "rf 44/0", "send 422/6/1"}));
    EXPECT_TRUE(Press(Search, nullptr, 5701));  // no row: logged, nothing sent
    EXPECT_EQ(Sends(), V{});
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_SEARCH, 0, std::string("{\"id\":5")));  // does not read
    EXPECT_EQ(Sends(), V{});
    const std::string card = R"({"id":5,"name":"P5"})";
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_SEARCH, 0, card));
    // The card's text is handed on unchanged with the refresh, after it has been read once to see
    // that it is valid.
    EXPECT_EQ(Sends(), V{"rf 43/0 " + card});
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_CHAR_INFO));
}

// ---------------------------------------------------------------- invitations

TEST_F(FriendSocialTest, TiersCountUpCumulativelyOnThreeRows) {
    const Json t5{{"inv_num", 5}, {"item_no", 1001}, {"cnt", 1}},
        t10{{"inv_num", 10}, {"item_no", 6002}, {"cnt", 2}},
        t20{{"inv_num", 20}, {"item_no", 9001}, {"cnt", 3}},
        t30{{"inv_num", 30}, {"item_no", 1002}, {"cnt", 4}};
    // The labels come in pairs of reached and needed, and each tier starts where the one before is
    // full. With 12 invitations the first takes 5, the second gets the remaining 7 of 10 and the
    // third 0. With 40 the three rows are full at 5 + 10 + 20 = 35, and the fourth tier has no
    // row.
    const struct {
        std::vector<Json> tiers;
        uint16_t count;
        V want;
    } cases[] = {
        {{t5, t10, t20}, 12, {"5", "5", "7", "10", "0", "20"}},
        {{t5, t10, t20, t30}, 40, {"5", "5", "10", "10", "20", "20"}},
        {{t5, t10}, 3, {"3", "5", "0", "10", "", ""}},
    };
    for (auto& c : cases) {
        // Blanks the labels so that a row without a tier reads as empty and does not show the
        // previous case's text.
        for (int32_t id = 6104; id <= 6109; ++id) Clump->Set_Field(id, "");
        const std::string s = Json{{"inv", c.tiers}}.dump();
        ASSERT_TRUE(Recv(C::ZRS_INVITE_DATA, 0, &s, c.count));
        V got;
        for (int32_t id = 6104; id <= 6109; ++id) got.push_back(Label(6100, id));
        EXPECT_EQ(got, c.want) << c.count;
    }
    EXPECT_EQ(Label(6100, 6112), "1");
    // A hold on the third tier when two exist does nothing.
    Take();
    EXPECT_TRUE(Clump->On_ButtonHold(nullptr, 6114));
    EXPECT_EQ(Sends(), V{});
    // 436 stores the count and redraws.
    ASSERT_TRUE(Recv(C::ZRS_INVITE_NUM_CODE, 0, nullptr, 14));
    // The tiers of the last case, 5 and 10, are still stored: 14 - 5 = 9 for the second row.
    EXPECT_EQ(Label(6100, 6106), "9");
}

TEST_F(FriendSocialTest, ShowingAsksForWhatIsMissingAndCapsTheSocialCount) {
    // Set before the form is shown, because showing it fills the code label.
    OM->Get_CharManager()->Get_PData()->stEnCode = "RIDER1";
    Show(C::ZR_FORM_FRIEND_CLUMP, true);
    EXPECT_EQ(Sends(), (V{"send 447/0/0", "send 431/0/0", "send 435/0/0"}));
    EXPECT_EQ(Label(6100, 6103), "RIDER1");
    EXPECT_EQ(Label(6100, 6101), "");
    EXPECT_EQ(Label(6100, 6102), "50");
    // The shown count stops at 50, so 73 reads as 50. Zero gives an empty label, the same as
    // before an answer.
    const struct {
        int32_t count;
        const char* want;
    } cases[] = {{73, "50"}, {12, "12"}, {0, ""}};
    for (auto& c : cases) {
        ASSERT_TRUE(Recv(C::ZRS_FB_CLUMP_NUM, c.count, nullptr));
        EXPECT_EQ(Label(6100, 6101), c.want) << c.count;
    }
    Show(C::ZR_FORM_FRIEND_CLUMP, false);
    Show(C::ZR_FORM_FRIEND_CLUMP, true);
    // The last count received was 0, which is treated like no count at all, so 447 goes out again.
    EXPECT_EQ(Sends(), (V{"send 447/0/0", "send 431/0/0", "send 435/0/0"})) << "a count of 0 asks again";
    // 446 shows its count; 449 opens the gift box with the item.
    ASSERT_TRUE(Recv(C::ZRS_FB_FRIEND_CLUMP, 3, nullptr));
    EXPECT_EQ(Msg().Get_Text(), "3 friends were invited.");
    ASSERT_TRUE(Recv(C::ZRS_FB_CLUMP_ITEM, 9001, nullptr));
    EXPECT_EQ(Sends(), V{"rf 42/2 9001"});
}

TEST_F(FriendSocialTest, CodeEntryChecksSendsAndKeepsARefusedCode) {
    auto* in = Clump->Find_Edit(6101);
    ASSERT_NE(in, nullptr);
    Show(C::ZR_FORM_FRIEND_CLUMP, true);
    // Read after the form is shown. The limit has to leave room for a six-letter code, the
    // shortest one accepted below.
    EXPECT_GT(in->charLimit, 5);
    Take();
    // Nothing typed gives 157, fewer than six characters 264. Six are sent, and the input is left
    // as it is until the answer comes.
    const struct {
        std::string text;
        V want;
        int32_t message;
    } cases[] = {{"", {}, 157}, {"ABCDE", {}, 264}, {"ABCDEF", {"send 433/0/0"}, 0}};
    for (auto& c : cases) {
        Type(Clump, 6101, c.text);
        EXPECT_TRUE(Click(6100, 6106));
        EXPECT_EQ(Sends(), c.want) << c.text;
        if (c.message) {
            EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(c.message)) << c.text;
        }
        Msg().Click_OK();
    }
    // The input's limit keeps what is sent within one message.
    in->setValue(std::string(5000, 'A'));
    EXPECT_EQ(int(in->getValue().size()), in->charLimit);
    in->setValue("ABCDEF");
    // Code 4 is a refusal: the text stays for another try. The last argument is stored with either
    // result, first 2 and then 3.
    ASSERT_TRUE(Recv(C::ZRS_INVITE_ADD_CODE, 4, nullptr, 2));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(in->getValue(), "ABCDEF");
    EXPECT_EQ(Clump->Get_NumCode(), 2);
    ASSERT_TRUE(Recv(C::ZRS_INVITE_ADD_CODE, 0, nullptr, 3));
    EXPECT_EQ(in->getValue(), "");
    EXPECT_EQ(Clump->Get_NumCode(), 3);
}

TEST_F(FriendSocialTest, CopyAndShareTheOwnCode) {
    // Copying needs only the code, while the shared text also contains the name, so both are set
    // before the clicks.
    auto* d = OM->Get_CharManager()->Get_PData();
    d->stEnCode = "RIDER1";
    d->stName = "Rider";
    EXPECT_TRUE(Click(6100, 6104));
    EXPECT_EQ(plat::Services::get().system.clipboard(), "RIDER1");
    EXPECT_TRUE(Click(6100, 6105));
    const auto& calls = plat::Services::get().system.calls();
    // Stops here if nothing was recorded, since back() on an empty container is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().op, "share");
    EXPECT_EQ(calls.back().detail,
              "Come and race horses with me\nRider invites you to race\nUse my code RIDER1 when you start "
              "the game.");
}

}  // namespace
