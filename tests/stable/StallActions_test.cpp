// The stable actions of the race-horse page on the interface scene: the
// checks before each request in order, the requests, and what a reply changes
// or keeps, with the cases where a reply could lose data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrSetting.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormStallActive.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/HorseFixture.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using zr::test::Horse;
using F = zrFormStallActive;

// Opens the race-horse page on horse 1 of a three-horse list with ample money, then drives it as a
// player would: Press hits a page button, Confirm accepts the cost form, Recv feeds a server reply
// and H().advance moves the virtual clock between steps. Take() hands back the events recorded so
// far (sounds, refreshes, requests) and starts a new list. SetUp ends with it because tests
// compare exact lists, and the events of the opening would otherwise be in them.
class StallActionsTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
        OM->Get_Profile()->Set_Sort(0);
        Page = static_cast<F*>(GUI->Get_Form(C::ZR_FORM_STALL_ACTIVE));
        // The last argument is the sex, and the three horses cover its values: 0 for the male
        // horse 1, 1 for horse 2, and 2 for horse 3, which is already gelded. The gelding test
        // relies on these ids.
        plat::Json a = Horse(1, 30, 50, 1000, 0, 1, 0), b = Horse(2, 40, 50, 1000, 0, 1, 1);
        a["speed"] = 3, a["temper"] = 2;
        ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 3,
                         plat::dumpJson(plat::Json{{"rhorse", {a, b, Horse(3, 50, 50, 1000, 0, 1, 2)}}})));
        Money(1'000'000, 100);
        // The horse is selected before the page opens, since the opening draws the selected horse.
        // The 500 ms after Show let the lock of the opening run out, so a test's first Press is
        // not swallowed.
        RM()->Set_SelID(1);
        Show(C::ZR_FORM_STALL_ACTIVE, true);
        H().advance(500);
        Take();
    }
    zrRHorseManager* RM() { return OM->Get_RHorseManager(); }
    // Needs an id that is in the race list: Get_HorseByID returns null for a horse that has left
    // it, and the result is dereferenced here without a check.
    zrHorseData* Data(int id) { return RM()->Get_HorseByID(id)->Get_HorseData(); }
    // Zeroes the free parts too, so the two arguments are the whole balance and a case can sit
    // exactly on a price, such as 49 against 50 cash.
    void Money(int64_t cash, int32_t point) {
        zrCharData* d = OM->Get_CharManager()->Get_PData();
        d->iCash64 = cash, d->iFreeCash = 0, d->iPoint = point, d->iFreePoint = 0;
    }
    // The 450 ms outlast the 400 ms action lock, so two presses in a row are both accepted. A
    // failed ASSERT leaves this helper but not the calling test, so the id is printed to show
    // which press failed.
    void Press(int32_t id) {
        bool bSound = false;
        ASSERT_TRUE(Page->On_ButtonClick(nullptr, id, bSound)) << id;
        H().advance(450);
    }
    // Works once the cost form is up. Resting opens it straight from the button, while gelding
    // first asks a question that has to be answered.
    void Confirm() {
        bool bSound = false;
        ASSERT_TRUE(Open(C::ZR_FORM_CONFIRM));
        GUI->Get_Form(C::ZR_FORM_CONFIRM)->On_ButtonClick(nullptr, 3500, bSound);
        H().advance(300);
    }
    // Gives an empty string when no two-choice message is up, so comparing with "" checks that the
    // advisor said nothing.
    std::string Advisor() { return Msg().Is_Message2() ? Msg().Get_Text() : ""; }
    std::string Label(int32_t id) { return Page->Find_Label(id)->getText(); }
    F* Page = nullptr;
};

