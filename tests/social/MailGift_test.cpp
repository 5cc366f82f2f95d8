// The mail gift page and the invitation page: rows from the gift list, claims
// (the stock question, the tutorial's gift, horse naming, claim-all), the row
// shift after a claim, result mails that become the result shown and open its
// form, the sort order, the inventory asked again after claimed items, and the
// reward holds that open the item card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"
#include "events/zrTutorialManager.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPopupList.h"
#include "platform/ui/UiSprite.h"
#include "social/zrFormFriendClump.h"
#include "social/zrFormMailGift.h"
#include "social/zrMailManager.h"
#include "stable/zrCharManager.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// Drives the gift page and the invitation page from both ends: Recv feeds in replies, the page's
// own handlers stand for clicks, and the record of sends, refresh codes and sounds shows what
// followed. Reading the record empties it, so a test calls Take before a step to drop what earlier
// steps left behind. Forms open and close over time, which is why H() is advanced before Active is
// read.
class MailGiftTest : public zr::test::StableFixture {
protected:
    // The base SetUp comes first because OM and GUI are used right after it. Messages are loaded
    // because several tests compare the text shown with zrFormSteps::Message. A failed ASSERT here
    // keeps the test body from running, so tests use Gift and Clump without a null check.
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
        Gift = static_cast<zrFormMailGift*>(GUI->Get_Form(C::ZR_FORM_MAIL_GIFT));
        Clump = static_cast<zrFormFriendClump*>(GUI->Get_Form(C::ZR_FORM_FRIEND_CLUMP));
        ASSERT_NE(Gift, nullptr);
        ASSERT_NE(Clump, nullptr);
    }
    // Returned by reference and fetched anew at each use, so a check after a reply reads the
    // result held at that moment.
    const zrRaceData& Result() { return OM->Get_SMatchManager()->Get_RaceResult(); }
    bool Active(int32_t id) { return GUI->Get_Form(id)->Get_Active(); }
    // A gift record: id, item number, count.
    static plat::Json Rec(int id, int p1, int p2 = 1, const std::string& json = "") {
        // Text and age follow from the id, so a row can be recognised by what it shows: id 4 gives
        // "T4", "M4" and a stamp 240 seconds before kNow, which reads "4 minutes ago". The age
        // holds only when the test has set the clock to kNow.
        return {{"id", id},
                {"title", "T" + std::to_string(id)},
                {"message", "M" + std::to_string(id)},
                {"expiry_date", "E"},
                {"p1", p1},
                {"p2", p2},
                {"p3", 0},
                {"created_at", kNow - 60 * id},
                {"json", json}};
    }
    // The gift list arrives (code 8 fills the rows).
    void List(const std::vector<plat::Json>& gifts) {
        // The records travel as {"message":[...]} in text form, through the same receive path as a
        // reply. A failed ASSERT_TRUE in a helper like this returns from the helper alone; the
        // calling test goes on.
        plat::Json a = plat::Json::array();
        for (auto& g : gifts) a.push_back(g);
        plat::Json j = plat::Json::object();
        j["message"] = a;
        const std::string t = j.dump();
        ASSERT_TRUE(Recv(C::ZRS_MAIL_GIFT_LIST, 0, t));
    }
    // Feeds in an inventory reply holding a single record, cnt pieces of item number no.
    void Own(int no, int cnt) {
        plat::Json j = plat::Json::object();
        j["item"] = plat::Json::array({plat::Json{{"id", 1}, {"item_no", no}, {"cnt", cnt}}});
        const std::string t = j.dump();
        ASSERT_TRUE(Recv(C::ZRS_CHAR_ITEM, 0, t));
    }
    const zrMailObject& Row(size_t i) { return Gift->Get_GiftList().at(i); }
    bool Shown(size_t i) { return Row(i).Get_Object()->activeSelf(); }
    std::string Title(size_t i) { return Gift->Find_Label(7501, Row(i).Get_Object())->getText(); }
    plat::UiButton* Claim(size_t i) { return Gift->Find_Button(7502, Row(i).Get_Object()); }
    // The page has 99 row objects whatever the list holds, so the number of gifts shown is the
    // number of active rows and not the size of the row list.
    size_t Count() {
        size_t n = 0;
        for (size_t i = 0; i < Gift->Get_GiftList().size(); ++i) n += Shown(i) ? 1 : 0;
        return n;
    }
    // A fixed time, so that ages come out the same on every run.
    static constexpr int64_t kNow = 1'800'000'000;
    zrFormMailGift* Gift = nullptr;
    zrFormFriendClump* Clump = nullptr;
};

