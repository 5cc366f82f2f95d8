// The lucky-draw menu: prices and blocks from the settings, the carousel's
// page buttons, the confirm and balance check of each pool, and the replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "breeding/zrFormMarketMenu.h"
#include "core/CommonForms.h"
#include "core/zrObjectManager.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "events/zrFormLuckyDraw.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiLabel.h"
#include "stable/zrCharManager.h"
#include "tests/breeding/ItemFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// Paid points alone give 1, paid and free together 3. Without paid points the result is 2, even
// when there are no free ones either.
TEST(LuckyDrawKindTest, HorseRequestsTellWhichPointsThePlayerHolds) {
    const struct {
        int32_t paid, free;
        uint16_t kind;
    } cases[] = {{5, 0, 1}, {0, 0, 2}, {0, 7, 2}, {5, 7, 3}};
    for (const auto& c : cases) {
        zrCharData d;
        d.iPoint = c.paid, d.iFreePoint = c.free;
        EXPECT_EQ(zrFormLuckyDraw::Horse_Kind(d), c.kind) << c.paid << "/" << c.free;
    }
}

// Every test starts with the menu built and open, all balances at 0 and an empty record.
class LuckyDrawTest : public zr::test::ItemFixture {
protected:
    // The base fixture must be set up first, and the panel must be loaded before the form can be
    // shown. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ItemFixture::SetUp();
        Money(0, 0, 0, 0);
        zrFormMarketMenu::Load_LuckyDraw();
        Menu = static_cast<zrFormLuckyDraw*>(GUI->Get_Form(C::ZR_FORM_LUCKY_DRAW));
        ASSERT_NE(Menu->Get_FormPanel(), nullptr);
        Show(C::ZR_FORM_LUCKY_DRAW, true);
        Take();
    }
    // Writes the four balances straight into the player's record, with no server message.
    void Money(int64_t cash, int32_t freeCash, int32_t point, int32_t freePoint) {
        zrCharData* d = OM->Get_CharManager()->Get_PData();
        d->iCash64 = cash, d->iFreeCash = freeCash, d->iPoint = point, d->iFreePoint = freePoint;
    }
    // A reference to the live settings, so a test can change a price or text between two steps.
    zrSetting& Setting() { return OM->Get_ServerManager()->Get_Setting(); }
    zrIFormBase* Confirm() { return GUI->Get_Form(C::ZR_FORM_CONFIRM); }
    std::string Text(zrIFormBase* f, int32_t id) { return f->Find_Label(id)->getText(); }
    // False for a node that is switched off and also for one that is not found. It reads the
    // node's own flag, not that of its parents.
    bool Active(const char* name) {
        plat::Node* n = Node(name);
        return n && n->activeSelf();
    }
    plat::Node* Node(const char* name) {
        return zrObjectManager::FindEx(name, plat::Handle<plat::Node>(Menu->Get_FormNode())).get();
    }
    // Borrowed from the GUI and set anew in SetUp.
    zrFormLuckyDraw* Menu = nullptr;
};

// Each pool has a plain block and a special one, and exactly one of them is on. The empty horse
// note gives WI_03602, the cash note WI_03623.
TEST_F(LuckyDrawTest, ShowsEachPoolsTextsPricesAndItsSpecialBlockOnlyWithANote) {
    zrSetting& st = Setting();
    st.stLdHorseTitle = "Horses", st.stLdHorseMsg = "Any coat", st.stLdHorseSP = "";
    st.stLdCItemTitle = "Cash", st.stLdCItemSP = "Double luck";
    st.iLdCItem1 = 3100, st.iLdCItem10 = 27500;
    // The menu is already open from SetUp, so it is hidden and shown again to take over the
    // changed settings.
    Show(C::ZR_FORM_LUCKY_DRAW, false);
    Show(C::ZR_FORM_LUCKY_DRAW, true);
    EXPECT_EQ(Text(Menu, 3601), "Horses");
    EXPECT_EQ(Text(Menu, 3602), "Any coat");
    // The horse prices are not set here, so these are the values the settings start with.
    EXPECT_EQ(Text(Menu, 3603), "150");
    EXPECT_EQ(Text(Menu, 3604), "1350");
    EXPECT_TRUE(Active("WI_03602"));
    EXPECT_FALSE(Active("WI_03603"));
    EXPECT_EQ(Text(Menu, 3621), "Cash");
    EXPECT_EQ(Text(Menu, 3623), "3100");
    EXPECT_EQ(Text(Menu, 3624), "27500");
    EXPECT_FALSE(Active("WI_03622"));
    EXPECT_TRUE(Active("WI_03623"));
    EXPECT_EQ(Text(Menu, 3625), "Double luck");
}