TEST_F(StallActionsTest, BalancesAreCheckedCashFirstAndNothingIsSentShort) {
    // Resting costs 50 cash and no points; gelding costs 200,000 cash and 25 points. The rows sit
    // one below or exactly on these prices. The row short of both expects 166, the cash message,
    // and not 139, the one for points, which proves that cash is looked at first.
    const struct {
        const char* name;
        int32_t button;
        int64_t cash;
        int32_t point;
        int32_t msg;  // 0: sent
        const char* sent;
    } cases[] = {
        {"rest with 49 cash", 8108, 49, 100, 166, ""},
        {"rest with 50 cash and no points", 8108, 50, 0, 0, "send 567/1/0"},
        {"geld with 200,000 cash and 24 points", 8107, 200000, 24, 139, ""},
        {"geld short of both", 8107, 199999, 0, 166, ""},
        {"geld with enough", 8107, 200000, 25, 0, "send 572/1/0"},
    };
    for (auto& c : cases) {
        Money(c.cash, c.point);
        Press(c.button);
        if (c.button == 8107) {
            // The question is message 467 with the three characters at offset 5 replaced by the
            // horse's name, here "H1". The cost form does not open until it is answered with
            // 20301.
            ASSERT_EQ(Advisor(), zrFormSteps::Message(467).replace(5, 3, "H1")) << c.name;
            Msg().Answer_Message2(20301);
            H().advance(300);
        }
        Confirm();
        // The balance is checked on confirming, not on pressing: Confirm() has asserted that the
        // cost form opened, even for the rows that are short of money.
        EXPECT_EQ(Advisor(), c.msg ? zrFormSteps::Message(c.msg) : "") << c.name;
        EXPECT_EQ(Msg().Is_Wait(), c.msg == 0) << c.name;
        V sent;
        // Sounds and refreshes are recorded in the same list, so just the entries that start with
        // "send" are kept. A short balance must leave none; otherwise there is exactly one, with
        // the horse id as its middle number.
        for (auto& e : Take())
            if (e.rfind("send", 0) == 0) sent.push_back(e);
        EXPECT_EQ(sent, c.msg ? V{} : V{c.sent}) << c.name;
        // No reply arrives in this test, so the wait of a sent request is closed by hand, as is
        // the message of a refused one. Either would otherwise still be up when the next row
        // starts.
        Msg().Close_Wait();
        Msg().Click_OK();
        H().advance(300);
    }
}

TEST_F(StallActionsTest, OnlyAMaleIsGeldedAndTheConfirmShowsTheCosts) {
    RM()->Set_SelID(2);
    Press(8107);
    // Horse 2 and horse 3 are turned away with different messages, 469 for sex 1 and 470 for a
    // horse gelded before, and both come in place of the question and the cost form.
    EXPECT_EQ(Advisor(), zrFormSteps::Message(469));
    Msg().Click_OK();
    RM()->Set_SelID(3);
    H().advance(300);
    Press(8107);
    EXPECT_EQ(Advisor(), zrFormSteps::Message(470));
    EXPECT_FALSE(Open(C::ZR_FORM_CONFIRM));
    EXPECT_EQ(Page->Get_SpayID(), 0);
    Msg().Click_OK();
    RM()->Set_SelID(1);
    H().advance(300);
    Press(8107);
    // The id is stored by the press itself, before the question is answered. After the two
    // refusals above it was still 0.
    EXPECT_EQ(Page->Get_SpayID(), 1);
    Msg().Answer_Message2(20301);
    H().advance(300);
    auto* cf = GUI->Get_Form(C::ZR_FORM_CONFIRM);
    EXPECT_EQ(cf->Find_Label(3502)->getText(), "200000");
    EXPECT_EQ(cf->Find_Label(3501)->getText(), "25");
    EXPECT_EQ(cf->Find_Label(3503)->getText(), zrFormSteps::Message(1014));
    // Nothing has been taken since SetUp, so this covers all three presses: up to the open cost
    // form, no request has gone out.
    EXPECT_EQ(Take(), V{});
}

TEST_F(StallActionsTest, AGeldingReplyStoresTheLevelsButATextThatDoesNotParseKeepsThem) {
    const std::string label = Label(8111);  // the page's power grade, kept until a redraw
    // A value that differs from the 5 in the broken text below, so a parser that stored what it
    // had read before failing would be caught.
    Data(1)->iLvGrass = 4;
    Errors.clear();
    const std::string bad = R"({"gr2":5,)";
    // Button 8107 was never pressed here: the reply alone is enough, and it lands on horse 1,
    // which is selected. The sex changes to 2 although the text is unreadable, because result code
    // 0 already says that the gelding took place.
    ASSERT_TRUE(Recv(C::ZRS_HORSE_SPAY, 0, bad));
    EXPECT_EQ(Data(1)->iSex, 2);
    EXPECT_EQ(Data(1)->iLvGrass, 4) << "the levels stay";
    EXPECT_TRUE(Logged_Error("Recv_Spay error json=" + bad));
    EXPECT_EQ(Page->Find_Sprite(8102)->sprite, "CO_0025");
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_HORSE_SPAY));
    EXPECT_EQ(Take(), V{"rf 83/1"});
    Show(C::ZR_FORM_HORSE_SPAY, false);

    // Valid text: the keys it carries, 0 for those it lacks.
    Data(1)->iSex = 0;
    // Speed started at 3 in SetUp and the text has no key for it, so it must end at 0 rather than
    // keep its old value. Grass, power and temper take the 5, 6 and 3 given.
    ASSERT_TRUE(Recv(C::ZRS_HORSE_SPAY, 0, R"({"gr2":5,"po2":6,"te2":3})"));
    EXPECT_EQ(Data(1)->iLvGrass, 5);
    EXPECT_EQ(Data(1)->iLvPower, 6);
    EXPECT_EQ(Data(1)->iLvTemper, 3);
    EXPECT_EQ(Data(1)->iLvSpeed, 0);
    // The stored power is 6 by now, yet the label still shows the old grade. The buttons do follow
    // at once: a gelded horse can be neither retired nor gelded again.
    EXPECT_EQ(Label(8111), label);
    EXPECT_FALSE(Page->Find_Button(8105)->clickable);
    EXPECT_FALSE(Page->Find_Button(8107)->clickable);

    // A refusal changes nothing.
    Data(1)->iSex = 0;
    // The refusal carries a readable gr2 of 1 to prove that the text is ignored when the code is
    // not 0: grass stays at the 5 of the previous reply.
    ASSERT_TRUE(Recv(C::ZRS_HORSE_SPAY, 1505, R"({"gr2":1})"));
    EXPECT_EQ(Data(1)->iSex, 0);
    EXPECT_EQ(Data(1)->iLvGrass, 5);
    EXPECT_EQ(Advisor(), zrFormSteps::Message(1505));
}