TEST_F(MailGiftTest, RowsAreMadeOnceAndFilledFromTheGiftList) {
    // The "2 minutes ago" below depends on this: gift 2 is stamped 120 seconds before kNow.
    Set_Clock(kNow);
    ASSERT_EQ(Gift->Get_GiftList().size(), 99u);
    for (size_t i : {size_t(0), size_t(1), size_t(98)}) {
        auto* n = Row(i).Get_Object();
        EXPECT_EQ(n->name(), "WI_07501");
        // Rows lie 98 units apart starting at -9, so row 1 is at -107 and row 98 at -9613.
        EXPECT_EQ(n->localPosition().y, -98.0f * float(i) - 9) << i;
        EXPECT_FALSE(n->activeSelf());
    }
    List({Rec(1, 103, 5000), Rec(2, 1), Rec(3, 1001)});
    EXPECT_EQ(Count(), 3u);
    EXPECT_EQ(Row(0).Get_ID(), 1);
    EXPECT_EQ(Title(2), "T3");
    auto* r = Row(1).Get_Object();
    EXPECT_EQ(Gift->Find_Label(7503, r)->getText(), "M2");
    EXPECT_EQ(Gift->Find_Label(7505, r)->getText(), "E");
    EXPECT_EQ(Gift->Find_Label(7502, r)->getText(), "2 minutes ago");
    EXPECT_EQ(Gift->Find_Sprite(7501, r)->sprite, "mail_type_06");  // a horse without icon
    EXPECT_EQ(Gift->Find_Sprite(7501, Row(0).Get_Object())->sprite, "mail_type_08");
    // More gifts than rows: the first 99 shown, one line.
    std::vector<plat::Json> many;
    for (int i = 1; i <= 100; ++i) many.push_back(Rec(i, 103));
    // Cleared so that the single line counted below can come only from the oversized list.
    Errors.clear();
    List(many);
    EXPECT_EQ(Count(), 99u);
    // Ids start at 1 and rows at 0, so the last row holds gift 99 and gift 100 has no row.
    EXPECT_EQ(Row(98).Get_ID(), 99);
    EXPECT_EQ(Errors.size(), 1u);
}

TEST_F(MailGiftTest, AClaimAsksFirstWhenTheStockWouldReach200) {
    // The limit is owned plus gift count: 150 + 49 = 199 passes, 150 + 50 = 200 asks. An item not
    // owned yet is claimed without a question, even with a count of 500.
    const struct {
        int owned;  // 0: not owned
        int count;
        bool asks;
    } cases[] = {{150, 49, false}, {150, 50, true}, {0, 500, false}};
    for (auto& c : cases) {
        // For the case of an item not owned, the inventory gets a single 9001 instead, so it is
        // filled but has no 9002 record to add to.
        Own(c.owned ? 9002 : 9001, c.owned ? c.owned : 1);
        List({Rec(7, 9002, c.count)});
        Take();
        Gift->_On_Receive(Claim(0));
        EXPECT_EQ(Msg().Is_Message1(), c.asks) << c.count;
        if (c.asks) {
            EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(196));
            // While the question is open no claim has gone out; the answer with button 20101
            // releases it, and the check after this block then sees the same send as in the cases
            // that do not ask.
            EXPECT_EQ(Sends_And_Codes(), V{});
            Msg().Answer_Message1(20101);
        }
        EXPECT_EQ(Sends_And_Codes(), V{"send 460/7/0"}) << c.count;
        EXPECT_TRUE(Msg().Is_Wait());
        // The flag is up as soon as the claim is sent, before a reply has come. No reply is given
        // in this test, so the wait and the flag are reset by hand for the next case.
        EXPECT_TRUE(Gift->Get_RecvItem());
        Msg().Close_Wait();
        Gift->Set_RecvItem(false);
    }
}

