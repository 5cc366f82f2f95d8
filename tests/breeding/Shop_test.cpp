// The shop on the interface scene with an unconnected socket and the recorded
// store: the menu, the horse market and its refresh, the points store with its
// store outcomes and pending purchase, the packages and the cash exchange. The
// flows against the local server's world are in net_Shop_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/breeding/ShopFixture.h"

namespace {

using namespace zr::test;

// ---- the shop menu ----

TEST_F(ShopTest, TheMenuHidesTheComingSoonAndWebButtonsOnATrialServer) {
    // The flag is set before the form is shown and the form is hidden again at the end of the
    // pass, so each value is checked on a fresh showing. Button 3001 is the control: it stays
    // visible in both passes, which shows that 3004 and 3005 are hidden one by one and not with
    // the whole menu.
    for (bool trial : {false, true}) {
        OM->Get_Profile()->Set_TrialServer(trial);
        Show(C::ZR_FORM_MARKET_MENU, true);
        auto* menu = GUI->Get_Form(C::ZR_FORM_MARKET_MENU);
        EXPECT_EQ(menu->Find_Button(3004)->node()->activeSelf(), !trial);
        EXPECT_EQ(menu->Find_Button(3005)->node()->activeSelf(), !trial);
        EXPECT_TRUE(menu->Find_Button(3001)->node()->activeSelf());
        Show(C::ZR_FORM_MARKET_MENU, false);
    }
}

TEST_F(ShopTest, EachMenuButtonOpensItsFormOnTheCloseListAndThePointsStoreLearnsItsBackTarget) {
    const struct {
        int32_t button, form;
    } cases[] = {
        {3001, C::ZR_FORM_MARKET_HORSE}, {3003, C::ZR_FORM_MARKET_PRODUCT}, {3006, C::ZR_FORM_PACKAGE_ITEM}};
    for (auto& c : cases) {
        Show(C::ZR_FORM_MARKET_MENU, true);
        // The close list is emptied first, so the size of 1 checked below can only come from the
        // form this press opens.
        GUI->Clear_CloseList();
        Take();
        EXPECT_TRUE(Press(GUI->Get_Form(C::ZR_FORM_MARKET_MENU), nullptr, c.button));
        // Closing a page takes time. Without this advance the menu would still count as open when
        // it is checked.
        H().advance(300);
        EXPECT_FALSE(Open(C::ZR_FORM_MARKET_MENU)) << c.button;
        EXPECT_TRUE(Open(c.form)) << c.button;
        ASSERT_EQ(GUI->Get_CloseList().size(), 1u);
        EXPECT_EQ(GUI->Get_CloseList()[0]->Get_FormID(), c.form);
        Show(c.form, false);
    }
    // Code 46 names the page the store goes back to: 0 the menu, 1 the star upgrade.
    auto* store = Form<zrFormMarketProduct>(C::ZR_FORM_MARKET_PRODUCT);
    // Mode 1 runs before mode 0, so the second pass also proves that a store once sent to the star
    // upgrade can be pointed back at the menu. The mode is set before the showing, and the press
    // on 3200 then follows it.
    for (int32_t mode : {1, 0}) {
        GUI->On_Action(C::ZRA_RF_PRODUCT_MODE, mode, nullptr);
        Show(C::ZR_FORM_MARKET_PRODUCT, true);
        GUI->Clear_CloseList();
        EXPECT_TRUE(Press(store, nullptr, 3200));
        H().advance(300);
        const int32_t back = mode == 0 ? C::ZR_FORM_MARKET_MENU : C::ZR_FORM_ITEM_WAKE;
        EXPECT_TRUE(Open(back)) << mode;
        EXPECT_FALSE(store->Get_Active());
        ASSERT_EQ(GUI->Get_CloseList().size(), 1u);
        EXPECT_EQ(GUI->Get_CloseList()[0]->Get_FormID(), back);
        Show(back, false);
    }
}

// The back key of the market pages: not taken while a tutorial runs; otherwise
// the back sound, the page played out and the page it came from opened and kept
// to close.
TEST_F(ShopTest, TheBackKeyOfEachMarketPageReopensThePageItCameFromUnlessATutorialRuns) {
    // Three pages return to the shop menu. The fourth, ZR_FORM_MAT_LOG, returns to
    // ZR_FORM_STALL_RETIRE, so the target belongs to the page and is no shared constant.
    const struct {
        int32_t form, back;
    } cases[] = {{C::ZR_FORM_MARKET_HORSE, C::ZR_FORM_MARKET_MENU},
                 {C::ZR_FORM_MARKET_PRODUCT, C::ZR_FORM_MARKET_MENU},
                 {C::ZR_FORM_PACKAGE_ITEM, C::ZR_FORM_MARKET_MENU},
                 {C::ZR_FORM_MAT_LOG, C::ZR_FORM_STALL_RETIRE}};
    for (auto& c : cases) {
        zrIFormBase* page = GUI->Get_Form(c.form);
        Show(c.form, true);
        H().advance(300);
        GUI->Clear_CloseList();
        // The tutorial case comes first because a refused key must leave the page as it was: still
        // active after the advance and with nothing on the close list. The same showing then
        // serves the accepted key.
        OM->Get_TutorialManager()->Set_Tutorial(true);
        EXPECT_FALSE(page->On_Escape()) << c.form;
        OM->Get_TutorialManager()->Set_Tutorial(false);
        H().advance(300);
        EXPECT_TRUE(page->Get_Active()) << c.form;
        EXPECT_TRUE(GUI->Get_CloseList().empty()) << c.form;
        // Drops what was recorded so far, so the one sound found below belongs to the accepted key
        // press.
        Take();
        EXPECT_TRUE(page->On_Escape()) << c.form;
        V sounds;
        for (auto& e : Take())
            if (e.rfind("sound", 0) == 0) sounds.push_back(e);
        EXPECT_EQ(sounds, V{"sound 1"}) << c.form;
        H().advance(300);
        EXPECT_FALSE(page->Get_Active()) << c.form;
        EXPECT_TRUE(Open(c.back)) << c.form;
        ASSERT_EQ(GUI->Get_CloseList().size(), 1u) << c.form;
        EXPECT_EQ(GUI->Get_CloseList()[0]->Get_FormID(), c.back);
        Show(c.back, false);
        H().advance(300);
    }
}

// A row button the page does not hold finds no row: nothing goes out, nothing
// opens, and the log names the action.
TEST_F(ShopTest, AButtonOutsideTheRowsActsOnNoRowAndTheLogNamesTheAction) {
    // Both pages are filled with real rows, so an index of -1 means that the button was not found
    // among them and not that the list was empty. The stray button hangs under the market's form
    // node but inside no row.
    auto* market = Open_Market(Market(2));
    auto* store = Open_Store();
    plat::Node* stray = H().engine().createNode("stray", market->Get_FormNode());
    auto* button = stray->addComponent<plat::UiButton>();
    const struct {
        zrIFormBase* page;
        int32_t id;
        const char* line;
    } cases[] = {{market, 3302, "On_Buy index = -1"},
                 {market, 3303, "On_Lineage index = -1"},
                 {store, 3201, "On_Click index = -1"}};
    for (auto& c : cases)
        for (plat::UiButton* b : {button, static_cast<plat::UiButton*>(nullptr)}) {
            // A capture made anew in each pass keeps the count at exactly one line per press. The
            // press still returns true: the page takes the action even though it finds no row for
            // it.
            transport_test::LogCapture log;
            Take();
            EXPECT_TRUE(Press(c.page, b, c.id)) << c.line;
            H().advance(300);
            EXPECT_EQ(log.count(c.line), 1) << c.line;
            EXPECT_EQ(Sends(), V{}) << c.line;
            EXPECT_FALSE(Open(C::ZR_FORM_HORSE_NAME)) << c.line;
            EXPECT_FALSE(Open(C::ZR_FORM_LINEAGE)) << c.line;
            EXPECT_FALSE(Msg().Is_Wait()) << c.line;
        }
}

// ---- the horse market ----

TEST_F(ShopTest, TheCurrencyModeFollowsPaidAndFreeCash) {
    // The mode rests on the two balances alone, as no price is passed in: no paid cash gives 2
    // even with both at 0, paid cash alone gives 1, and paid and free together give 3.
    const struct {
        int64_t paid, free;
        int32_t mode;
    } cases[] = {{0, 500, 2}, {0, 0, 2}, {300, 700, 3}, {1000, 0, 1}};
    for (auto& c : cases)
        EXPECT_EQ(zrFormMarketHorse::Cash_Mode(c.paid, c.free), c.mode) << c.paid << "/" << c.free;
    // Through a purchase: the mode and the typed name go out with the horse's id.
    Money(0, 5000, 20, 0);
    // The name rules need the emoji list loaded.
    OM->Get_FileManager()->Write_File(zrcontent::Make_Table(zrcontent::Emoji_Rows()), 0, "zrEmoji.bytes");
    *OM->Get_EmojiManager() = zrEmojiManager();
    // The manager has just been replaced by an empty one, so the list comes only from the table
    // written above. The file has to be written before this call.
    OM->Get_EmojiManager()->Load_Emoji();
    auto* m = Open_Market(Market(2));
    // Empties the queue of texts, so that the typed name is the only one found after the send.
    Queued_Texts();
    // The press is on the second row, index 1, whose horse id is 501. With 0 paid and 5000 free
    // cash the mode is 2, which makes the expected send 705/501/2.
    Press(m, Button_In(m->Get_List()[1].get(), 3302), 3302);
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_HORSE_NAME));
    EXPECT_TRUE(m->Get_Active()) << "the name form opens on top";
    auto* name = GUI->Get_Form(C::ZR_FORM_HORSE_NAME);
    name->Find_Edit(3901)->setValue("Comet");
    Take();
    Press(name, nullptr, 3901);
    EXPECT_EQ(Sends(), V{"send 705/501/2"});
    EXPECT_EQ(Queued_Texts(), V{"Comet"});
    // No reply has been delivered, so the wait box must still be up.
    EXPECT_TRUE(Msg().Is_Wait());
}