// The left button is off only on page 0 and the right one only on page 2, so these are the ends of
// the row, with 1 and 3 between them. Any other node, or none, counts as page 0.
TEST_F(LuckyDrawTest, TheCentredPageSetsThePageButtons) {
    const struct {
        const char* page;
        int32_t mode;
        bool left, right;
    } cases[] = {{"WI_03611", 1, true, true},  {"WI_03621", 2, true, false}, {"WI_03631", 3, true, true},
                 {"WI_03601", 0, false, true}, {"IT_03600", 0, false, true}, {nullptr, 0, false, true}};
    for (const auto& c : cases) {
        plat::Node* n = c.page ? Node(c.page) : nullptr;
        if (c.page) {
            // A name that is not found would otherwise pass null on and quietly test the null
            // case.
            ASSERT_NE(n, nullptr) << c.page;
        }
        Menu->_CB_Center(n);
        EXPECT_EQ(Menu->Get_Mode(), c.mode) << (c.page ? c.page : "null");
        EXPECT_EQ(Active("BU_03601"), c.left) << (c.page ? c.page : "null");
        EXPECT_EQ(Active("BU_03602"), c.right) << (c.page ? c.page : "null");
    }
    // One sound per call, also for the last three, where the page does not change.
    EXPECT_EQ(Take(), V({"sound 9", "sound 9", "sound 9", "sound 9", "sound 9", "sound 9"}));
}

// Each button runs twice, first one short of the price and then with exactly the price. For 3603
// that is 149, which ends in a message and no request, and 150, which sends 481.
TEST_F(LuckyDrawTest, EachPoolConfirmsItsKindAndChecksTheBalanceAtConfirmation) {
    const struct {
        int32_t button, kind;
        bool cash;
        int32_t price;
        const char* send;
    } cases[] = {
        {3603, 0, false, 150, "send 481/0/1"}, {3604, 1, false, 1350, "send 483/0/1"},
        {3611, 2, false, 50, "send 489/0/0"},  {3612, 3, false, 450, "send 491/0/0"},
        {3621, 4, true, 3000, "send 485/0/0"}, {3622, 5, true, 27000, "send 487/0/0"},
        {3631, 11, false, 50, "send 493/0/0"}, {3632, 12, false, 450, "send 495/0/0"},
    };
    for (const auto& c : cases) {
        for (int32_t shortBy : {1, 0}) {
            // Paid only, so that the horse kind is 1; equal is enough.
            if (c.cash)
                Money(c.price - shortBy, 0, 0, 0);
            else
                Money(0, 0, c.price - shortBy, 0);
            EXPECT_TRUE(Press(Menu, nullptr, c.button));
            H().advance(300);
            ASSERT_TRUE(Confirm()->Get_Active()) << c.button;
            // The question's text follows from the kind: button 3631 has kind 11 and shows message
            // 1012.
            EXPECT_EQ(Text(Confirm(), 3503), zrFormSteps::Message(1001 + c.kind)) << c.button;
            // Cash prices stand in label 3502, point prices in 3501.
            EXPECT_EQ(Text(Confirm(), c.cash ? 3502 : 3501), std::to_string(c.price)) << c.button;
            EXPECT_TRUE(Press(Confirm(), nullptr, 3500));
            H().advance(300);
            if (shortBy) {
                // Message 166 tells of missing cash, 139 of missing points.
                EXPECT_EQ(Box(), zrFormSteps::Message(c.cash ? 166 : 139)) << c.button;
                EXPECT_EQ(Sends(), V{}) << c.button;
            } else {
                EXPECT_EQ(Sends(), V{c.send}) << c.button;
                // No reply arrives in this test, so the wait box is closed by hand before the next
                // draw.
                Msg().Close_Wait();
            }
        }
    }
}

// The player holds 200. The question shows 150, then the price rises to 201, one more than the
// balance, and the draw is refused. With the price from the press it would have gone through.
TEST_F(LuckyDrawTest, ThePriceShownIsTheOneAtThePressAndThePriceCheckedTheOneAtConfirmation) {
    Money(0, 0, 200, 0);
    EXPECT_TRUE(Press(Menu, nullptr, 3603));
    H().advance(300);
    EXPECT_EQ(Text(Confirm(), 3501), "150");
    Setting().iLdHorse1 = 201;
    EXPECT_TRUE(Press(Confirm(), nullptr, 3500));
    H().advance(300);
    EXPECT_EQ(Box(), zrFormSteps::Message(139));
    EXPECT_EQ(Sends(), V{});
}

