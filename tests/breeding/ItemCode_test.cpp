// The gift-code form: the local length rule, the code sent as typed, and the
// outcomes of the server's reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "breeding/zrFormItemCode.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrTCPHead.h"
#include "platform/ui/UiInput.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// Each test starts with the form already open and the event log emptied, so the lists that Take()
// returns hold only what the test itself caused. The messages are loaded first because the tests
// compare box texts with entries of the message table.
class ItemCodeTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
        Code = static_cast<zrFormItemCode*>(GUI->Get_Form(C::ZR_FORM_ITEM_CODE));
        Show(C::ZR_FORM_ITEM_CODE, true);
        GUI->Clear_CloseList();
        Take();
    }
    plat::UiInput* Edit() { return Code->Find_Edit(7801); }
    // The edit and the send button share the number 7801, so setting the value and pressing that
    // id is the whole user action.
    bool Redeem(const std::string& text) {
        Edit()->setValue(text);
        return Press(Code, nullptr, 7801);
    }
    zrFormItemCode* Code = nullptr;
};

TEST_F(ItemCodeTest, ShortCodesAreRefusedHereAndLongerOnesGoAsTyped) {
    // Seven UTF-16 units is the shortest code sent. "AB", the emoji and "CD" make 2 + 2 + 2 = 6
    // units and are refused, though they are 8 bytes in UTF-8; one more letter makes 7. " AB CD "
    // also reaches 7 only with its spaces, which shows that nothing is trimmed.
    const struct {
        const char* text;
        int32_t advisor;  // 0: sent
    } cases[] = {
        {"", 359},
        {"ABCDEF", 318},
        {"AB\xF0\x9F\x8E\x81"
         "CD",
         318},  // a character outside the BMP counts two units
        {"ABCDEFG", 0},
        {" AB CD ", 0},
        {"AB\xF0\x9F\x8E\x81"
         "CDE",
         0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Redeem(c.text)) << c.text;
        if (c.advisor != 0) {
            EXPECT_TRUE(Msg().Is_Message2()) << c.text;
            EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(c.advisor)) << c.text;
            EXPECT_TRUE(Take().empty()) << c.text;
            Msg().Answer_Message2(20300);
        } else {
            // The send entry carries no text, so the code itself is compared separately through
            // Last_Text().
            EXPECT_EQ(Take(), V{"send 609/0/0"}) << c.text;
            EXPECT_EQ(Last_Text(), c.text);
            EXPECT_TRUE(Msg().Is_Wait());
            // A reply of -1 ends the wait without opening a box, which leaves the form ready for
            // the next case.
            ASSERT_TRUE(Recv(C::ZRS_ITEM_CODE, -1, nullptr));
        }
        H().advance(300);
    }
}

TEST_F(ItemCodeTest, RepliesCloseTheWaitAndReportTheOutcome) {
    // Only code 0 empties the edit. After -1 or a refusal the typed code stays for another try,
    // and a refusal's code is also the number of its message.
    const struct {
        int32_t code;
        bool bBox;
        int32_t message;
        const char* left;
    } cases[] = {{-1, false, 0, "GIFT-CODE-1"}, {0, true, 360, ""}, {1701, true, 1701, "GIFT-CODE-1"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Redeem("GIFT-CODE-1"));
        ASSERT_TRUE(Msg().Is_Wait());
        ASSERT_TRUE(Recv(C::ZRS_ITEM_CODE, c.code, nullptr));
        EXPECT_FALSE(Msg().Is_Wait()) << c.code;
        EXPECT_EQ(Msg().Is_Message1(), c.bBox) << c.code;
        if (c.bBox) {
            EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(c.message)) << c.code;
            Msg().Answer_Message1(20100);
        }
        EXPECT_EQ(Edit()->getValue(), c.left) << c.code;
        H().advance(300);
    }
}

TEST_F(ItemCodeTest, CloseAndTheBackKeyReturnToTheHub) {
    for (bool bEscape : {false, true}) {
        bool bSound = false;
        ASSERT_TRUE(bEscape ? Code->On_Escape() : Code->On_ButtonClick(nullptr, 7800, bSound));
        H().advance(300);
        // Only the click takes bSound, so it stays false for the back key; both ways still log
        // exactly one "sound 1".
        EXPECT_EQ(bSound, !bEscape);
        EXPECT_FALSE(Code->Get_Active());
        EXPECT_TRUE(Open(C::ZR_FORM_PERSONAL_MENU));
        EXPECT_EQ(Take(), V{"sound 1"});
        Show(C::ZR_FORM_PERSONAL_MENU, false);
        Show(C::ZR_FORM_ITEM_CODE, true);
        Take();
    }
    // A hidden form must not consume the back key.
    Show(C::ZR_FORM_ITEM_CODE, false);
    EXPECT_FALSE(Code->On_Escape());
}

TEST_F(ItemCodeTest, TheInputLimitKeepsACodeWithinOneMessage) {
    Edit()->setValue(std::string(500, 'x'));
    EXPECT_EQ(Edit()->getValue().size(), size_t(Edit()->charLimit));
    // With a limit of 6 or less no code could pass the length rule.
    EXPECT_GT(Edit()->charLimit, 6);
    // One UTF-16 unit needs at most three bytes in UTF-8, so the longest code still has a byte
    // length that fits 16 bits.
    EXPECT_LE(Edit()->charLimit * 3, 0xFFFF);
}

}  // namespace