TEST_F(ShopTest, CashAndPointsExactlyEnoughBuyAndOneShortIsRefusedLocally) {
    // Paid and free amounts are added before they are compared. 600 + 400 cash and 6 + 4 points
    // are just enough; 600 + 399 = 999 cash brings up message 166, and 6 + 3 = 9 points message
    // 139.
    const struct {
        int64_t cash;
        int32_t freeCash, point, freePoint;
        std::string box;  // "" opens the name form
    } cases[] = {
        {600, 400, 6, 4, ""},
        {600, 399, 6, 4, zrFormSteps::Message(166)},
        {600, 400, 6, 3, zrFormSteps::Message(139)},
    };
    auto* m = Open_Market(Market(1));
    for (auto& c : cases) {
        Money(c.cash, c.freeCash, c.point, c.freePoint);
        Take();
        Press(m, Button_In(m->Get_List()[0].get(), 3302), 3302);
        H().advance(300);
        // A refusal is decided before the name form opens: the form stays shut, no refresh 47 is
        // raised and the box gives the reason.
        EXPECT_EQ(Open(C::ZR_FORM_HORSE_NAME), c.box.empty()) << c.freeCash << "/" << c.freePoint;
        V rf;
        for (auto& e : Take())
            if (e.rfind("rf 47", 0) == 0) rf.push_back(e);
        EXPECT_EQ(rf, c.box.empty() ? V{"rf 47/0"} : V{});
        EXPECT_EQ(Box(), c.box);
        // Hides the name form a successful case has opened; left open, it would make the refused
        // cases after it fail.
        Show(C::ZR_FORM_HORSE_NAME, false);
    }
}