// With 149 points the press leads straight to the refusal, with 150 straight to the request.
TEST_F(LuckyDrawTest, DuringTheTutorialTheSingleHorseDrawSkipsTheConfirmButNotTheCheck) {
    OM->Get_TutorialManager()->Set_Tutorial(true);
    Money(0, 0, 149, 0);
    EXPECT_TRUE(Press(Menu, nullptr, 3603));
    H().advance(300);
    EXPECT_FALSE(Confirm()->Get_Active());
    EXPECT_EQ(Box(), zrFormSteps::Message(139));
    // The 5 is free cash, not free points, so the horse kind in the request stays 1.
    Money(0, 5, 150, 0);
    EXPECT_TRUE(Press(Menu, nullptr, 3603));
    EXPECT_EQ(Sends(), V{"send 481/0/1"});
    // Escape is not taken while the tutorial runs.
    EXPECT_FALSE(Menu->On_Escape());
}

// A reply carries the number of its request plus one: 481 is answered by 482, 489 by 490. Error
// codes and unreadable texts are taken too, but open no form.
TEST_F(LuckyDrawTest, RepliesAreAlwaysTakenAndOnlyAGoodOneOpensTheRevealForm) {
    const std::string good = R"({"mode":0,"point":10,"free_point":0,"pitem":[{"msg":0,"item_no":1001}]})";
    const struct {
        uint16_t type;
        int32_t code;
        std::string text;
        int32_t form;  // 0: none opens
        const char* rf;
    } cases[] = {
        {490, 0, good, C::ZR_FORM_LUCKY_PITEM, "rf 29/0"},
        {494, 0, good, C::ZR_FORM_LUCKY_PITEM, "rf 29/0"},
        {482, 0, R"({"mode":1,"horse":[]})", C::ZR_FORM_LUCKY_HORSE, "rf 27/0"},
        {488, 0, R"({"mode":1})", C::ZR_FORM_LUCKY_CITEM, "rf 31/0"},
        {492, 1014, "", 0, nullptr},
        {484, 0, "not json", 0, nullptr},
        {486, 0, "[1]", 0, nullptr},
    };
    for (const auto& c : cases) {
        Show(C::ZR_FORM_LUCKY_DRAW, false);  // taken whether or not the menu shows
        Take();
        EXPECT_TRUE(Recv(c.type, c.code, c.text)) << c.type;
        H().advance(300);
        bool raised = false;
        // Only the start is compared, as the entry may go on after these numbers.
        for (auto& e : Take())
            if (c.rf && e.rfind(c.rf, 0) == 0) raised = true;
        EXPECT_EQ(raised, c.rf != nullptr) << c.type;
        // All three reveal forms are checked, so a reply that opens the wrong one fails. The open
        // one is hidden again to give the next case a fresh start.
        for (int32_t f : {C::ZR_FORM_LUCKY_HORSE, C::ZR_FORM_LUCKY_PITEM, C::ZR_FORM_LUCKY_CITEM}) {
            EXPECT_EQ(Open(f), f == c.form) << c.type << " " << f << " " << c.text;
            if (Open(f)) Show(f, false);
        }
        if (c.code) {
            EXPECT_EQ(Box(), zrFormSteps::Message(c.code)) << c.type;
        }
        EXPECT_FALSE(Msg().Is_Message()) << c.type;
    }
    // 497 lies beyond the replies of this menu, so even a good text is not taken.
    EXPECT_FALSE(Recv(497, 0, good));
}

// Both ways out must end the same: the market menu is open and is the only entry in the close
// list.
TEST_F(LuckyDrawTest, CloseAndEscapeReturnToTheMarketMenu) {
    for (bool escape : {false, true}) {
        Show(C::ZR_FORM_LUCKY_DRAW, true);
        // Emptied first, so that the size of 1 below counts only what this closing added.
        GUI->Clear_CloseList();
        if (escape)
            EXPECT_TRUE(Menu->On_Escape());
        else
            EXPECT_TRUE(Press(Menu, nullptr, 3600));
        H().advance(300);
        EXPECT_FALSE(Open(C::ZR_FORM_LUCKY_DRAW));
        EXPECT_TRUE(Open(C::ZR_FORM_MARKET_MENU));
        ASSERT_EQ(GUI->Get_CloseList().size(), 1u);
        EXPECT_EQ(GUI->Get_CloseList()[0]->Get_FormID(), C::ZR_FORM_MARKET_MENU);
        // Hidden again, or the second round would find it open without the menu having done
        // anything.
        Show(C::ZR_FORM_MARKET_MENU, false);
    }
}

}  // namespace
