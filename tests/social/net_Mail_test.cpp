// The mailbox over loopback against the local server's world: the lists of an
// interface load and the badge, the mail button, a cash claim with its row
// shift, the stock question, a gifted horse named, a race result opened and
// the sort order kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrSocketManager.h"
#include "core/zrTCPHead.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "social/zrFormMailGift.h"
#include "social/zrFormMailLetter.h"
#include "social/zrMailManager.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/content/ContentGen.h"
#include "tools/server/SocialPart.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;
using zrtools::SocialPart;

class NetMail : public zr::test::StableNetFixture {
protected:
    void SetUp() override {
        StableNetFixture::SetUp();
        H->clock().setEpochMicros(zr::test::kWorldNow * 1000000);
        ASSERT_NO_FATAL_FAILURE(Login());
        OM->Get_SocketManager()->OnMessage = [this](bool bSent, const zrTCPHead& h) {
            if (bSent) Sent.push_back(h.usType);
        };
        Mail = OM->Get_MailManager();
        Gift = static_cast<zrFormMailGift*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_MAIL_GIFT));
        ASSERT_TRUE(Run([&] { return Mail->Get_GiftArray() && Mail->Get_LetterArray(); }));
        D = std::make_unique<plat::UiDriver>(H->engine());
        // The sign-in calendar the login brings closes first: the mailbox would
        // otherwise open over it, whichever came first.
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_EVENT_TYPE_1); }));
        ASSERT_NO_FATAL_FAILURE(Press("BU_14600"));
        ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_EVENT_TYPE_1) && Open(C::ZR_FORM_MAIN_MAP); }));
    }
    void TearDown() override {
        if (OM && OM->Get_SocketManager()) OM->Get_SocketManager()->OnMessage = nullptr;
        StableNetFixture::TearDown();
    }
    int Sends(uint16_t type) { return int(std::count(Sent.begin(), Sent.end(), type)); }
    std::string Text(const std::string& name) { return D->Text(name).value_or("?"); }
    // The mailbox on its gift page.
    void Open_Gifts() {
        ASSERT_NO_FATAL_FAILURE(Press("BU_00301"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MAIL_TAB) && !Open(C::ZR_FORM_MAIN_MAP); }));
        ASSERT_NO_FATAL_FAILURE(Press("BU_07102"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MAIL_GIFT); }));
    }
    size_t Row_Of(int32_t id) {
        auto& rows = Gift->Get_GiftList();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Get_ID() == id) return i;
        return rows.size();
    }
    // A press on a row (7501) or its claim button (7502), as a tap on it hands it over.
    void Press_Row(int32_t id, int32_t fid) {
        const size_t i = Row_Of(id);
        ASSERT_LT(i, Gift->Get_GiftList().size()) << id;
        plat::Node* row = Gift->Get_GiftList()[i].Get_Object();
        plat::UiButton* b = fid == 7501 ? row->getComponent<plat::UiButton>() : Gift->Find_Button(7502, row);
        ASSERT_NE(b, nullptr);
        bool bSound = false;
        ASSERT_TRUE(Gift->On_ButtonClick(b, fid, bSound));
    }
    // The first arguments of the requests of that type the server received, in order.
    std::vector<int32_t> Received(uint16_t type) {
        std::vector<int32_t> out;
        for (auto& r : Local.tcp.received())
            if (r.message.type == type) out.push_back(r.message.da1);
        return out;
    }
    // The world holds these lists from now on; the client asks for both again
    // as an interface load does and waits until they arrived.
    void Lists(const plat::Json& letters, const plat::Json& gifts, int32_t iLastGift, int32_t iLastLetter) {
        World.social().setLists(letters, gifts);
        Mail->ReLoad();
        auto* page = static_cast<zrFormMailLetter*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_MAIL_LETTER));
        ASSERT_TRUE(Run([&] {
            return Row_Of(iLastGift) < Gift->Get_GiftList().size() &&
                   std::any_of(page->Get_LetterList().begin(), page->Get_LetterList().end(),
                               [&](const zrLetterObject& r) { return r.Get_ID() == iLastLetter; });
        }));
    }
    std::vector<uint16_t> Sent;
    zrMailManager* Mail = nullptr;
    zrFormMailGift* Gift = nullptr;
};

