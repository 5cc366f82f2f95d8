// The mailbox frame: the page it opens over comes back when it closes, the page
// shown last opens next, the badges follow the lists, and the gift-box popup's
// timing and claims on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "events/zrTutorialManager.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "social/zrFormFriendGift.h"
#include "social/zrFormMailTab.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

class MailTabTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
        Tab = static_cast<zrFormMailTab*>(GUI->Get_Form(C::ZR_FORM_MAIL_TAB));
        Box = static_cast<zrFormFriendGift*>(GUI->Get_Form(C::ZR_FORM_FRIEND_GIFT));
        ASSERT_NE(Tab, nullptr);
        ASSERT_NE(Box, nullptr);
    }
    // Sends, the gift-box codes and sounds so far.
    V Record() {
        V out;
        for (auto& e : Take())
            if (e.rfind("send ", 0) == 0 || e.rfind("rf 48/", 0) == 0 || e.rfind("sound ", 0) == 0)
                out.push_back(e);
        return out;
    }
    bool Badge(zrIFormBase* f, int32_t id) { return f->Find_Sprite(id)->node()->activeSelf(); }
    std::string Number(zrIFormBase* f, int32_t id) { return f->Find_Label(id)->getText(); }
    bool Press_Tab(int32_t id) {
        bool bSound = false;
        bool ok = Tab->On_ButtonClick(nullptr, id, bSound);
        H().advance(300);
        return ok;
    }
    zrFormMailTab* Tab = nullptr;
    zrFormFriendGift* Box = nullptr;
};

TEST_F(MailTabTest, BadgesCountUnreadLettersAndGifts) {
    auto* top = GUI->Get_Form(C::ZR_FORM_MAIN_TOP);
    const struct {
        const char* letters;
        const char* gifts;
        bool shown;
        const char* tab1;
        const char* tab2;
        const char* all;
    } cases[] = {
        {R"([{"id":1,"enable":1},{"id":2,"enable":1},{"id":3,"enable":0},{"id":4,"enable":1},{"id":5,"enable":2}])",
         R"([{"id":1},{"id":2}])", true, "3", "2", "5"},
        {R"([{"id":1,"enable":2},{"id":2,"enable":0}])", "[]", false, "", "", ""},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(Recv(C::ZRS_MAIL_NOTE_LIST, 0, std::string(R"({"message":)") + c.letters + "}"));
        ASSERT_TRUE(Recv(C::ZRS_MAIL_GIFT_LIST, 0, std::string(R"({"message":)") + c.gifts + "}"));
        EXPECT_EQ(Badge(Tab, 7101), c.shown);
        EXPECT_EQ(Badge(Tab, 7102), c.shown);
        EXPECT_EQ(Badge(top, 307), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(Number(Tab, 7101), c.tab1);
        EXPECT_EQ(Number(Tab, 7102), c.tab2);
        EXPECT_EQ(Number(top, 307), c.all);
    }
}

TEST_F(MailTabTest, TheMailboxReplacesThePageAndBringsItBack) {
    Show(C::ZR_FORM_MAIN_MAP, true);
    Show(C::ZR_FORM_MAIL_TAB, true);
    EXPECT_FALSE(Open(C::ZR_FORM_MAIN_MAP));
    EXPECT_TRUE(Open(C::ZR_FORM_MAIL_LETTER));  // the letters after an interface load
    EXPECT_EQ(Tab->Get_FormPrev(), GUI->Get_Form(C::ZR_FORM_MAIN_MAP));
    ASSERT_TRUE(Press_Tab(7102));
    EXPECT_TRUE(Open(C::ZR_FORM_MAIL_GIFT));
    EXPECT_FALSE(Open(C::ZR_FORM_MAIL_LETTER));
    Take();
    ASSERT_TRUE(Press_Tab(7100));
    EXPECT_EQ(Record(), (V{"sound 1", "send 8005/0/1600"}));  // the main map reports its return
    EXPECT_FALSE(Open(C::ZR_FORM_MAIL_TAB));
    EXPECT_FALSE(Open(C::ZR_FORM_MAIL_GIFT));
    EXPECT_TRUE(Open(C::ZR_FORM_MAIN_MAP));
    // The main map is on the close list now: leaving it for another page closes it.
    GUI->Clear_CloseList();
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_MAIN_MAP));
    // The gift page was shown last: the next opening shows it.
    Show(C::ZR_FORM_MAIL_TAB, true);
    EXPECT_TRUE(Open(C::ZR_FORM_MAIL_GIFT));
    EXPECT_EQ(Tab->Get_FormPrev(), nullptr);
}