TEST_F(MailGiftTest, DuringTheTutorialAnyRowClaimsTheFirstTutorialGift) {
    OM->Get_TutorialManager()->Set_Tutorial(true);
    // Gifts 2 and 3 both hold item 1003. The click is on row 0, gift 1, yet the claim goes out for
    // gift 2, the first of the two in list order.
    List({Rec(1, 103), Rec(2, 1003), Rec(3, 1003)});
    Take();
    Gift->_On_Receive(Claim(0));
    EXPECT_EQ(Sends_And_Codes(), V{"send 460/2/0"});
    Msg().Close_Wait();
    // With no 1003 in the list the click does not fall back to the row's own gift: nothing is sent
    // and no wait is left open.
    List({Rec(1, 103), Rec(4, 101)});
    Take();
    Gift->_On_Receive(Claim(1));
    EXPECT_EQ(Sends_And_Codes(), V{});
    EXPECT_FALSE(Msg().Is_Wait());
}

TEST_F(MailGiftTest, AHorseGiftIsNamedBeforeItIsClaimed) {
    // Gift 4 holds item 1, a horse, so its claim takes the naming path instead of sending 460.
    List({Rec(1, 103), Rec(4, 1)});
    Take();
    Gift->_On_Receive(Claim(1));
    EXPECT_EQ(Sends_And_Codes(), V{"rf 47/1"});  // nothing sent yet
    H().advance(300);
    ASSERT_TRUE(Active(C::ZR_FORM_HORSE_NAME));
    auto* name = GUI->Get_Form(C::ZR_FORM_HORSE_NAME);
    EXPECT_EQ(name->Find_Sprite(3900)->sprite, "Title_0097");
    // The name form's check and its callback run over loopback with the emoji list loaded.
    Gift->_CB_NameEnter("Star Gift");
    EXPECT_EQ(Sends_And_Codes(), V{"send 464/4/0"});
    // A refused name keeps the form and the rows; the accepted one closes it.
    Msg().Close_Wait();
    // Code 280 is the refusal. The form must stay open for another name, and both rows must stay
    // because the gift has not been handed over.
    ASSERT_TRUE(Recv(C::ZRS_MAIL_GIFT_HORSE_RECV, 280, nullptr));
    H().advance(300);
    EXPECT_TRUE(Active(C::ZR_FORM_HORSE_NAME));
    EXPECT_EQ(Count(), 2u);
    ASSERT_TRUE(Recv(C::ZRS_MAIL_GIFT_HORSE_RECV, 0, nullptr));
    H().advance(300);
    EXPECT_FALSE(Active(C::ZR_FORM_HORSE_NAME));
    // Gift 4 sat in row 1, so its removal leaves gift 1 in row 0.
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(Row(0).Get_ID(), 1);
    // A horse claim alone asks no inventory when the page closes.
    Show(C::ZR_FORM_MAIL_GIFT, true);
    Take();
    // Closing asks for the inventory when the received-item flag is set, and the horse claim has
    // left that flag down.
    Show(C::ZR_FORM_MAIL_GIFT, false);
    EXPECT_EQ(Sends_And_Codes(), V{});
}

TEST_F(MailGiftTest, AClaimedGiftsRowContentsShiftUp) {
    Set_Clock(kNow);
    // Each case names the row claimed and the ids that must remain, in order. First, last and
    // middle rows are tried, since the shift moves four, none and two rows.
    const struct {
        size_t row;
        std::vector<int> left;
    } cases[] = {{0, {2, 3, 4, 5}}, {4, {1, 2, 3, 4}}, {2, {1, 2, 4, 5}}};
    for (auto& c : cases) {
        List({Rec(1, 103), Rec(2, 1001), Rec(3, 101), Rec(4, 1), Rec(5, 102)});
        // The reply below carries no payload and so no gift id. The page has to remember the gift
        // from this click, which must therefore come before the reply.
        Gift->_On_Receive(Claim(c.row));
        Msg().Close_Wait();
        Take();
        ASSERT_TRUE(Recv(C::ZRS_MAIL_GIFT_RECV, 0, nullptr));
        EXPECT_EQ(Sends_And_Codes(), V{"rf 9/0"});
        ASSERT_EQ(Count(), 4u) << c.row;
        // The shift frees the last used row, and it has to be hidden or gift 5 could be seen
        // twice.
        EXPECT_FALSE(Shown(4));
        for (size_t i = 0; i < 4; ++i) {
            const int id = c.left[i];
            EXPECT_EQ(Row(i).Get_ID(), id) << c.row;
            EXPECT_EQ(Title(i), "T" + std::to_string(id));
            // Age is checked besides id and title because a shift has to carry every label: gift 3
            // must still read "3 minutes ago" in its new row.
            EXPECT_EQ(Gift->Find_Label(7502, Row(i).Get_Object())->getText(),
                      std::to_string(id) + " minutes ago");
        }
        // The manager's array loses the record as well, so later lookups by id agree with the
        // rows.
        EXPECT_EQ(OM->Get_MailManager()->Get_GiftArray()->size(), 4u);
    }
    // Row 1 now shows gift 2 (item 1001): its icon moved with it.
    List({Rec(1, 103), Rec(2, 1001)});
    Gift->_On_Receive(Claim(0));
    Msg().Close_Wait();
    ASSERT_TRUE(Recv(C::ZRS_MAIL_GIFT_RECV, 0, nullptr));
    EXPECT_EQ(Gift->Find_Sprite(7501, Row(0).Get_Object())->sprite, "eq_1001");
}