TEST_F(NetMail, TheListsArriveAfterTheLoadAndACashClaimShiftsTheRows) {
    // 451, 453 with the saved order, 14: in this order.
    std::vector<uint16_t> order;
    for (auto& r : Local.tcp.received())
        if (r.message.type == 451 || r.message.type == 453 || r.message.type == 14)
            order.push_back(r.message.type);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(std::vector<uint16_t>(order.begin(), order.begin() + 3), (std::vector<uint16_t>{451, 453, 14}));
    EXPECT_EQ(World.social().lastGiftSort(), 0);
    // Three unread letters and eight gifts on the top bar.
    ASSERT_TRUE(Run([&] { return D->Shown("PN_00307"); }));
    EXPECT_EQ(Text("LA_00307"), "11");

    ASSERT_NO_FATAL_FAILURE(Open_Gifts());
    EXPECT_EQ(Text("LA_07102"), "8");
    ASSERT_EQ(Gift->Get_GiftList()[0].Get_ID(), SocialPart::kCashGift);  // newest first
    const int32_t second = Gift->Get_GiftList()[1].Get_ID();
    const int64_t cash = OM->Get_CharManager()->Get_Cash();
    Listener->got.clear();
    ASSERT_NO_FATAL_FAILURE(Press("BU_07502"));
    ASSERT_TRUE(Run([&] { return Listener->Count(C::ZRA_RF_MAIL_COUNT) > 0; }));
    EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), cash + 500000);
    EXPECT_EQ(Listener->Count(C::ZRA_RF_CASH_EFFECT), 1);
    EXPECT_EQ(Listener->Count(C::ZRA_RF_CASH_POINT), 1);
    EXPECT_EQ(Gift->Get_GiftList()[0].Get_ID(), second);
    EXPECT_EQ(Mail->Get_GiftArray()->size(), 7u);
    EXPECT_EQ(Text("LA_00307"), "10");
    EXPECT_EQ(Text("LA_07102"), "7");
    // Closing the page asks the inventory once and raises 74 once.
    Sent.clear();
    ASSERT_NO_FATAL_FAILURE(Press("BU_07100"));
    ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_MAIL_GIFT) && Open(C::ZR_FORM_MAIN_MAP); }));
    EXPECT_EQ(Sends(C::ZRC_CHAR_ITEM), 1);
    EXPECT_EQ(Listener->Count(C::ZRA_RF_TRAIN_CLEAR), 1);
}

TEST_F(NetMail, AFullStockAsksAndAGiftedHorseIsNamed) {
    // The emoji list the start road would have patched in, for the name check.
    OM->Get_FileManager()->Write_File(zrcontent::Make_Table(zrcontent::Emoji_Rows()), 0, "zrEmoji.bytes");
    OM->Get_EmojiManager()->Load_Emoji();
    ASSERT_NO_FATAL_FAILURE(Open_Gifts());
    ASSERT_EQ(OM->Get_ChItemManager()->Get_Item(SocialPart::kOwnedItem)->iCnt, 150);
    ASSERT_NO_FATAL_FAILURE(Press_Row(SocialPart::kItemGift, 7502));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MESSAGE1); }));
    EXPECT_EQ(Sends(C::ZRC_MAIL_GIFT_RECV), 0);
    ASSERT_NO_FATAL_FAILURE(Press("BU_20101"));
    ASSERT_TRUE(Run([&] { return Row_Of(SocialPart::kItemGift) == Gift->Get_GiftList().size(); }));
    EXPECT_EQ(Sends(C::ZRC_MAIL_GIFT_RECV), 1);

    const size_t horses = OM->Get_RHorseManager()->Get_HorseList(0).size();
    ASSERT_NO_FATAL_FAILURE(Press_Row(SocialPart::kHorseGift, 7502));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_HORSE_NAME); }));
    EXPECT_EQ(Sends(C::ZRC_MAIL_GIFT_HORSE_RECV), 0);
    // A taken name is refused and the form stays; another goes through.
    ASSERT_TRUE(D->Type("ED_03901", SocialPart::kTakenName, false));
    ASSERT_NO_FATAL_FAILURE(Press("BU_03901"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MESSAGE2); }));
    EXPECT_EQ(Sends(C::ZRC_MAIL_GIFT_HORSE_RECV), 1);
    EXPECT_TRUE(Open(C::ZR_FORM_HORSE_NAME));
    ASSERT_NO_FATAL_FAILURE(Press("BU_20300"));
    ASSERT_TRUE(D->Type("ED_03901", "Mail Star", false));
    ASSERT_NO_FATAL_FAILURE(Press("BU_03901"));
    ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_HORSE_NAME); }));
    EXPECT_EQ(World.social().horseNames(), std::vector<std::string>{"Mail Star"});
    ASSERT_TRUE(Run([&] { return OM->Get_RHorseManager()->Get_HorseList(0).size() == horses + 1; }));
    EXPECT_EQ(Row_Of(SocialPart::kHorseGift), Gift->Get_GiftList().size());
}

TEST_F(NetMail, AResultMailOpensItsRaceAndTheSortOrderIsKept) {
    ASSERT_NO_FATAL_FAILURE(Open_Gifts());
    Sent.clear();
    ASSERT_NO_FATAL_FAILURE(Press_Row(SocialPart::kRaceGift, 7501));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MATCH_RESULT); }));
    EXPECT_EQ(Sends(C::ZRC_MATCH_RESULT_MAIL), 1);
    // Closing after only a result view asks nothing.
    Sent.clear();
    OM->Get_GUIManager()->Display(C::ZR_FORM_MAIL_GIFT, false);
    H->advance(300);
    EXPECT_EQ(Sends(C::ZRC_CHAR_ITEM), 0);

    OM->Get_GUIManager()->Display(C::ZR_FORM_MAIL_GIFT, true);
    H->advance(300);
    Sent.clear();
    ASSERT_TRUE(D->Select("PL_07599", 1));
    EXPECT_EQ(Sends(C::ZRC_MAIL_GIFT_LIST), 1);
    EXPECT_EQ(zrFormSteps::Profile()->Get_GiftSort(), 1);
    ASSERT_TRUE(H->settle([&] { return World.social().lastGiftSort() == 1; }, 10));
    // Oldest first now: the tutorial item's gift leads.
    ASSERT_TRUE(Run([&] { return Gift->Get_GiftList()[0].Get_ID() == 5; }));
}