TEST_F(ShopTest, TheOfferIsAskedOncePerInterfaceLoadAndRowsAreDrawnFromIt) {
    auto* m = Open_Market(Market(3));
    ASSERT_EQ(m->Get_List().size(), 3u);
    plat::Node* row = m->Get_List()[2].get();
    EXPECT_EQ(row->name(), "WI_03301");
    // Rows are 174 apart with a fixed offset of 2, so the third row, index 2, stands at -174 * 2 -
    // 2 = -350.
    EXPECT_FLOAT_EQ(row->localPosition().y, -174.f * 2 - 2);
    EXPECT_FLOAT_EQ(row->localPosition().x, 48.f);
    EXPECT_EQ(Text(m, 3301, row), Fill(zrFormSteps::Message(138), "Sire 2"));
    EXPECT_EQ(Text(m, 3302, row), Fill(zrFormSteps::Message(136), {2}));
    EXPECT_EQ(m->Find_Sprite(3303, row)->sprite, "CO_0025");
    EXPECT_EQ(m->Find_Sprite(3305, row)->sprite, "CO_0027");
    EXPECT_EQ(Text(m, 3305, row), "1200 - 1800");
    Show(C::ZR_FORM_MARKET_HORSE, false);
    // The second showing sends nothing because the offer is still held, and the three rows remain.
    Show(C::ZR_FORM_MARKET_HORSE, true);
    EXPECT_EQ(Sends(), V{});
    EXPECT_EQ(m->Get_List().size(), 3u);
    // A new interface load drops the cache: the next showing asks again.
    m->ReLoad();
    // Hiding first makes the next call a real showing, which is the moment the offer is asked for.
    Show(C::ZR_FORM_MARKET_HORSE, false);
    Show(C::ZR_FORM_MARKET_HORSE, true);
    EXPECT_EQ(Sends(), V{"send 701/0/0"});
}

