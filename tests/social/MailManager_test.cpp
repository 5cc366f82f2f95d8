// The mail manager: the requests of an interface load, both lists as they arrive
// in each mode, gift lookup and deletion, the letter popup and the top-bar badge,
// and the age text every mail row shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrProfile.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "social/zrMailManager.h"
#include "stable/zrStallText.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// A fixed device time, from which the tests count the ages they expect.
constexpr int64_t kNow = 1'800'000'000;

// Tests the manager through its arrays and its announcements. Replies replace the gift or letter
// array, and refresh codes tell the forms about it depending on mode and count. A null array means
// that no list is held, which the tests keep apart from a list that is empty.
class MailManagerTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
        Mail = OM->Get_MailManager();
        Set_Clock(kNow);
        Take();
    }
    // Sends and mail codes so far.
    V Record() {
        // Keeps the sends and codes 7, 8 and 9 and drops other refreshes. rfind with position 0
        // tests for a prefix, and the slash in it keeps "rf 74/0" from counting as code 7.
        V out;
        for (auto& e : Take())
            if (e.rfind("send ", 0) == 0 || e.rfind("rf 7/", 0) == 0 || e.rfind("rf 8/", 0) == 0 ||
                e.rfind("rf 9/", 0) == 0)
                out.push_back(e);
        return out;
    }
    // A missing array gives size_t(-1), so it cannot be mistaken for an empty one, which gives 0.
    size_t Gifts() { return Mail->Get_GiftArray() ? Mail->Get_GiftArray()->size() : size_t(-1); }
    zrMailManager* Mail = nullptr;
};

TEST_F(MailManagerTest, AnInterfaceLoadAsksForBothListsInOrderAndARaceOnlyClears) {
    // The saved order has to come back as the argument of the gift list request, 453/2.
    OM->Get_Profile()->Set_GiftSort(2);
    // A list is stored first, so the null array after ReLoad shows that it was cleared.
    ASSERT_TRUE(Recv(C::ZRS_MAIL_GIFT_LIST, 0, R"({"message":[{"id":1}]})"));
    Take();
    Mail->ReLoad();
    EXPECT_EQ(Record(), (V{"send 451/0/0", "send 453/2/0", "send 14/0/0"}));
    EXPECT_EQ(Mail->Get_GiftArray(), nullptr);
    ASSERT_TRUE(Recv(C::ZRS_MAIL_GIFT_LIST, 0, R"({"message":[{"id":1}]})"));
    // In mode 3 a reload clears the gifts and announces it with code 8 but sends nothing.
    // Check_Gift, called directly, still asks in this mode.
    OM->Set_Mode(3);
    Mail->ReLoad();
    EXPECT_EQ(Record(), (V{"rf 8/0"}));
    EXPECT_EQ(Mail->Get_GiftArray(), nullptr);
    Mail->Check_Gift();
    EXPECT_EQ(Record(), (V{"send 453/2/0"}));
}

TEST_F(MailManagerTest, ListsReplaceTheirArrayAndAnnounceByModeAndCount) {
    const std::string two = R"({"message":[{"id":1},{"id":2}]})";
    // The cases run in order on one manager, so the counts carry over: the third expects the two
    // gifts and two letters stored by the first two. Reordering the rows would break the
    // expectations.
    const struct {
        uint16_t type;
        int32_t mode;
        const char* text;  // null: no payload
        V want;
        size_t gifts, letters;  // -1: null
    } cases[] = {
        {C::ZRS_MAIL_GIFT_LIST, 2, two.c_str(), {"rf 8/0"}, 2, size_t(-1)},
        {C::ZRS_MAIL_NOTE_LIST, 2, two.c_str(), {"rf 7/0"}, 2, 2},
        {C::ZRS_MAIL_GIFT_LIST, 2, nullptr, {}, 2, 2},                            // no payload: kept
        {C::ZRS_MAIL_GIFT_LIST, 2, R"({"message":[)", {}, 2, 2},                  // does not parse: kept
        {C::ZRS_MAIL_GIFT_LIST, 3, R"({"message":[{"id":5}]})", {}, 1, 2},        // stored silently
        {C::ZRS_MAIL_GIFT_LIST, 3, R"({"message":[]})", {"rf 9/0"}, 0, 2},        // empty: 9 in any mode
        {C::ZRS_MAIL_NOTE_LIST, 2, R"({"other":1})", {"rf 9/0"}, 0, size_t(-1)},  // no array: null
    };
    for (auto& c : cases) {
        OM->Set_Mode(c.mode);
        std::string text = c.text ? c.text : "";
        // The receive reports the type as handled even when the payload is missing or broken; the
        // kept counts are what show that nothing was stored.
        EXPECT_TRUE(Recv(c.type, 0, c.text ? &text : nullptr)) << c.type;
        EXPECT_EQ(Record(), c.want) << c.type << " " << (c.text ? c.text : "(none)");
        EXPECT_EQ(Gifts(), c.gifts) << (c.text ? c.text : "(none)");
        auto* l = Mail->Get_LetterArray();
        EXPECT_EQ(l ? l->size() : size_t(-1), c.letters) << (c.text ? c.text : "(none)");
    }
}

