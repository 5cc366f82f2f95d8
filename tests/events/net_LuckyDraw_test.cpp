// The lucky draws against the local game server's lucky world over loopback:
// the menu with the world's texts and prices, a single horse draw revealed and
// closed, a ten-draw of point items turned to the end, and a cash draw the
// player cannot pay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "events/zrFormLuckyDraw.h"
#include "events/zrFormLuckyResult.h"
#include "events/zrLuckyReveal.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "stable/zrCharManager.h"
#include "tests/stable/StableNetFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

// Plays the lucky draws as a logged-in player against the local server's lucky world. Open_Draws
// logs in and goes through the market menu to the draw menu, where every test starts. From there a
// draw runs from its button to the confirm form, then to one request to the server, the reveal
// form and, for ten draws, the result form. Requests are checked in the server's log of received
// messages, and the rest in the forms' labels and states.
class LuckyNetTest : public zr::test::StableNetFixture {
protected:
    std::string World_Text() override { return zrtools::StableWorld::luckyWorld(); }
    zrIFormBase* Form(int32_t id) { return OM->Get_GUIManager()->Get_Form(id); }
    zrMessageManager& Msg() { return *OM->Get_MessageManager(); }
    size_t Count(uint16_t type) { return Local.tcp.countOfType(type); }
    // Copies the messages out, so the result stays valid while the log goes on growing.
    std::vector<zrtools::Message> Of(uint16_t type) {
        std::vector<zrtools::Message> out;
        for (auto& r : Local.tcp.received())
            if (r.message.type == type) out.push_back(r.message);
        return out;
    }
    // Waits for a message that is not a wait box, reads its text before confirming it, and returns
    // it. If none comes the result is empty, so the caller's comparison fails instead of the test
    // hanging.
    std::string Box() {
        if (!Run([&] { return Msg().Is_Message() && !Msg().Is_Wait(); }, 15)) return "";
        std::string t = Msg().Get_Text();
        Msg().Click_OK();
        return t;
    }
    // A failed ASSERT leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void Open_Draws() {
        ASSERT_NO_FATAL_FAILURE(Login());
        ASSERT_NO_FATAL_FAILURE(Press("BU_00202"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MARKET_MENU); }));
        ASSERT_NO_FATAL_FAILURE(Press("BU_03002"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_LUCKY_DRAW); }));
    }
    // The cast is unchecked, so pass only the id of a form that derives from zrLuckyReveal.
    zrLuckyReveal* Reveal(int32_t id) { return static_cast<zrLuckyReveal*>(Form(id)); }
};

TEST_F(LuckyNetTest, ASingleHorseDrawIsConfirmedRevealedAndClosedWithTheGiftListAsked) {
    ASSERT_NO_FATAL_FAILURE(Open_Draws());
    zrIFormBase* menu = Form(C::ZR_FORM_LUCKY_DRAW);
    EXPECT_EQ(menu->Find_Label(3601)->getText(), "Lucky horses");
    EXPECT_EQ(menu->Find_Label(3602)->getText(), "A horse of any coat.\nMares come rarer.");
    EXPECT_EQ(menu->Find_Label(3603)->getText(), "150");
    EXPECT_EQ(menu->Find_Label(3615)->getText(), "Ten draws: one rare item for sure");

    ASSERT_NO_FATAL_FAILURE(Press("BU_03603"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CONFIRM); }));
    // The draw has to be confirmed first: the request is looked for only after the confirm form's
    // button is pressed.
    EXPECT_EQ(Form(C::ZR_FORM_CONFIRM)->Find_Label(3503)->getText(), zrFormSteps::Message(1001));
    ASSERT_NO_FATAL_FAILURE(Press("BU_03500"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_LUCKY_HORSE); }));
    auto sent = Of(C::ZRC_LUCKY_DRAW_HORSE1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].data, 1) << "paid points only";
    // The price label reads 150, so 750 left matches a balance of 900 before the draw.
    EXPECT_EQ(OM->Get_CharManager()->Get_Point(), 750);

    zrLuckyReveal* r = Reveal(C::ZR_FORM_LUCKY_HORSE);
    ASSERT_NO_FATAL_FAILURE(Press("BU_03801"));  // shown once the box has dropped
    ASSERT_NO_FATAL_FAILURE(Press("BU_03802"));  // shown once the card has turned
    EXPECT_EQ(r->Get_State(), 6);
    // Counted before the form closes, because earlier requests for the gift list may already be in
    // the log. Only a higher count proves a new one.
    const size_t gifts = Count(C::ZRC_MAIL_GIFT_LIST);
    ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_LUCKY_HORSE); }));
    EXPECT_TRUE(Run([&] { return Count(C::ZRC_MAIL_GIFT_LIST) > gifts; }));
    EXPECT_TRUE(Open(C::ZR_FORM_LUCKY_DRAW)) << "the menu stays beneath";
}

TEST_F(LuckyNetTest, APointItemTenDrawTurnsTenCardsPausingOnTheThirdsMessage) {
    ASSERT_NO_FATAL_FAILURE(Open_Draws());
    // A swipe centres the point-item page.
    plat::Node* root = Form(C::ZR_FORM_LUCKY_DRAW)->Get_FormNode();
    auto* carousel =
        zrIFormBase::Find_Object(root, "TR_03600/UI_03600")->getComponent<plat::UiCenterOnChild>();
    // The page has to be centred first, as the menu's mode follows the centred page, and 1 is the
    // point items.
    carousel->centerOn(zrIFormBase::Find_Object(root, "TR_03600/UI_03600/WI_03611"));
    EXPECT_EQ(static_cast<zrFormLuckyDraw*>(Form(C::ZR_FORM_LUCKY_DRAW))->Get_Mode(), 1);
    ASSERT_NO_FATAL_FAILURE(Press("BU_03612"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CONFIRM); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_03500"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_LUCKY_PITEM); }));
    // Checked once the reveal form is open, when the confirmed draw has already been sent and
    // answered.
    EXPECT_EQ(Count(C::ZRC_LUCKY_DRAW_PITEM10), 1u);
    ASSERT_NO_FATAL_FAILURE(Press("BU_03701"));
    auto* res = static_cast<zrFormLuckyResult*>(Form(C::ZR_FORM_LUCKY_RESULT));
    // The cards turn by themselves until the third one's message stops them, so the test waits for
    // the stop flag and not just for the form.
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_LUCKY_RESULT) && res->Get_Stop(); }));
    EXPECT_EQ(res->Get_State(), 3);
    // Resumes the turning. State 10 then means that all ten cards are done, and only then is the
    // closing button pressed.
    ASSERT_NO_FATAL_FAILURE(Press("BU_15202"));
    ASSERT_TRUE(Run([&] { return res->Get_State() == 10; }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_15201"));
    ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_LUCKY_PITEM) && !Open(C::ZR_FORM_LUCKY_RESULT); }));
}

TEST_F(LuckyNetTest, ACashDrawWithTooLittleCashShowsTheMessageAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(Open_Draws());
    auto* menu = Form(C::ZR_FORM_LUCKY_DRAW);
    bool sound = false;
    // Called on the form directly, so the cash page need not be centred first.
    menu->On_ButtonClick(nullptr, 3622, sound);  // ten cash draws: 27,000 against 3,500
    // The confirm form opens even though the cash is short: the amount is checked only after the
    // player agrees.
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CONFIRM); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_03500"));
    EXPECT_EQ(Box(), zrFormSteps::Message(166));
    // Counted after the message has appeared, when the draw has already been turned down.
    EXPECT_EQ(Count(C::ZRC_LUCKY_DRAW_CITEM10), 0u);
}

}  // namespace