TEST_F(MailGiftTest, RefusedOrUnreadableClaimRepliesKeepRowsAndTotals) {
    // Taken before the claim, as the value a failed reply must leave alone.
    const int64_t cash = OM->Get_CharManager()->Get_Cash();
    List({Rec(1, 103), Rec(2, 101)});
    Gift->_On_Receive(Claim(0));
    // Two ways to fail: code 5 without payload, and code 0 with a payload cut off inside the cash
    // string. The second shows that a success code is not enough to remove the gift.
    for (auto [code, text] : {std::pair<int32_t, const char*>{5, nullptr}, {0, R"({"cash":"99)"}}) {
        std::string t = text ? text : "";
        Take();
        // A null pointer stands for no payload at all, which is a different case from an empty
        // text.
        ASSERT_TRUE(Recv(C::ZRS_MAIL_GIFT_RECV, code, text ? &t : nullptr));
        EXPECT_FALSE(Msg().Is_Wait());
        EXPECT_EQ(Count(), 2u) << code;
        EXPECT_EQ(OM->Get_MailManager()->Get_GiftArray()->size(), 2u);
        EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), cash);
        EXPECT_EQ(Sends_And_Codes(), V{}) << code;
    }
    EXPECT_TRUE(Msg().Is_Message2());
    // Claim-all: every row hidden at once, the list and the badges left for the next list.
    Gift->_On_GiftAll();
    EXPECT_EQ(Sends_And_Codes(), V{"send 462/0/0"});
    // The cash arrives as a string and the other totals as numbers; the cash must still end up as
    // 2000000.
    ASSERT_TRUE(
        Recv(C::ZRS_MAIL_GIFT_RECV_ALL, 0, R"({"cash":"2000000","free_cash":0,"point":1,"free_point":0})"));
    EXPECT_EQ(Count(), 0u);
    EXPECT_EQ(OM->Get_MailManager()->Get_GiftArray()->size(), 2u);
    EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), 2000000);
    // The whole record is taken here because a sound is among the expected entries. Each entry is
    // counted, so neither its place nor other entries matter, but a repeat would fail.
    const V got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "rf 9/0"), 0);
    for (const char* want : {"rf 33/0", "sound 19", "rf 1/0"})
        EXPECT_EQ(std::count(got.begin(), got.end(), want), 1) << want;
}