TEST_F(MailManagerTest, GiftsAreFoundAndDeletedByIdAndARepeatedIdIsRefused) {
    EXPECT_FALSE(Mail->Del_Gift(3));  // no list: silent
    ASSERT_TRUE(Recv(C::ZRS_MAIL_GIFT_LIST, 0, R"({"message":[]})"));
    EXPECT_FALSE(Mail->Del_Gift(3));  // empty: silent
    // Checked before a deletion in a filled list fails, because that failure further down logs
    // this same line.
    EXPECT_FALSE(Logged_Error("Del_Gift index = -1"));
    // A second record with id 3 and one without an id cannot be told apart from
    // their rows: both are refused, the first 3 kept.
    ASSERT_TRUE(Recv(C::ZRS_MAIL_GIFT_LIST, 0,
                     R"({"message":[{"id":3,"title":"a"},{"id":4},{"id":3,"title":"b"},{"title":"c"}]})"));
    EXPECT_TRUE(Logged_Error("_Recv_GiftList repeated id = 3"));
    EXPECT_TRUE(Logged_Error("_Recv_GiftList record without id"));
    // Of the four records, the first 3 and the 4 remain. The title "a" below proves that the later
    // 3 did not overwrite the earlier one.
    EXPECT_EQ(Gifts(), 2u);
    ASSERT_NE(Mail->Gel_Gift(3), nullptr);
    EXPECT_EQ(Mail->Gel_Gift(3)->value("title", ""), "a");
    EXPECT_EQ(Mail->Gel_Gift(9), nullptr);
    EXPECT_TRUE(Mail->Del_Gift(3));
    EXPECT_EQ(Mail->Gel_Gift(3), nullptr);
    EXPECT_EQ(Gifts(), 1u);
    // Unlike the missing and empty lists above, a filled list without the id logs the failure, and
    // its remaining gift stays.
    EXPECT_FALSE(Mail->Del_Gift(9));
    EXPECT_TRUE(Logged_Error("Del_Gift index = -1"));
    EXPECT_EQ(Gifts(), 1u);
}

TEST_F(MailManagerTest, TheAgeTextCountsWholeUnitsOnTheDeviceClock) {
    // Values sit on both sides of each unit's limit. Units are cut, not rounded: 3599 seconds is
    // 59 whole minutes and 86399 is 23 whole hours.
    const struct {
        int64_t ago;
        std::string want;
    } cases[] = {
        {59, "Just now"},        {60, "1 minutes ago"}, {3599, "59 minutes ago"}, {3600, "1 hours ago"},
        {86399, "23 hours ago"}, {86400, "1 days ago"}, {-500, "Just now"},  // a stamp ahead of the clock
    };
    for (auto& c : cases) EXPECT_EQ(zrStallText::Age_Text(kNow - c.ago), c.want) << c.ago;
}

TEST_F(MailManagerTest, TheLetterPopupShowsTitleAgeAndBodyWithLineBreaks) {
    // A null record must open nothing, which can be told only after the time a form needs to open.
    Mail->Show_Message(nullptr);
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_MAIL_MSG));
    // The message holds a backslash and an n as two characters, and the popup has to turn them
    // into a real line break. The stamp is 7200 seconds back, which gives "2 hours ago".
    const plat::Json j = {{"title", "Hello"}, {"message", "one\\ntwo"}, {"created_at", kNow - 7200}};
    Mail->Show_Message(&j);
    H().advance(300);
    auto* f = GUI->Get_Form(C::ZR_FORM_MAIL_MSG);
    EXPECT_TRUE(Open(C::ZR_FORM_MAIL_MSG));
    EXPECT_EQ(f->Find_Label(20701)->getText(), "Hello");
    EXPECT_EQ(f->Find_Label(20702)->getText(), "2 hours ago");
    EXPECT_EQ(f->Find_Label(20703)->getText(), "one\ntwo");
}

TEST_F(MailManagerTest, TheTopBarBadgeIsHiddenAtZero) {
    auto* top = GUI->Get_Form(C::ZR_FORM_MAIN_TOP);
    auto* badge = top->Find_Sprite(307);
    // Shown with 5 first, so that the zero afterwards has a visible badge to hide.
    Mail->Set_BadgeNumber(5);
    EXPECT_TRUE(badge->node()->activeSelf());
    EXPECT_EQ(top->Find_Label(307)->getText(), "5");
    Mail->Set_BadgeNumber(0);
    EXPECT_FALSE(badge->node()->activeSelf());
}

}  // namespace