TEST_F(ShopTest, TheNameReplyClosesTheNameFormOnSuccessOrWhenTheServerSaysSo) {
    // Closing depends on more than the code. Code 0 closes the form with message 171, an error
    // with data 0 leaves it open for another try, and an error with data 1 closes it. In the two
    // error cases the code is also the number of the message shown.
    const struct {
        int32_t code;
        uint16_t data;
        bool open;
        int32_t box;
    } cases[] = {{0, 0, false, 171}, {280, 0, true, 280}, {166, 1, false, 166}};
    for (auto& c : cases) {
        Show(C::ZR_FORM_HORSE_NAME, true);
        // A wait box is put up first, so the check below proves that the reply takes it down,
        // whether it reports success or an error.
        Msg().Show_Wait(103);
        ASSERT_TRUE(Recv(C::ZRS_MARKET_HORSE_NAME, c.code, nullptr, c.data));
        H().advance(300);
        EXPECT_FALSE(Msg().Is_Wait());
        EXPECT_EQ(Open(C::ZR_FORM_HORSE_NAME), c.open) << c.code;
        EXPECT_EQ(Box(), zrFormSteps::Message(c.box)) << c.code;
        Show(C::ZR_FORM_HORSE_NAME, false);
    }
}

TEST_F(ShopTest, AReplacementTakesItsRowAndTotalsAndABadIndexOrTextChangesNothing) {
    auto* m = Open_Market(Market(3));
    // The paid cash travels as text and is larger than 32 bits can hold. The total read back is
    // 5000000000 + 7, and the points are 8 + 9 = 17.
    Json rep = {{"rep_market_horse", {{{"id", 900}, {"pm", "New sire"}, {"price", 5}, {"point", 1}}}},
                {"cash", "5000000000"},
                {"free_cash", 7},
                {"point", 8},
                {"free_point", 9}};
    // The code argument of this message is the row to replace, counted from 0, and no error
    // number. Here it is the last of three rows.
    ASSERT_TRUE(Recv(C::ZRS_MARKET_REPLACE_HORSE, 2, rep.dump()));
    EXPECT_EQ((*m->Get_Array())[2]["id"], 900);
    EXPECT_EQ(Text(m, 3301, m->Get_List()[2].get()), Fill(zrFormSteps::Message(138), "New sire"));
    EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), 5000000007);
    EXPECT_EQ(OM->Get_CharManager()->Get_Point(), 17);
    V rf;
    for (auto& e : Take())
        if (e.rfind("rf 1/", 0) == 0) rf.push_back(e);
    EXPECT_EQ(rf.size(), 1u) << "only the last setter refreshes";

    // A copy of the whole offer, since a bad message must leave every row alone and not only the
    // one it names.
    const plat::Json before = *m->Get_Array();
    const struct {
        // Index 3 is one past the last row and -1 lies below the first. The other three have a
        // valid index but no text, a text that breaks off, or an empty list of horses. Where no
        // error text is given, only the unchanged state is checked.
        int32_t index;
        const char* text;
        const char* error;
    } bad[] = {
        {3, R"({"rep_market_horse":[{"id":1}],"cash":"1"})", "Recv_MarketReplace index=3 error"},
        {-1, R"({"rep_market_horse":[{"id":1}],"cash":"1"})", "Recv_MarketReplace index=-1 error"},
        {1, nullptr, "Recv_MarketReplace StrJson == null"},
        {1, R"({"rep_market_horse":[{"id":1})", nullptr},
        {1, R"({"rep_market_horse":[],"cash":"1"})", nullptr},
    };
    for (auto& b : bad) {
        Errors.clear();
        std::string text = b.text ? b.text : "";
        Recv(C::ZRS_MARKET_REPLACE_HORSE, b.index, b.text ? &text : nullptr);
        EXPECT_EQ(*m->Get_Array(), before) << b.index;
        // The totals must not be taken from a rejected message either: several of these carry a
        // cash of "1", which would show up here.
        EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), 5000000007);
        if (b.error) {
            EXPECT_TRUE(Logged_Error(b.error)) << b.error;
        }
    }
    EXPECT_EQ(m->Get_List().size(), 3u);
}

