// The points store on the shop fixture: the store outcomes of a buy, the
// pending purchases, the first-purchase marks, the packages and the cash
// exchange.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/breeding/ShopFixture.h"

namespace {

using namespace zr::test;

// Each case sets up the store, buys the first row and expects the waiting box gone, one message,
// and nothing left pending.
TEST_F(ShopTest, StoreOutcomesOfABuyShowTheirMessages) {
    const struct {
        const char* name;
        bool init;
        // The product the store refuses to sell, or null for none. The field named line below is
        // the log line expected, again null for none.
        const char* unavailable;
        bool fails;
        plat::PurchaseFailure failure;
        std::string box;
        const char* line;
    } cases[] = {
        {"not initialised", false, nullptr, false, {}, zrFormSteps::Message(253), nullptr},
        {"unavailable", true, "p.60", false, {}, zrFormSteps::Message(129), "Purchase error p.60"},
        {"cancelled", true, nullptr, true, plat::PurchaseFailure::UserCancelled, zrFormSteps::Message(128),
         nullptr},
        {"declined", true, nullptr, true, plat::PurchaseFailure::PaymentDeclined, zrFormSteps::Message(129),
         "Purchase failed error = PaymentDeclined"},
    };
    for (auto& c : cases) {
        // Services first, then a new manager, so that neither start-up state nor pending purchases
        // pass from one case to the next.
        plat::Services::reset();
        OM->Replace_Manager(zrObjectManager::SLOT_IAP, std::make_unique<zrIAPManager>());
        if (c.unavailable) Store().setUnavailable(c.unavailable);
        // The outcome has to be queued before the press, since the store takes it up when the
        // purchase is made.
        if (c.fails) Store().queueOutcome({.success = false, .failure = c.failure});
        auto* f = Open_Store(c.init);
        // Drops what opening the store logged, so a match below comes from the purchase.
        Logs.clear();
        Press(f, Button_In(f->Get_List()[0].Get_Object(), 3201), 3201);
        // The outcome arrives only with this pump, not within the press.
        plat::Services::get().queue.pump();
        EXPECT_FALSE(Msg().Is_Wait()) << c.name;
        EXPECT_EQ(Box(), c.box) << c.name;
        if (c.line) {
            bool found = false;
            for (auto& l : Logs) found = found || l == c.line;
            EXPECT_TRUE(found) << c.name << ": " << c.line;
        }
        EXPECT_TRUE(Store().pending().empty());
        Show(C::ZR_FORM_MARKET_PRODUCT, false);
    }
    // A product the store does not know is logged by the requested id.
    Logs.clear();
    // An unknown and an empty id are both refused at once with false.
    EXPECT_FALSE(IAP().Purchase("p.unknown"));
    EXPECT_FALSE(IAP().Purchase(""));
    bool found = false;
    for (auto& l : Logs) found = found || l == "Purchase error p.unknown";
    EXPECT_TRUE(found);
}

// Two purchases wait at once, each kept by its transaction: a relogin sends both again,
// and each answer finishes the one it names, in whichever order the answers come.
TEST_F(ShopTest, TwoPendingPurchasesAreFinishedEachByItsOwnAnswerInEitherOrder) {
    const std::string r330 = R"({"Store":"local","TransactionID":"T-1","Payload":"p.330"})";
    const std::string r60 = R"({"Store":"local","TransactionID":"T-2","Payload":"p.60"})";
    // A reply with the player's new totals. With a null tx the TransactionID key is left out
    // altogether.
    auto answer = [](const char* tx, int point) {
        Json j = {{"cash", "1000"}, {"free_cash", 0}, {"point", point}, {"free_point", 0}};
        if (tx) j["TransactionID"] = tx;
        return j.dump();
    };
    const struct {
        const char* first;
        V left;  // the product still pending after the first answer
        const char* second;
    } cases[] = {{"T-1", {"p.60"}, "T-2"}, {"T-2", {"p.330"}, "T-1"}};
    for (auto& c : cases) {
        plat::Services::reset();
        OM->Replace_Manager(zrObjectManager::SLOT_IAP, std::make_unique<zrIAPManager>());
        // Outcomes are used in the order they were queued, so the 330 receipt goes first and the
        // 330 row is pressed first below.
        Store().queueOutcome({.receipt = r330});
        Store().queueOutcome({.receipt = r60});
        auto* f = Open_Store();
        // Reading the queued texts also empties them, so the later comparison sees this pass
        // alone.
        Queued_Texts();
        // Both purchases are started before the queue is pumped, so they are under way at the same
        // time.
        Press(f, Button_In(f->Get_List()[1].Get_Object(), 3201), 3201);
        Press(f, Button_In(f->Get_List()[0].Get_Object(), 3201), 3201);
        EXPECT_TRUE(Msg().Is_Wait());
        plat::Services::get().queue.pump();
        EXPECT_EQ(Sends(), (V{"send 355/0/1", "send 355/0/1"})) << c.first;
        EXPECT_EQ(Queued_Texts(), (V{r330, r60})) << c.first;
        EXPECT_EQ(Store().pending(), (V{"p.330", "p.60"})) << c.first;
        // The line was lost: the relogin sends both receipts again.
        IAP().On_ReLogin();
        // The same two receipts in the same order: sending a receipt doesn't settle it, only an
        // answer with its transaction does.
        EXPECT_EQ(Queued_Texts(), (V{r330, r60})) << c.first;

        // An answer naming no pending transaction, or none of two, finishes nothing.
        for (const char* tx : {"T-9", static_cast<const char*>(nullptr)}) {
            // Both answers report success, yet with two pending neither T-9 nor a missing id tells
            // which purchase is meant. Both stay, and the error line carries the id, or (none),
            // and the number pending.
            Errors.clear();
            Recv(C::ZRS_IAP_BUY, 0, answer(tx, 10));
            Box();
            EXPECT_EQ(Store().pending(), (V{"p.330", "p.60"})) << c.first;
            EXPECT_EQ(Errors,
                      V{"Recv_Buy error transaction=" + std::string(tx ? tx : "(none)") + " pending=2"});
        }

        // A refusal finishes its purchase too and still applies the totals.
        Recv(C::ZRS_IAP_BUY, 1513, answer(c.first, 340));
        EXPECT_EQ(Store().pending(), c.left) << c.first;
        // The last call on the store has to be the completion of just this transaction, not of the
        // older one by habit.
        EXPECT_EQ(Store().calls().back().op, "complete");
        EXPECT_EQ(Store().calls().back().detail, c.first);
        EXPECT_EQ(Box(), zrFormSteps::Message(1513)) << c.first;
        // The points come from the refusing answer itself, which named 340.
        EXPECT_EQ(OM->Get_CharManager()->Get_Point(), 340);
        Recv(C::ZRS_IAP_BUY, 0, answer(c.second, 670));
        EXPECT_TRUE(Store().pending().empty()) << c.first;
        EXPECT_EQ(Store().calls().back().detail, c.second);
        EXPECT_EQ(Box(), zrFormSteps::Message(127)) << c.first;
        // The manager keeps its own record of pending purchases beside the store's, and both have
        // to be empty.
        EXPECT_TRUE(IAP().Get_Pending().empty()) << c.first;
        Sends();
        IAP().On_ReLogin();
        EXPECT_EQ(Sends(), V{}) << "nothing pending, nothing sent";
        Show(C::ZR_FORM_MARKET_PRODUCT, false);
    }
}

TEST_F(ShopTest, FirstPurchaseMarksFollowTheSettingAndGoAfterASuccessfulPurchase) {
    // The mark needs both: the setting on and no purchase made yet. With the setting at 1, a
    // first-purchase flag of 1 hides it.
    const struct {
        int32_t enChase;
        int16_t fir;
        bool mark;
    } cases[] = {{0, 0, false}, {1, 0, true}, {1, 1, false}};
    for (auto& c : cases) {
        // Set before the store opens, as the rows are built from these values then.
        Setting().iEnChase = c.enChase;
        OM->Get_CharManager()->Get_PData()->iFirChase = c.fir;
        auto* f = Open_Store();
        EXPECT_EQ(Shown(f, 3203, f->Get_List()[0].Get_Object()), c.mark) << c.enChase << "/" << c.fir;
        Show(C::ZR_FORM_MARKET_PRODUCT, false);
    }
    Setting().iEnChase = 1;
    OM->Get_CharManager()->Get_PData()->iFirChase = 0;
    auto* f = Open_Store();
    ASSERT_TRUE(Shown(f, 3203, f->Get_List()[0].Get_Object()));
    Take();
    // A success without any text is enough: the flag goes to 1 and the rows already on screen lose
    // their marks without being opened again.
    Recv(C::ZRS_IAP_BUY, 0, nullptr);
    EXPECT_EQ(Box(), zrFormSteps::Message(127));
    EXPECT_EQ(OM->Get_CharManager()->Get_PData()->iFirChase, 1);
    for (auto& o : f->Get_List()) EXPECT_FALSE(Shown(f, 3203, o.Get_Object()));
    bool rf = false;
    // Other broadcasts may come along, so the refresh is searched for rather than compared with
    // the whole record.
    for (auto& e : Take()) rf = rf || e == "rf 67/0";
    EXPECT_TRUE(rf);
}

TEST_F(ShopTest, AnEventOfTypeOneMarksEveryRowAndOtherTypesChangeNothing) {
    auto* f = Open_Store();
    plat::Node* row = f->Get_List()[0].Get_Object();
    // Kept from before the events, so that each harmless one can be compared with the untouched
    // text.
    const std::string plain = Text(f, 3201, row);
    // Another type, a text that breaks off and an object without a type all have to leave the row
    // as it was.
    for (const char* text : {R"({"type":2})", R"({"type":)", R"({})"}) {
        Recv(C::ZRS_IAP_EVENT, 0, std::string(text));
        EXPECT_EQ(Text(f, 3201, row), plain) << text;
        EXPECT_FALSE(Shown(f, 3202, row)) << text;
    }
    Recv(C::ZRS_IAP_EVENT, 0, std::string(R"({"type":1})"));
    // The label changes to message 446 with the row's own 60 points filled in.
    EXPECT_EQ(Text(f, 3201, row), Fill(zrFormSteps::Message(446), {60}));
    EXPECT_TRUE(Shown(f, 3202, row));
}

// ---- the packages ----

Json Package(int id, int point, std::vector<std::pair<int, int>> items) {
    // Items are written as numbered pairs of keys counted from 1: the first gives n1 and c1, the
    // second n2 and c2. Without items a package has none of these keys.
    Json p = {
        {"id", id}, {"name", "Pack " + std::to_string(id)}, {"point", point}, {"da1", "A"}, {"da2", "B"}};
    for (size_t k = 0; k < items.size(); ++k) {
        p["n" + std::to_string(k + 1)] = items[k].first;
        p["c" + std::to_string(k + 1)] = items[k].second;
    }
    return p;
}

TEST_F(ShopTest, APackageShowsItsItemsAndDescribesThemByName) {
    // Only 8001 and 8101 get an item row. 103 is left without one on purpose for the last case.
    Tables(Json::array({zr::test::Item_Row(8001, {1}), zr::test::Item_Row(8101, {1})}), Json::array());
    const std::string m480 = zrFormSteps::Message(480), m28 = zrFormSteps::Message(28);
    // The separator, message 28, goes by position: it stands before each item except one in the
    // first place. So {0, 0}, {8101, 1} starts with a separator though no name precedes it, while
    // the gap in the middle of the first case adds nothing.
    const struct {
        std::vector<std::pair<int, int>> items;
        std::vector<int> shown;  // sprites 4101..4106
        std::string desc;
    } cases[] = {
        {{{8001, 2}, {0, 0}, {8101, 3}},
         {1, 0, 1, 0, 0, 0},
         m480 + "[00f6ff]Item 8001x2" + m28 + "Item 8101x3[-]"},
        {{{0, 0}, {8101, 1}}, {0, 1, 0, 0, 0, 0}, m480 + "[00f6ff]" + m28 + "Item 8101x1[-]"},
        // A number without an item row (a currency): icon and count, an empty name.
        {{{103, 5000}}, {1, 0, 0, 0, 0, 0}, m480 + "[00f6ff]x5000[-]"},
    };
    auto* f = Form<zrFormItemPackage>(C::ZR_FORM_PACKAGE_ITEM);
    for (auto& c : cases) {
        Recv(C::ZRS_PACKAGE_ITEM_LIST, 0, Json{{"package_item", {Package(1, 10, c.items)}}}.dump());
        ASSERT_EQ(f->Get_List().size(), 1u);
        plat::Node* row = f->Get_List()[0].Get_Object();
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(Shown(f, 4101 + k, row), c.shown[size_t(k)] == 1) << c.desc << " " << k;
        EXPECT_EQ(Text(f, 4111, row), c.desc);
        EXPECT_EQ(Text(f, 4107, row), "Pack 1");
        EXPECT_EQ(Text(f, 4108, row), "10");
        EXPECT_EQ(Text(f, 4109, row), "A");
        // The count label hangs under the icon's node, so it is looked up there, and only when the
        // first place is filled.
        if (c.shown[0]) {
            EXPECT_EQ(Text(f, 4101, f->Find_Sprite(4101, row)->node()),
                      "x" + std::to_string(c.items[0].second));
        }
    }
    // Rows step down by 260.
    Recv(C::ZRS_PACKAGE_ITEM_LIST, 0,
         Json{{"package_item", {Package(1, 10, {}), Package(2, 20, {})}}}.dump());
    EXPECT_FLOAT_EQ(f->Get_List()[1].Get_Object()->localPosition().y, 0.f);
    // The two rows from the reply before have to survive this text, which breaks off.
    Recv(C::ZRS_PACKAGE_ITEM_LIST, 0, std::string(R"({"package_item":[)"));
    EXPECT_EQ(f->Get_List().size(), 2u) << "a text that does not parse changes nothing";
}

TEST_F(ShopTest, TheListIsAskedAtMostOnceAMinuteWhileHeld) {
    Show(C::ZR_FORM_PACKAGE_ITEM, true);
    EXPECT_EQ(Sends(), V{"send 369/0/0"});
    Recv(C::ZRS_PACKAGE_ITEM_LIST, 0, Json{{"package_item", {Package(1, 10, {})}}}.dump());
    // The limit is strict: 60 s after the first request the held list is still used, at 61 s a new
    // one is asked for. The offsets count from the start, and the case at 60 sends nothing that
    // could move it.
    const struct {
        int64_t at;
        V sent;
    } cases[] = {{60, {}}, {61, {"send 369/0/0"}}};
    for (auto& c : cases) {
        Show(C::ZR_FORM_PACKAGE_ITEM, false);
        Set_Clock(1'800'000'000 + c.at);
        Show(C::ZR_FORM_PACKAGE_ITEM, true);
        EXPECT_EQ(Sends(), c.sent) << c.at;
    }
    // A reply without the list leaves none: the next opening asks at once.
    Recv(C::ZRS_PACKAGE_ITEM_LIST, 0, std::string("{}"));
    Show(C::ZR_FORM_PACKAGE_ITEM, false);
    // The clock still stands at the moment of the last request, so it is the missing list and not
    // the time that lets this one through.
    Show(C::ZR_FORM_PACKAGE_ITEM, true);
    EXPECT_EQ(Sends(), V{"send 369/0/0"});
}

TEST_F(ShopTest, AnInterfaceReloadAsksForTheListAgainAndShowsItsRows) {
    auto* f = Form<zrFormItemPackage>(C::ZR_FORM_PACKAGE_ITEM);
    Show(C::ZR_FORM_PACKAGE_ITEM, true);
    Recv(C::ZRS_PACKAGE_ITEM_LIST, 0,
         Json{{"package_item", {Package(1, 10, {}), Package(2, 20, {})}}}.dump());
    ASSERT_EQ(f->Get_List().size(), 2u);
    Show(C::ZR_FORM_PACKAGE_ITEM, false);
    Take();
    // A new interface scene 10 s later: the old rows are gone with it.
    Set_Clock(1'800'000'010);
    auto load = H().engine().loadScene("Interface");
    ASSERT_TRUE(H().runUntil([&] { return load->isDone(); }));
    ASSERT_FALSE(load->failed()) << load->error();
    // The new scene has to be fully loaded before this call ties the forms to it. The form object
    // stays the same one, so f is used on.
    GUI->ReLoad();
    EXPECT_TRUE(f->Get_List().empty());
    Show(C::ZR_FORM_PACKAGE_ITEM, true);
    EXPECT_EQ(Sends(), V{"send 369/0/0"});
    Recv(C::ZRS_PACKAGE_ITEM_LIST, 0, Json{{"package_item", {Package(3, 10, {})}}}.dump());
    ASSERT_EQ(f->Get_List().size(), 1u);
    EXPECT_EQ(Text(f, 4107, f->Get_List()[0].Get_Object()), "Pack 3");
}

TEST_F(ShopTest, BuyingAPackageChecksThePointsThenConfirms) {
    auto* f = Form<zrFormItemPackage>(C::ZR_FORM_PACKAGE_ITEM);
    Show(C::ZR_FORM_PACKAGE_ITEM, true);
    Recv(C::ZRS_PACKAGE_ITEM_LIST, 0,
         Json{{"package_item", {Package(7, 10, {}), Package(8, 11, {})}}}.dump());
    Take();
    Press(f, Button_In(f->Get_List()[1].Get_Object(), 4101), 4101);
    // The pack is selected even though it can't be paid: 11 points against the 10 from SetUp.
    // Nothing is sent.
    EXPECT_EQ(f->Get_SelID(), 8);
    EXPECT_EQ(Box(), zrFormSteps::Message(139));
    EXPECT_EQ(Sends(), V{});
    // The price of 10 equals the balance, and that is enough to be asked.
    Press(f, Button_In(f->Get_List()[0].Get_Object(), 4101), 4101);
    EXPECT_EQ(Msg().Get_Style1(), 1);
    EXPECT_EQ(Box(), zrStallText::Fill_Text(zrFormSteps::Message(479), {"10", "Pack 7"}));
    // The request carries the package id 7, not the row index 0.
    EXPECT_EQ(Sends(), V{"send 371/7/0"});
    EXPECT_TRUE(Msg().Is_Wait());
    Recv(C::ZRS_PACKAGE_ITEM_BUY, 1801, nullptr);
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(Box(), zrFormSteps::Message(1801));
    // A refusal ends the waiting but leaves the list as it is.
    EXPECT_EQ(f->Get_List().size(), 2u);
}

// ---- the cash exchange ----

TEST_F(ShopTest, TheExchangeAmountMovesWithinThePointsAndItsCashIsSixtyFourBit) {
    auto* f = Form<zrFormCashExchange>(C::ZR_FORM_CASH_EXCHANGE);
    Money(0, 0, 10, 0);
    Show(C::ZR_FORM_CASH_EXCHANGE, true);
    // The form opens at one point, and a point is worth 400 cash.
    EXPECT_EQ(Text(f, 15901), "1");
    EXPECT_EQ(Text(f, 15902), "400");
    // Fifteen presses from 1 would reach 16; the amount stops at the 10 points there are, and the
    // slider at 10 / 10 = 1.
    for (int i = 0; i < 15; ++i) Press(f, nullptr, 15902);
    EXPECT_EQ(f->Get_NumPoint(), 10);
    EXPECT_EQ(Text(f, 15902), "4000");
    EXPECT_FLOAT_EQ(f->Find_Slider(15901)->getValue(), 1.f);
    // A drag after the buttons counts, even where the slider did not move.
    f->Find_Slider(15901)->setValue(0.55f);
    // 0.55 of 10 points is 5.5, and the fraction is dropped.
    EXPECT_EQ(f->Get_NumPoint(), 5);
    EXPECT_EQ(Text(f, 15901), "5");
    // 15901 takes one point off and 15902 adds one. The same numbers also name labels and the
    // slider, each kind looked up on its own.
    Press(f, nullptr, 15901);
    EXPECT_EQ(f->Get_NumPoint(), 4);
    // A second opening leaves one change handler.
    Show(C::ZR_FORM_CASH_EXCHANGE, false);
    Show(C::ZR_FORM_CASH_EXCHANGE, true);
    // Were a handler added at each opening, one drag would run the change twice.
    EXPECT_EQ(f->Find_Slider(15901)->OnChange.Count(), 1u);

    // 6,000,000 points at 400 make 2,400,000,000 cash, more than a signed 32-bit number can hold
    // (2,147,483,647).
    Money(0, 0, 6'000'000, 0);
    Show(C::ZR_FORM_CASH_EXCHANGE, false);
    Show(C::ZR_FORM_CASH_EXCHANGE, true);
    f->Find_Slider(15901)->setValue(1.f);
    EXPECT_EQ(f->Get_NumPoint(), 6'000'000);
    EXPECT_EQ(Text(f, 15902), "2400000000");
    Take();
    Press(f, nullptr, 15903);
    EXPECT_EQ(Box(), Fill(zrFormSteps::Message(230), {6'000'000, 2'400'000'000}));
    // Only the points go out; the cash amount is shown in the question but not sent.
    EXPECT_EQ(Sends(), V{"send 361/6000000/0"});
    Recv(C::ZRS_CASH_EXCHANGE, 0,
         std::string(R"({"cash":"2400000000","free_cash":0,"point":0,"free_point":0})"));
    // On success the form closes itself, which takes some time.
    H().advance(300);
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_FALSE(f->Get_Active());
    EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), 2'400'000'000);
}

TEST_F(ShopTest, WithNoPointsTheExchangeRefusesWithoutDividingByZero) {
    auto* f = Form<zrFormCashExchange>(C::ZR_FORM_CASH_EXCHANGE);
    Money(0, 0, 0, 0);
    // With no points each try is refused, but the message differs: 139 when the amount was left as
    // the form opened, 229 once either button was pressed.
    const struct {
        int32_t button;  // 0: none
        int32_t box;
    } cases[] = {{0, 139}, {15902, 229}, {15901, 229}};
    for (auto& c : cases) {
        Show(C::ZR_FORM_CASH_EXCHANGE, true);
        // The slider is the amount's share of the points, which has no value for 0 points, so it
        // has to rest at 0.
        EXPECT_FLOAT_EQ(f->Find_Slider(15901)->getValue(), 0.f);
        if (c.button) Press(f, nullptr, c.button);
        Take();
        Press(f, nullptr, 15903);
        EXPECT_EQ(Box(), zrFormSteps::Message(c.box)) << c.button;
        // The refusal comes before any request is sent.
        EXPECT_EQ(Sends(), V{});
        Show(C::ZR_FORM_CASH_EXCHANGE, false);
    }
    // A refused exchange keeps the form open.
    Show(C::ZR_FORM_CASH_EXCHANGE, true);
    Recv(C::ZRS_CASH_EXCHANGE, 1324, nullptr);
    EXPECT_EQ(Box(), zrFormSteps::Message(1324));
    EXPECT_TRUE(f->Get_Active());
}

}  // namespace