TEST_F(StallActionsTest, TheTicketCountAlwaysFollowsTheReplyAsSixteenBitsUnsigned) {
    Press(8110);
    ASSERT_TRUE(Msg().Is_Message1());
    EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(405));
    Msg().Answer_Message1(20101);
    EXPECT_TRUE(Msg().Is_Wait());
    EXPECT_EQ(Take(), V{"send 570/1/0"});
    // The last argument is the ticket count. It is stored and shown even with refusal code 1504,
    // while the horse's training state waits for a success.
    ASSERT_TRUE(Recv(C::ZRS_HORSE_SP_TRAIN, 1504, nullptr, 3));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(Advisor(), zrFormSteps::Message(1504));
    EXPECT_EQ(Label(8100), "3");
    EXPECT_EQ(OM->Get_CharManager()->Get_PData()->iSpTrain, 3);
    EXPECT_EQ(Data(1)->iTrain, 1) << "a refusal keeps the horse";
    EXPECT_FALSE(Page->Find_Button(8110)->node()->activeSelf());

    // 65535 is the largest unsigned 16-bit value; read as signed it would turn into -1. This reply
    // is a success, so the horse also becomes untrained and the training button takes the place of
    // the sign-up button.
    ASSERT_TRUE(Recv(C::ZRS_HORSE_SP_TRAIN, 0, nullptr, 65535));
    EXPECT_EQ(OM->Get_CharManager()->Get_PData()->iSpTrain, 65535);
    EXPECT_EQ(Label(8100), "65535");
    EXPECT_EQ(Data(1)->iTrain, 0);
    EXPECT_TRUE(Page->Find_Button(8101)->node()->activeSelf());
    EXPECT_FALSE(Page->Find_Button(8109)->node()->activeSelf());
}

TEST_F(StallActionsTest, WithoutASelectedHorseTheStepsLogAndSendNothing) {
    // Each flow started on horse 1, then the list changed underneath.
    const struct {
        const char* name;
        std::function<void()> start;
        const char* line;
    } cases[] = {
        {"retire",
         [&] {
             Press(8105);
             RM()->Set_SelID(99);
             bool b = false;
             GUI->Get_Form(C::ZR_FORM_HORSE_RETIRE)->On_ButtonClick(nullptr, 8301, b);
         },
         "Set_CBRetire get horse error id=99"},
        {"delete",
         [&] {
             Press(8106);
             bool b = false;
             GUI->Get_Form(C::ZR_FORM_HORSE_DELETE)->On_ButtonClick(nullptr, 8401, b);
             RM()->Set_SelID(99);
             GUI->Get_Form(C::ZR_FORM_HORSE_KEEP_RECORD)->On_ButtonClick(nullptr, 9302, b);
         },
         "Set_CBRecord get horse error id=99"},
        {"rest",
         [&] {
             Press(8108);
             RM()->Set_SelID(99);
             Confirm();
         },
         "On_Fatigue horse == null"},
        {"geld", [&] { RM()->Set_SelID(99), Press(8107); }, "On_Spay horse error id=99"},
    };
    for (auto& c : cases) {
        // The row before left 99 selected and its own error line logged. Both are reset, or a flow
        // could not start and an old line could satisfy the check.
        RM()->Set_SelID(1);
        Errors.clear();
        c.start();
        EXPECT_TRUE(Logged_Error(c.line)) << c.name;
        EXPECT_FALSE(Msg().Is_Wait()) << c.name;
        V sent;
        for (auto& e : Take())
            if (e.rfind("send", 0) == 0) sent.push_back(e);
        EXPECT_EQ(sent, V{}) << c.name;
        // A flow that stops halfway can leave its form open over the page, so whatever is still up
        // is closed and the lock is given time to run out before the next press.
        for (int32_t id : {C::ZR_FORM_HORSE_RETIRE, C::ZR_FORM_HORSE_DELETE, C::ZR_FORM_HORSE_KEEP_RECORD,
                           C::ZR_FORM_CONFIRM})
            if (Open(id)) Show(id, false);
        H().advance(500);
    }
}