TEST_F(ShopTest, ARefreshIsSentWithTwoPointsAndRefusedWithOne) {
    Setting().iMRefresh = 50;  // the price shown; the server decides
    const struct {
        int32_t point;
        V sent;
        std::string box;
    } cases[] = {{2, {"send 703/0/0"}, ""}, {1, {}, zrFormSteps::Message(139)}};
    // The price on the form and the local check are separate. The label shows the 50 from the
    // settings, while 2 points are enough to send 703 and 1 point is refused with message 139.
    auto* refresh = GUI->Get_Form(C::ZR_FORM_MARKET_REFRESH);
    for (auto& c : cases) {
        Money(0, 0, c.point, 0);
        Show(C::ZR_FORM_MARKET_REFRESH, true);
        EXPECT_EQ(Text(refresh, 3400), "50");
        Take();
        Press(refresh, nullptr, 3400);
        H().advance(300);
        // The form closes in both cases, also when the refresh is refused.
        EXPECT_FALSE(Open(C::ZR_FORM_MARKET_REFRESH));
        EXPECT_EQ(Sends(), c.sent) << c.point;
        EXPECT_EQ(Box(), c.box);
        // The first case may leave a wait box up, and it must not reach into the next one.
        Msg().Close_Wait();
    }
}

TEST_F(ShopTest, ARefreshReplyRemovesTheRowsKeepsTheCacheAndSetsThePoints) {
    auto* m = Open_Market(Market(3));
    // The reply carries valid points, 1 + 1, but an error code. The total staying at 10 shows that
    // the code is checked before the text is used.
    Recv(C::ZRS_MARKET_REFRESH, 4, R"({"point":1,"free_point":1})");
    EXPECT_EQ(Box(), zrFormSteps::Message(4));
    EXPECT_EQ(m->Get_List().size(), 3u);
    EXPECT_EQ(OM->Get_CharManager()->Get_Point(), 10) << "code 4 changes nothing";
    Recv(C::ZRS_MARKET_REFRESH, 0, R"({"point":2,"free_point)");
    EXPECT_EQ(m->Get_List().size(), 3u) << "a text that does not parse changes nothing";
    Recv(C::ZRS_MARKET_REFRESH, 0, R"({"point":3,"free_point":4})");
    // A good reply empties the drawn rows only. The three cached entries stay in the array, and
    // the points become 3 + 4 = 7.
    EXPECT_TRUE(m->Get_List().empty());
    ASSERT_TRUE(m->Get_Array());
    EXPECT_EQ(m->Get_Array()->size(), 3u);
    EXPECT_EQ(OM->Get_CharManager()->Get_Point(), 7);
    // An offer that does not parse keeps the cache too.
    Recv(C::ZRS_MARKET_LIST, 0, std::string(R"({"market":[)"));
    EXPECT_EQ(m->Get_Array()->size(), 3u);
}

// ---- the points store ----