// Rows are paired with records by id: a record without an id and a repeated id
// are refused, so a claim or deletion above shifts no row onto another record,
// and a gift without its kind is not claimed.
TEST_F(NetMail, ARowTappedAfterAShiftAsksForTheRecordItShows) {
    using Json = plat::Json;
    auto gift = [](Json id, Json p1, const char* title, int ago) {
        Json g = {{"title", title}, {"message", "m"},     {"expiry_date", "-"}, {"p2", 100},
                  {"p3", 0},        {"created_at", -ago}, {"json", ""}};
        if (!id.is_null()) g["id"] = id;
        if (!p1.is_null()) g["p1"] = p1;
        return g;
    };
    auto letter = [](Json id, const char* title, int ago) {
        Json l = {{"type", 3},  {"title", title}, {"message", "m"}, {"created_at", -ago}, {"enable", 1},
                  {"json", ""}, {"p1", 0},        {"p2", 0},        {"src_id", 0}};
        if (!id.is_null()) l["id"] = id;
        return l;
    };
    // Newest first: the rows come in this order.
    const Json gifts =
        Json::array({gift(11, 103, "A", 10), gift(nullptr, 103, "no id", 20), gift(12, 103, "B", 30),
                     gift(12, 103, "B again", 40), gift(13, nullptr, "no kind", 50), gift(14, 103, "D", 60)});
    const Json letters =
        Json::array({letter(21, "L21", 10), letter(nullptr, "no id", 20), letter(22, "L22", 30),
                     letter(22, "L22 again", 40), letter(23, "L23", 50)});
    ASSERT_NO_FATAL_FAILURE(Lists(letters, gifts, 14, 23));
    std::vector<int32_t> ids;
    for (auto& r : Gift->Get_GiftList())
        if (r.Get_ID() != 0) ids.push_back(r.Get_ID());
    EXPECT_EQ(ids, (std::vector<int32_t>{11, 12, 13, 14}));

    // A claim above, then a tap on the last row and one on the row without a kind.
    ASSERT_NO_FATAL_FAILURE(Press_Row(11, 7502));
    ASSERT_TRUE(Run([&] { return Row_Of(11) == Gift->Get_GiftList().size(); }));
    ASSERT_NO_FATAL_FAILURE(Press_Row(14, 7502));
    ASSERT_TRUE(Run([&] { return Row_Of(14) == Gift->Get_GiftList().size(); }));
    ASSERT_NO_FATAL_FAILURE(Press_Row(13, 7502));  // no kind: refused here
    // A gift list asked after the tap: whatever the tap sent arrives before it.
    const int lists = World.social().giftLists();
    Mail->Check_Gift();
    ASSERT_TRUE(Run([&] { return World.social().giftLists() > lists; }));
    EXPECT_EQ(Received(C::ZRC_MAIL_GIFT_RECV), (std::vector<int32_t>{11, 14}));
    EXPECT_EQ(Sends(C::ZRC_MAIL_GIFT_HORSE_RECV), 0);
    EXPECT_FALSE(Open(C::ZR_FORM_HORSE_NAME));

    // A deletion above, then a tap on the last letter row: the popup shows that letter.
    auto* page = static_cast<zrFormMailLetter*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_MAIL_LETTER));
    auto row_of = [&](int32_t id) -> plat::Node* {
        for (auto& r : page->Get_LetterList())
            if (r.Get_ID() == id) return r.Get_Object();
        return nullptr;
    };
    bool bSound = false;
    ASSERT_NE(row_of(21), nullptr);
    ASSERT_TRUE(page->On_ButtonClick(page->Find_Button(7203, row_of(21)), 7203, bSound));
    plat::Node* last = row_of(23);
    ASSERT_NE(last, nullptr);
    const std::string shown = page->Find_Label(7201, last)->getText();
    ASSERT_TRUE(page->On_ButtonClick(last->getComponent<plat::UiButton>(), 7201, bSound));
    ASSERT_TRUE(Run([&] { return Received(C::ZRC_MAIL_NOTE_ENABLE).size() == 1; }));
    EXPECT_EQ(Received(C::ZRC_MAIL_NOTE_DEL), (std::vector<int32_t>{21}));
    EXPECT_EQ(Received(C::ZRC_MAIL_NOTE_ENABLE), (std::vector<int32_t>{23}));
    EXPECT_EQ(shown, "L23");
    EXPECT_EQ(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_MAIL_MSG)->Find_Label(20701)->getText(), shown);
}

}  // namespace