TEST_F(StallActionsTest, ARefusedRetirementOrDeletionKeepsTheHorse) {
    for (auto [reply, code] : {std::pair{C::ZRS_RACE_HORSE_RETIRE, 1501}, {C::ZRS_RACE_HORSE_DEL, 1502}}) {
        // Puts up the wait that a real request would have shown, so the test can see the refusal
        // take it down without running the whole flow.
        Msg().Show_Wait(103);
        ASSERT_TRUE(Recv(reply, code, nullptr));
        EXPECT_FALSE(Msg().Is_Wait());
        EXPECT_EQ(Advisor(), zrFormSteps::Message(code));
        EXPECT_EQ(RM()->Get_NumHorse(), 3);
        EXPECT_EQ(RM()->Get_SelID(), 1);
        EXPECT_TRUE(Open(C::ZR_FORM_STALL_ACTIVE));
        Msg().Click_OK();
    }
    // The page answers false to the deletion reply for breeding horses: that message is not one it
    // handles.
    EXPECT_FALSE(Page->On_RecvMsg(C::ZRS_BREED_HORSE_DEL, 0, 0, nullptr));
}

TEST_F(StallActionsTest, RetiringAndDeletingEndOnTheOverview) {
    ASSERT_TRUE(Recv(C::ZRS_CHAR_ITEM, 0,
                     R"({"item":[{"id":21,"item_no":6001,"cnt":1,"horse_id":1},
                                 {"id":22,"item_no":1001,"cnt":1,"horse_id":1}]})"));
    bool b = false;
    Press(8105);
    GUI->Get_Form(C::ZR_FORM_HORSE_RETIRE)->On_ButtonClick(nullptr, 8301, b);
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_HORSE_RETIRE));
    EXPECT_EQ(Msg().Get_WaitText(), zrFormSteps::Message(103));
    EXPECT_EQ(Take(), V{"send 556/1/0"});
    // The id is remembered when the request goes out. The reply that follows has no text, so it
    // does not name the horse itself.
    EXPECT_EQ(Page->Get_DelID(), 1);
    ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE_RETIRE, 0, nullptr));
    H().advance(300);
    // The order counts as well as the content. The closing "rf 2/1" belongs to retirement; the
    // deletion further down ends after "rf 75/0" and plays sound 24 instead of 25.
    EXPECT_EQ(Take(), (V{"sound 25", "rf 3/0", "rf 75/0", "rf 2/1"}));
    EXPECT_EQ(OM->Get_ChItemManager()->Get_HorseEQ(1).iWhip, 0) << "its items are taken off";
    EXPECT_EQ(RM()->Get_HorseByID(1), nullptr);
    EXPECT_EQ(RM()->Get_SelID(), 0);
    EXPECT_TRUE(Open(C::ZR_FORM_STALL_MENU));
    EXPECT_FALSE(Open(C::ZR_FORM_STALL_ACTIVE));

    // The retirement left no horse selected and the stable page open, so horse 2 is chosen and the
    // horse page opened again before deletion can start.
    RM()->Set_SelID(2);
    Show(C::ZR_FORM_STALL_MENU, false);
    Show(C::ZR_FORM_STALL_ACTIVE, true);
    H().advance(500);
    Take();
    Press(8106);
    GUI->Get_Form(C::ZR_FORM_HORSE_DELETE)->On_ButtonClick(nullptr, 8401, b);
    H().advance(300);
    // The request goes out after the second form, the one about keeping the record, and its middle
    // number is now horse 2.
    GUI->Get_Form(C::ZR_FORM_HORSE_KEEP_RECORD)->On_ButtonClick(nullptr, 9302, b);
    EXPECT_EQ(Take(), V{"send 554/2/0"});
    ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE_DEL, 0, nullptr));
    H().advance(300);
    EXPECT_EQ(Take(), (V{"sound 24", "rf 3/0", "rf 75/0"}));
    EXPECT_EQ(RM()->Get_NumHorse(), 1);
    EXPECT_TRUE(Open(C::ZR_FORM_STALL_MENU));
}

}  // namespace