TEST_F(ShopTest, TheProductListIsAskedAtMostEveryThreeHundredSecondsAndTheEventAtEveryShowing) {
    auto* f = Form<zrFormMarketProduct>(C::ZR_FORM_MARKET_PRODUCT);
    Show(C::ZR_FORM_MARKET_PRODUCT, true);
    // The list request 353 goes out before the event request 366, and the comparison holds that
    // order.
    EXPECT_EQ(Sends(), (V{"send 353/0/0", "send 366/0/0"}));
    Show(C::ZR_FORM_MARKET_PRODUCT, false);
    Show(C::ZR_FORM_MARKET_PRODUCT, true);
    EXPECT_EQ(Sends(), (V{"send 353/0/0", "send 366/0/0"})) << "no list held yet";
    Recv(C::ZRS_PRODUCT_DATA, 0, Products());
    // The limit is strict: after 200 and after exactly 300 seconds only the event is asked for,
    // and the list is due again at 301.
    const struct {
        int64_t after;
        V sent;
    } cases[] = {{200, {"send 366/0/0"}}, {300, {"send 366/0/0"}}, {301, {"send 353/0/0", "send 366/0/0"}}};
    int64_t base = 1'800'000'000;
    for (auto& c : cases) {
        Show(C::ZR_FORM_MARKET_PRODUCT, false);
        Set_Clock(base + c.after);
        Show(C::ZR_FORM_MARKET_PRODUCT, true);
        EXPECT_EQ(Sends(), c.sent) << c.after;
        // The time is counted from the last request for the list, so the base moves only when one
        // was sent.
        if (c.sent.size() == 2) base += c.after;
    }
    // Hiding, showing and asking again leave the two drawn rows in place.
    EXPECT_EQ(f->Get_List().size(), 2u);
}

TEST_F(ShopTest, AListInitialisesTheStoreOnceAndRowsAreDrawnAnEmptyListDoesNot) {
    auto* f = Form<zrFormMarketProduct>(C::ZR_FORM_MARKET_PRODUCT);
    // The text parses but holds no products, so there are no ids to set the store up with and it
    // must not be called.
    Recv(C::ZRS_PRODUCT_DATA, 0, std::string(R"({"iap":[]})"));
    EXPECT_TRUE(Store().calls().empty());
    // Hidden, as the main map asks: the rows are made and the store set up.
    Recv(C::ZRS_PRODUCT_DATA, 0, Products());
    ASSERT_EQ(f->Get_List().size(), 2u);
    plat::Node* row = f->Get_List()[1].Get_Object();
    EXPECT_EQ(row->name(), "WI_03201");
    EXPECT_FLOAT_EQ(row->localPosition().x, -230.f);
    // The second row stands one step of 94 below the first: 260 - 94 = 166.
    EXPECT_FLOAT_EQ(row->localPosition().y, 260.f - 94.f);
    EXPECT_EQ(Text(f, 3201, row), Fill(zrFormSteps::Message(125), {330}));
    EXPECT_EQ(Text(f, 3202, row), Fill(zrFormSteps::Message(126), "$4.99"));
    EXPECT_EQ(Text(f, 3203, row), "Many");
    ASSERT_EQ(Store().calls().size(), 1u);
    EXPECT_EQ(Store().calls()[0].op, "initialize");
    // The store gets the ids of all rows in one call, joined by commas in the order of the list.
    EXPECT_EQ(Store().calls()[0].detail, "p.60,p.330");
    EXPECT_FALSE(IAP().Get_Init());
    // The store's answer comes through the service queue. Until the queue is pumped the purchase
    // side does not count as initialised, which the check before this line pins down.
    plat::Services::get().queue.pump();
    EXPECT_TRUE(IAP().Get_Init());
    Recv(C::ZRS_PRODUCT_DATA, 0, Products());
    EXPECT_EQ(Store().calls().size(), 1u) << "an initialised store is not set up again";
    // A list that does not parse keeps the rows.
    Recv(C::ZRS_PRODUCT_DATA, 0, std::string(R"({"iap":[{)"));
    EXPECT_EQ(f->Get_List().size(), 2u);
    // A list that parses and is empty does clear the rows, unlike the broken text before it.
    Recv(C::ZRS_PRODUCT_DATA, 0, std::string(R"({"iap":[]})"));
    EXPECT_TRUE(f->Get_List().empty());
}
}  // namespace