TEST_F(MailTabTest, TheBackKeyClosesUnlessTheTutorialRuns) {
    Show(C::ZR_FORM_MAIL_TAB, true);
    OM->Get_TutorialManager()->Set_Tutorial(true);
    EXPECT_FALSE(Tab->On_Escape());
    EXPECT_FALSE(Box->On_Escape());
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_MAIL_TAB));
    OM->Get_TutorialManager()->Set_Tutorial(false);
    EXPECT_TRUE(Tab->On_Escape());
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_MAIL_TAB));
}

TEST_F(MailTabTest, TheGiftBoxTakesOnePressFrom2500Ms) {
    const struct {
        int32_t mode;
        const char* value;
        std::string text;
        V press;  // at the press
        V later;  // a second on
    } cases[] = {
        {0, "300", "300 cash", {"send 60/0/0", "rf 48/0"}, {}},
        {1, "15", "15 points", {"send 60/0/0", "rf 48/0"}, {}},
        {2, "1001", "", {}, {"send 453/0/0"}},
    };
    for (auto& c : cases) {
        const std::string v = c.value;
        GUI->On_Action(C::ZRA_RF_GIFT_MODE, c.mode, &v);
        GUI->Display(C::ZR_FORM_FRIEND_GIFT, true);
        Take();
        // Delayed callbacks run on the first fixed step after their time.
        Later(2100);
        EXPECT_FALSE(Box->_Find_Transform("BU_06001")->activeSelf()) << c.mode;
        Later(1);
        EXPECT_TRUE(Box->_Find_Transform("BU_06001")->activeSelf()) << c.mode;
        Later(299);  // 2,400 ms: shown, not yet pressable
        EXPECT_FALSE(Box->Get_Collider());
        EXPECT_TRUE(Press(Box, nullptr, 6001));
        EXPECT_EQ(Record(), V{}) << c.mode;
        Later(100);
        EXPECT_FALSE(Box->Get_Collider());
        Later(1);  // 2,501 ms
        EXPECT_TRUE(Box->Get_Collider());
        if (!c.text.empty()) {
            EXPECT_EQ(Box->Find_Label(6001)->getText(), c.text);
        }
        EXPECT_TRUE(Press(Box, nullptr, 6001));
        EXPECT_TRUE(Press(Box, nullptr, 6001));  // the first press turned the collider off
        EXPECT_EQ(Record(), c.press) << c.mode;
        Later(1000);
        EXPECT_EQ(Record(), V{}) << c.mode;
        Later(1);
        EXPECT_EQ(Record(), c.later) << c.mode;
        // The exit clip has played: the popup is closed.
        H().advance(300);
        EXPECT_FALSE(Open(C::ZR_FORM_FRIEND_GIFT)) << c.mode;
    }
}

TEST_F(MailTabTest, TheGiftBoxReadsItsValueAsADecimal) {
    for (auto [text, want] : {std::pair<const char*, int32_t>{"42", 42}, {"4x", 0}, {"", 0}}) {
        const std::string t = text;
        GUI->On_Action(C::ZRA_RF_GIFT_MODE, 1, &t);
        EXPECT_EQ(Box->Get_Value(), want) << text;
        EXPECT_EQ(Box->Get_Mode(), 1);
    }
    // An item the table lacks leaves the text as it was.
    Box->Set_Field(6001, std::string("before"));
    const std::string none = "77777";
    GUI->On_Action(C::ZRA_RF_GIFT_MODE, 2, &none);
    Show(C::ZR_FORM_FRIEND_GIFT, true);
    EXPECT_EQ(Box->Find_Label(6001)->getText(), "before");
    // The back key closes without a claim.
    Take();
    EXPECT_TRUE(Box->On_Escape());
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_FRIEND_GIFT));
    EXPECT_EQ(Record(), V{"sound 1"});
}

}  // namespace