TEST_F(MailGiftTest, AResultMailAsksForTheResultItsJsonNames) {
    // The word before the colon picks the request and the number after it becomes the argument. A
    // number that does not parse is sent as 0, and 4294967297, which is 2^32 + 1, keeps its low 32
    // bits and is sent as 1. An unknown word sends nothing.
    const struct {
        const char* json;
        V want;
    } cases[] = {
        {"Race:123", {"send 526/123/0"}},
        {"CRace:7", {"send 662/7/0"}},
        {"Bet:5", {"send 888/5/0"}},
        {"Race:x", {"send 526/0/0"}},
        {"Race:4294967297", {"send 526/1/0"}},  // the 32-bit cut
        {"Race", {}},                           // no colon: one line
        {"Cup:3", {}},
        {"0", {}},
        {"", {}},
    };
    for (auto& c : cases) {
        List({Rec(1, 0, 0, c.json)});
        Take();
        Errors.clear();
        Gift->_On_Detail(Row(0).Get_Object());
        EXPECT_EQ(Sends_And_Codes(), c.want) << c.json;
        // The wait must open exactly when a request goes out; otherwise it would stay up with no
        // reply to close it.
        EXPECT_EQ(Msg().Is_Wait(), !c.want.empty()) << c.json;
        // Only "Race" logs. The unknown word, "0" and the empty text are passed over silently.
        EXPECT_EQ(Errors.size(), std::string(c.json) == "Race" ? 1u : 0u) << c.json;
        Msg().Close_Wait();
    }
    // A row whose gift left the list does nothing.
    OM->Get_MailManager()->Del_Gift(1);
    Take();
    Gift->_On_Detail(Row(0).Get_Object());
    EXPECT_EQ(Sends_And_Codes(), V{});
}

TEST_F(MailGiftTest, AResultThatDoesNotParseOpensNothing) {
    for (uint16_t type : {C::ZRS_MATCH_RESULT_MAIL, C::ZRS_CL_RACE_RESULT_MAIL, C::ZRS_BET_RESULT_MAIL}) {
        // A wait is opened first so that its closing can be seen: even an unreadable reply has to
        // release the page.
        Msg().Show_Wait(103);
        Take();
        ASSERT_TRUE(Recv(type, 0, R"({"type":3,"res_loc":[)"));
        // Time is given for a form to open, so finding none afterwards means that none was
        // started.
        H().advance(300);
        EXPECT_FALSE(Msg().Is_Wait());
        EXPECT_FALSE(Active(C::ZR_FORM_MATCH_RESULT)) << type;
        EXPECT_FALSE(Active(C::ZR_FORM_MATCH_BET_RESULT)) << type;
        EXPECT_FALSE(Msg().Is_Message1());
        EXPECT_EQ(Sends_And_Codes(), V{}) << type;
    }
}

TEST_F(MailGiftTest, ASortChangeIsSavedAndAsked) {
    auto* pl = zrObjectManager::FindEx("PL_07599", plat::Handle<plat::Node>(Gift->Get_FormNode()))
                   ->getComponent<plat::UiPopupList>();
    Take();
    // Index 0 equals the saved order, so choosing it again is no change.
    ASSERT_TRUE(pl->Select(0));  // already saved: nothing
    EXPECT_EQ(Sends_And_Codes(), V{});
    ASSERT_TRUE(pl->Select(2));
    EXPECT_EQ(Sends_And_Codes(), V{"send 453/2/0"});
    EXPECT_EQ(OM->Get_Profile()->Get_GiftSort(), 2);
    // The serialised profile is checked too, since the new order has to be part of what gets
    // saved.
    EXPECT_NE(OM->Get_Profile()->To_Text().find("\"GiftSort\":2"), std::string::npos);
    // A saved order the popup does not offer selects its first item, saved and asked.
    OM->Get_Profile()->Set_GiftSort(7);
    // The reload meets the stored 7, which has no popup item, and falls back to index 0. That
    // differs from 7, so it goes through the same save and request as a choice by hand.
    Gift->ReLoad();
    EXPECT_EQ(pl->getIndex(), 0);
    EXPECT_EQ(OM->Get_Profile()->Get_GiftSort(), 0);
    EXPECT_EQ(Sends_And_Codes(), V{"send 453/0/0"});
}

TEST_F(MailGiftTest, ResultMailsBecomeTheResultShownAndOpenItsForm) {
    const std::string race =
        R"({"type":3,"rec_time":65000,"res_loc":[2,0,1],"res_time":[61000,62000,63000]})";
    // Match and CL results share one form and are told apart by bClServer alone; bet results have
    // a form of their own.
    const struct {
        uint16_t type;
        int32_t form;
        bool clServer;
    } cases[] = {
        {C::ZRS_MATCH_RESULT_MAIL, C::ZR_FORM_MATCH_RESULT, false},
        {C::ZRS_CL_RACE_RESULT_MAIL, C::ZR_FORM_MATCH_RESULT, true},
        {C::ZRS_BET_RESULT_MAIL, C::ZR_FORM_MATCH_BET_RESULT, false},
    };
    for (auto& c : cases) {
        // An empty result is put in before each case, so the values checked below cannot be left
        // over from the case before.
        OM->Get_SMatchManager()->Set_RaceResult(zrRaceData());
        OM->Get_MessageManager()->Show_Wait(103);
        ASSERT_TRUE(Recv(c.type, 0, race));
        EXPECT_FALSE(OM->Get_MessageManager()->Is_Wait());
        EXPECT_EQ(Result().RaceInfo->iType, 3) << c.type;
        EXPECT_EQ(Result().ResLoc[0], 2) << c.type;
        EXPECT_EQ(Result().RaceInfo->bClServer, c.clServer) << c.type;
        H().advance(300);
        EXPECT_TRUE(Active(c.form)) << c.type;
        // Closed again because the first two cases use the same form: left open, it would make the
        // second check pass without a new opening.
        Show(c.form, false);
    }
    // A refusal shows its message and keeps the result it had.
    ASSERT_TRUE(Recv(C::ZRS_MATCH_RESULT_MAIL, 5, race.substr(0, 10)));
    EXPECT_TRUE(OM->Get_MessageManager()->Is_Message1());
    EXPECT_EQ(OM->Get_MessageManager()->Get_Text(), zrFormSteps::Message(5));
    EXPECT_EQ(Result().RaceInfo->iType, 3);
    H().advance(300);
    // The loop closed this form, so finding it active here would mean that the refusal had opened
    // it.
    EXPECT_FALSE(Active(C::ZR_FORM_MATCH_RESULT));
}

TEST_F(MailGiftTest, ClosingAfterClaimedItemsAsksTheInventoryOnce) {
    // The flag alone decides whether closing asks for the inventory. It is down after closing in
    // both cases, so one claim leads to one request.
    for (bool items : {false, true}) {
        Show(C::ZR_FORM_MAIL_GIFT, true);
        Gift->Set_RecvItem(items);
        Take();
        Show(C::ZR_FORM_MAIL_GIFT, false);
        // The parentheses around V{...} are needed: the preprocessor would otherwise split the
        // macro's arguments at the comma inside the braces.
        EXPECT_EQ(Sends_And_Codes(), items ? (V{"send 7/0/0", "rf 74/0"}) : V{}) << items;
        EXPECT_FALSE(Gift->Get_RecvItem());
    }
}

TEST_F(MailGiftTest, HoldingARewardOpensTheItemCardOfItsItem) {
    // The item behind the first reward, 6111, comes from this setting and not from the tiers in
    // the reply.
    OM->Get_Setting()->iClItem = 9001;
    const std::string tiers =
        R"({"inv":[{"inv_num":5,"item_no":1001,"cnt":1},{"inv_num":10,"item_no":6002,"cnt":2}]})";
    ASSERT_TRUE(Recv(C::ZRS_INVITE_DATA, 0, &tiers, 12));
    // The last argument of the reply, 12, is what the page keeps as its number.
    EXPECT_EQ(Clump->Get_NumCode(), 12);
    Take();
    // 6112 and 6113 map to the first and second tier, giving items 1001 and 6002. 6114 would be a
    // third tier, which the reply does not have: the hold counts as handled but opens no card.
    const struct {
        int32_t id;
        V want;
    } cases[] = {{6111, {"rf 12/9001"}}, {6112, {"rf 12/1001"}}, {6113, {"rf 12/6002"}}, {6114, {}}};
    for (auto& c : cases) {
        EXPECT_TRUE(Clump->On_ButtonHold(nullptr, c.id));
        EXPECT_EQ(Sends_And_Codes(), c.want) << c.id;
        H().advance(300);
        EXPECT_EQ(Active(C::ZR_FORM_ITEM_SET), !c.want.empty()) << c.id;
        Show(C::ZR_FORM_ITEM_SET, false);
    }
    // 6115 lies past the reward buttons, so the hold is reported as not handled.
    EXPECT_FALSE(Clump->On_ButtonHold(nullptr, 6115));
    // Tiers that do not parse keep the ones there were.
    const std::string broken = "{\"inv\":";
    Recv(C::ZRS_INVITE_DATA, 0, &broken, 3);
    // The reply broke off before any tier, and the second tier must still give its old item.
    EXPECT_EQ(Clump->Hold_Item(6113), 6002);
}

}  // namespace
