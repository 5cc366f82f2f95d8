// The shop on the interface scene with an unconnected socket and the recorded
// store: the menu, the horse market and its refresh, the points store with its
// store outcomes and pending purchase, the packages and the cash exchange. The
// flows against the local server's world are in net_Shop_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "breeding/zrFormCashExchange.h"
#include "breeding/zrFormItemPackage.h"
#include "breeding/zrFormMarketHorse.h"
#include "breeding/zrFormMarketProduct.h"
#include "breeding/zrIAPManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrProfile.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "core/zrTCPHead.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/io/Services.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "tests/breeding/ItemFixture.h"
#include "tests/support/TransportTestKit.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrFormSteps.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using zrcontent::Json;
using zrStallText::Fill;

class ShopTest : public zr::test::ItemFixture {
protected:
    void SetUp() override {
        plat::Services::reset();
        ItemFixture::SetUp();
        Set_Clock(1'800'000'000);
        Money(1000, 0, 10, 0);
    }
    void TearDown() override { plat::Services::reset(); }
    void Money(int64_t cash, int32_t freeCash, int32_t point, int32_t freePoint) {
        zrCharData* d = OM->Get_CharManager()->Get_PData();
        d->iCash64 = cash, d->iFreeCash = freeCash, d->iPoint = point, d->iFreePoint = freePoint;
    }
    zrSetting& Setting() { return OM->Get_ServerManager()->Get_Setting(); }
    template <class T>
    T* Form(int32_t id) {
        return static_cast<T*>(GUI->Get_Form(id));
    }
    // Sent messages as "send type/da1/data", in order, then the record emptied.
    V Sends() {
        V out;
        for (auto& e : Take())
            if (e.rfind("send ", 0) == 0) out.push_back(e);
        return out;
    }
    // The queued messages' texts, in order; the write buffer is drained.
    V Texts() {
        V out;
        auto& wb = Socket->Get_WriteBuf();
        if (!wb.Copy_Buf()) return out;
        const uint8_t* p = wb.Get_Buffer();
        const int n = wb.Get_Length();
        for (int i = 0; i + zrTCPHead::HEAD_SIZE <= n;) {
            zrTCPHead h;
            h.Set_Data(p + i, size_t(n - i));
            out.emplace_back(reinterpret_cast<const char*>(p + i + zrTCPHead::HEAD_SIZE), h.usLength);
            i += zrTCPHead::HEAD_SIZE + h.usLength;
        }
        return out;
    }
    // The open box's text ("" when none), then the box answered with OK or Yes.
    std::string Box() {
        if (!Msg().Is_Message()) return "";
        std::string t = Msg().Get_Text();
        Msg().Click_OK();
        H().advance(300);
        return t;
    }
    std::string Text(zrIFormBase* f, int32_t id, plat::Node* row = nullptr) {
        return f->Find_Label(id, row)->getText();
    }
    bool Shown(zrIFormBase* f, int32_t id, plat::Node* row) {
        return f->Find_Sprite(id, row)->node()->activeSelf();
    }
    plat::UiButton* Button_In(plat::Node* row, int32_t id) {
        char name[16];
        std::snprintf(name, sizeof name, "BU_%05d", id);
        plat::Node* n = zrIFormBase::Find_Object(row, name);
        return n ? n->getComponent<plat::UiButton>() : nullptr;
    }
    static std::string Market(int n, int64_t price = 1000, int point = 10) {
        Json rows = Json::array();
        for (int i = 0; i < n; ++i)
            rows.push_back({{"id", 500 + i},
                            {"price", price},
                            {"point", point},
                            {"pm", "Sire " + std::to_string(i)},
                            {"skin", 3},
                            {"age", 30},
                            {"sex", 2},
                            {"run_type", 1},
                            {"d_min", 1200},
                            {"d_max", 1800},
                            {"weight", 470},
                            {"speed", 4}});
        return Json{{"market", rows}}.dump();
    }
    zrFormMarketHorse* Open_Market(const std::string& list) {
        auto* m = Form<zrFormMarketHorse>(C::ZR_FORM_MARKET_HORSE);
        Show(C::ZR_FORM_MARKET_HORSE, true);
        EXPECT_EQ(Sends(), V{"send 701/0/0"});
        EXPECT_TRUE(Recv(C::ZRS_MARKET_LIST, 0, list));
        return m;
    }
    static std::string Products() {
        return Json{{"iap",
                     {{{"product_id", "p.60"}, {"point", 60}, {"price", "$0.99"}, {"desc", "Sixty"}},
                      {{"product_id", "p.330"}, {"point", 330}, {"price", "$4.99"}, {"desc", "Many"}}}}}
            .dump();
    }
    zrFormMarketProduct* Open_Store(bool bInit = true) {
        auto* f = Form<zrFormMarketProduct>(C::ZR_FORM_MARKET_PRODUCT);
        Show(C::ZR_FORM_MARKET_PRODUCT, true);
        EXPECT_TRUE(Recv(C::ZRS_PRODUCT_DATA, 0, Products()));
        if (bInit) plat::Services::get().queue.pump();
        Sends();
        return f;
    }
    plat::Store& Store() { return plat::Services::get().store; }
    zrIAPManager& IAP() { return *OM->Get_IAPManager(); }
};

// ---- the shop menu ----

TEST_F(ShopTest, TheMenuHidesTheComingSoonAndWebButtonsOnATrialServer) {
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
        GUI->Clear_CloseList();
        Take();
        EXPECT_TRUE(Press(GUI->Get_Form(C::ZR_FORM_MARKET_MENU), nullptr, c.button));
        H().advance(300);
        EXPECT_FALSE(Open(C::ZR_FORM_MARKET_MENU)) << c.button;
        EXPECT_TRUE(Open(c.form)) << c.button;
        ASSERT_EQ(GUI->Get_CloseList().size(), 1u);
        EXPECT_EQ(GUI->Get_CloseList()[0]->Get_FormID(), c.form);
        Show(c.form, false);
    }
    // Code 46 names the page the store goes back to: 0 the menu, 1 the star upgrade.
    auto* store = Form<zrFormMarketProduct>(C::ZR_FORM_MARKET_PRODUCT);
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
        OM->Get_TutorialManager()->Set_Tutorial(true);
        EXPECT_FALSE(page->On_Escape()) << c.form;
        OM->Get_TutorialManager()->Set_Tutorial(false);
        H().advance(300);
        EXPECT_TRUE(page->Get_Active()) << c.form;
        EXPECT_TRUE(GUI->Get_CloseList().empty()) << c.form;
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
    OM->Get_EmojiManager()->Load_Emoji();
    auto* m = Open_Market(Market(2));
    Texts();
    Press(m, Button_In(m->Get_List()[1].get(), 3302), 3302);
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_HORSE_NAME));
    EXPECT_TRUE(m->Get_Active()) << "the name form opens on top";
    auto* name = GUI->Get_Form(C::ZR_FORM_HORSE_NAME);
    name->Find_Edit(3901)->setValue("Comet");
    Take();
    Press(name, nullptr, 3901);
    EXPECT_EQ(Sends(), V{"send 705/501/2"});
    EXPECT_EQ(Texts(), V{"Comet"});
    EXPECT_TRUE(Msg().Is_Wait());
}

TEST_F(ShopTest, CashAndPointsExactlyEnoughBuyAndOneShortIsRefusedLocally) {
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
        EXPECT_EQ(Open(C::ZR_FORM_HORSE_NAME), c.box.empty()) << c.freeCash << "/" << c.freePoint;
        V rf;
        for (auto& e : Take())
            if (e.rfind("rf 47", 0) == 0) rf.push_back(e);
        EXPECT_EQ(rf, c.box.empty() ? V{"rf 47/0"} : V{});
        EXPECT_EQ(Box(), c.box);
        Show(C::ZR_FORM_HORSE_NAME, false);
    }
}

TEST_F(ShopTest, TheOfferIsAskedOncePerInterfaceLoadAndRowsAreDrawnFromIt) {
    auto* m = Open_Market(Market(3));
    ASSERT_EQ(m->Get_List().size(), 3u);
    plat::Node* row = m->Get_List()[2].get();
    EXPECT_EQ(row->name(), "WI_03301");
    EXPECT_FLOAT_EQ(row->localPosition().y, -174.f * 2 - 2);
    EXPECT_FLOAT_EQ(row->localPosition().x, 48.f);
    EXPECT_EQ(Text(m, 3301, row), Fill(zrFormSteps::Message(138), "Sire 2"));
    EXPECT_EQ(Text(m, 3302, row), Fill(zrFormSteps::Message(136), {2}));
    EXPECT_EQ(m->Find_Sprite(3303, row)->sprite, "CO_0025");
    EXPECT_EQ(m->Find_Sprite(3305, row)->sprite, "CO_0027");
    EXPECT_EQ(Text(m, 3305, row), "1200 - 1800");
    Show(C::ZR_FORM_MARKET_HORSE, false);
    Show(C::ZR_FORM_MARKET_HORSE, true);
    EXPECT_EQ(Sends(), V{});
    EXPECT_EQ(m->Get_List().size(), 3u);
    // A new interface load drops the cache: the next showing asks again.
    m->ReLoad();
    Show(C::ZR_FORM_MARKET_HORSE, false);
    Show(C::ZR_FORM_MARKET_HORSE, true);
    EXPECT_EQ(Sends(), V{"send 701/0/0"});
}

TEST_F(ShopTest, TheNameReplyClosesTheNameFormOnSuccessOrWhenTheServerSaysSo) {
    const struct {
        int32_t code;
        uint16_t data;
        bool open;
        int32_t box;
    } cases[] = {{0, 0, false, 171}, {280, 0, true, 280}, {166, 1, false, 166}};
    for (auto& c : cases) {
        Show(C::ZR_FORM_HORSE_NAME, true);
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
    Json rep = {{"rep_market_horse", {{{"id", 900}, {"pm", "New sire"}, {"price", 5}, {"point", 1}}}},
                {"cash", "5000000000"},
                {"free_cash", 7},
                {"point", 8},
                {"free_point", 9}};
    ASSERT_TRUE(Recv(C::ZRS_MARKET_REPLACE_HORSE, 2, rep.dump()));
    EXPECT_EQ((*m->Get_Array())[2]["id"], 900);
    EXPECT_EQ(Text(m, 3301, m->Get_List()[2].get()), Fill(zrFormSteps::Message(138), "New sire"));
    EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), 5000000007);
    EXPECT_EQ(OM->Get_CharManager()->Get_Point(), 17);
    V rf;
    for (auto& e : Take())
        if (e.rfind("rf 1/", 0) == 0) rf.push_back(e);
    EXPECT_EQ(rf.size(), 1u) << "only the last setter refreshes";

    const plat::Json before = *m->Get_Array();
    const struct {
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
    auto* refresh = GUI->Get_Form(C::ZR_FORM_MARKET_REFRESH);
    for (auto& c : cases) {
        Money(0, 0, c.point, 0);
        Show(C::ZR_FORM_MARKET_REFRESH, true);
        EXPECT_EQ(Text(refresh, 3400), "50");
        Take();
        Press(refresh, nullptr, 3400);
        H().advance(300);
        EXPECT_FALSE(Open(C::ZR_FORM_MARKET_REFRESH));
        EXPECT_EQ(Sends(), c.sent) << c.point;
        EXPECT_EQ(Box(), c.box);
        Msg().Close_Wait();
    }
}

TEST_F(ShopTest, ARefreshReplyRemovesTheRowsKeepsTheCacheAndSetsThePoints) {
    auto* m = Open_Market(Market(3));
    Recv(C::ZRS_MARKET_REFRESH, 4, R"({"point":1,"free_point":1})");
    EXPECT_EQ(Box(), zrFormSteps::Message(4));
    EXPECT_EQ(m->Get_List().size(), 3u);
    EXPECT_EQ(OM->Get_CharManager()->Get_Point(), 10) << "code 4 changes nothing";
    Recv(C::ZRS_MARKET_REFRESH, 0, R"({"point":2,"free_point)");
    EXPECT_EQ(m->Get_List().size(), 3u) << "a text that does not parse changes nothing";
    Recv(C::ZRS_MARKET_REFRESH, 0, R"({"point":3,"free_point":4})");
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
    EXPECT_EQ(Sends(), (V{"send 353/0/0", "send 366/0/0"}));
    Show(C::ZR_FORM_MARKET_PRODUCT, false);
    Show(C::ZR_FORM_MARKET_PRODUCT, true);
    EXPECT_EQ(Sends(), (V{"send 353/0/0", "send 366/0/0"})) << "no list held yet";
    Recv(C::ZRS_PRODUCT_DATA, 0, Products());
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
        if (c.sent.size() == 2) base += c.after;
    }
    EXPECT_EQ(f->Get_List().size(), 2u);
}

TEST_F(ShopTest, AListInitialisesTheStoreOnceAndRowsAreDrawnAnEmptyListDoesNot) {
    auto* f = Form<zrFormMarketProduct>(C::ZR_FORM_MARKET_PRODUCT);
    Recv(C::ZRS_PRODUCT_DATA, 0, std::string(R"({"iap":[]})"));
    EXPECT_TRUE(Store().calls().empty());
    // Hidden, as the main map asks: the rows are made and the store set up.
    Recv(C::ZRS_PRODUCT_DATA, 0, Products());
    ASSERT_EQ(f->Get_List().size(), 2u);
    plat::Node* row = f->Get_List()[1].Get_Object();
    EXPECT_EQ(row->name(), "WI_03201");
    EXPECT_FLOAT_EQ(row->localPosition().x, -230.f);
    EXPECT_FLOAT_EQ(row->localPosition().y, 260.f - 94.f);
    EXPECT_EQ(Text(f, 3201, row), Fill(zrFormSteps::Message(125), {330}));
    EXPECT_EQ(Text(f, 3202, row), Fill(zrFormSteps::Message(126), "$4.99"));
    EXPECT_EQ(Text(f, 3203, row), "Many");
    ASSERT_EQ(Store().calls().size(), 1u);
    EXPECT_EQ(Store().calls()[0].op, "initialize");
    EXPECT_EQ(Store().calls()[0].detail, "p.60,p.330");
    EXPECT_FALSE(IAP().Get_Init());
    plat::Services::get().queue.pump();
    EXPECT_TRUE(IAP().Get_Init());
    Recv(C::ZRS_PRODUCT_DATA, 0, Products());
    EXPECT_EQ(Store().calls().size(), 1u) << "an initialised store is not set up again";
    // A list that does not parse keeps the rows.
    Recv(C::ZRS_PRODUCT_DATA, 0, std::string(R"({"iap":[{)"));
    EXPECT_EQ(f->Get_List().size(), 2u);
    Recv(C::ZRS_PRODUCT_DATA, 0, std::string(R"({"iap":[]})"));
    EXPECT_TRUE(f->Get_List().empty());
}

TEST_F(ShopTest, StoreOutcomesOfABuyShowTheirMessages) {
    const struct {
        const char* name;
        bool init;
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
        plat::Services::reset();
        OM->Replace_Manager(zrObjectManager::SLOT_IAP, std::make_unique<zrIAPManager>());
        if (c.unavailable) Store().setUnavailable(c.unavailable);
        if (c.fails) Store().queueOutcome({.success = false, .failure = c.failure});
        auto* f = Open_Store(c.init);
        Logs.clear();
        Press(f, Button_In(f->Get_List()[0].Get_Object(), 3201), 3201);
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
        Store().queueOutcome({.receipt = r330});
        Store().queueOutcome({.receipt = r60});
        auto* f = Open_Store();
        Texts();
        Press(f, Button_In(f->Get_List()[1].Get_Object(), 3201), 3201);
        Press(f, Button_In(f->Get_List()[0].Get_Object(), 3201), 3201);
        EXPECT_TRUE(Msg().Is_Wait());
        plat::Services::get().queue.pump();
        EXPECT_EQ(Sends(), (V{"send 355/0/1", "send 355/0/1"})) << c.first;
        EXPECT_EQ(Texts(), (V{r330, r60})) << c.first;
        EXPECT_EQ(Store().pending(), (V{"p.330", "p.60"})) << c.first;
        // The line was lost: the relogin sends both receipts again.
        IAP().On_ReLogin();
        EXPECT_EQ(Texts(), (V{r330, r60})) << c.first;

        // An answer naming no pending transaction, or none of two, finishes nothing.
        for (const char* tx : {"T-9", static_cast<const char*>(nullptr)}) {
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
        EXPECT_EQ(Store().calls().back().op, "complete");
        EXPECT_EQ(Store().calls().back().detail, c.first);
        EXPECT_EQ(Box(), zrFormSteps::Message(1513)) << c.first;
        EXPECT_EQ(OM->Get_CharManager()->Get_Point(), 340);
        Recv(C::ZRS_IAP_BUY, 0, answer(c.second, 670));
        EXPECT_TRUE(Store().pending().empty()) << c.first;
        EXPECT_EQ(Store().calls().back().detail, c.second);
        EXPECT_EQ(Box(), zrFormSteps::Message(127)) << c.first;
        EXPECT_TRUE(IAP().Get_Pending().empty()) << c.first;
        Sends();
        IAP().On_ReLogin();
        EXPECT_EQ(Sends(), V{}) << "nothing pending, nothing sent";
        Show(C::ZR_FORM_MARKET_PRODUCT, false);
    }
}

TEST_F(ShopTest, FirstPurchaseMarksFollowTheSettingAndGoAfterASuccessfulPurchase) {
    const struct {
        int32_t enChase;
        int16_t fir;
        bool mark;
    } cases[] = {{0, 0, false}, {1, 0, true}, {1, 1, false}};
    for (auto& c : cases) {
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
    Recv(C::ZRS_IAP_BUY, 0, nullptr);
    EXPECT_EQ(Box(), zrFormSteps::Message(127));
    EXPECT_EQ(OM->Get_CharManager()->Get_PData()->iFirChase, 1);
    for (auto& o : f->Get_List()) EXPECT_FALSE(Shown(f, 3203, o.Get_Object()));
    bool rf = false;
    for (auto& e : Take()) rf = rf || e == "rf 67/0";
    EXPECT_TRUE(rf);
}

TEST_F(ShopTest, AnEventOfTypeOneMarksEveryRowAndOtherTypesChangeNothing) {
    auto* f = Open_Store();
    plat::Node* row = f->Get_List()[0].Get_Object();
    const std::string plain = Text(f, 3201, row);
    for (const char* text : {R"({"type":2})", R"({"type":)", R"({})"}) {
        Recv(C::ZRS_IAP_EVENT, 0, std::string(text));
        EXPECT_EQ(Text(f, 3201, row), plain) << text;
        EXPECT_FALSE(Shown(f, 3202, row)) << text;
    }
    Recv(C::ZRS_IAP_EVENT, 0, std::string(R"({"type":1})"));
    EXPECT_EQ(Text(f, 3201, row), Fill(zrFormSteps::Message(446), {60}));
    EXPECT_TRUE(Shown(f, 3202, row));
}

// ---- the packages ----

Json Package(int id, int point, std::vector<std::pair<int, int>> items) {
    Json p = {
        {"id", id}, {"name", "Pack " + std::to_string(id)}, {"point", point}, {"da1", "A"}, {"da2", "B"}};
    for (size_t k = 0; k < items.size(); ++k) {
        p["n" + std::to_string(k + 1)] = items[k].first;
        p["c" + std::to_string(k + 1)] = items[k].second;
    }
    return p;
}

TEST_F(ShopTest, APackageShowsItsItemsAndDescribesThemByName) {
    Tables(Json::array({zr::test::Item_Row(8001, {1}), zr::test::Item_Row(8101, {1})}), Json::array());
    const std::string m480 = zrFormSteps::Message(480), m28 = zrFormSteps::Message(28);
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
        if (c.shown[0]) {
            EXPECT_EQ(Text(f, 4101, f->Find_Sprite(4101, row)->node()),
                      "x" + std::to_string(c.items[0].second));
        }
    }
    // Rows step down by 260.
    Recv(C::ZRS_PACKAGE_ITEM_LIST, 0,
         Json{{"package_item", {Package(1, 10, {}), Package(2, 20, {})}}}.dump());
    EXPECT_FLOAT_EQ(f->Get_List()[1].Get_Object()->localPosition().y, 0.f);
    Recv(C::ZRS_PACKAGE_ITEM_LIST, 0, std::string(R"({"package_item":[)"));
    EXPECT_EQ(f->Get_List().size(), 2u) << "a text that does not parse changes nothing";
}

TEST_F(ShopTest, TheListIsAskedAtMostOnceAMinuteWhileHeld) {
    Show(C::ZR_FORM_PACKAGE_ITEM, true);
    EXPECT_EQ(Sends(), V{"send 369/0/0"});
    Recv(C::ZRS_PACKAGE_ITEM_LIST, 0, Json{{"package_item", {Package(1, 10, {})}}}.dump());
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
    EXPECT_EQ(f->Get_SelID(), 8);
    EXPECT_EQ(Box(), zrFormSteps::Message(139));
    EXPECT_EQ(Sends(), V{});
    Press(f, Button_In(f->Get_List()[0].Get_Object(), 4101), 4101);
    EXPECT_EQ(Msg().Get_Style1(), 1);
    EXPECT_EQ(Box(), zrStallText::Fill_Text(zrFormSteps::Message(479), {"10", "Pack 7"}));
    EXPECT_EQ(Sends(), V{"send 371/7/0"});
    EXPECT_TRUE(Msg().Is_Wait());
    Recv(C::ZRS_PACKAGE_ITEM_BUY, 1801, nullptr);
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(Box(), zrFormSteps::Message(1801));
    EXPECT_EQ(f->Get_List().size(), 2u);
}

// ---- the cash exchange ----

TEST_F(ShopTest, TheExchangeAmountMovesWithinThePointsAndItsCashIsSixtyFourBit) {
    auto* f = Form<zrFormCashExchange>(C::ZR_FORM_CASH_EXCHANGE);
    Money(0, 0, 10, 0);
    Show(C::ZR_FORM_CASH_EXCHANGE, true);
    EXPECT_EQ(Text(f, 15901), "1");
    EXPECT_EQ(Text(f, 15902), "400");
    for (int i = 0; i < 15; ++i) Press(f, nullptr, 15902);
    EXPECT_EQ(f->Get_NumPoint(), 10);
    EXPECT_EQ(Text(f, 15902), "4000");
    EXPECT_FLOAT_EQ(f->Find_Slider(15901)->getValue(), 1.f);
    // A drag after the buttons counts, even where the slider did not move.
    f->Find_Slider(15901)->setValue(0.55f);
    EXPECT_EQ(f->Get_NumPoint(), 5);
    EXPECT_EQ(Text(f, 15901), "5");
    Press(f, nullptr, 15901);
    EXPECT_EQ(f->Get_NumPoint(), 4);
    // A second opening leaves one change handler.
    Show(C::ZR_FORM_CASH_EXCHANGE, false);
    Show(C::ZR_FORM_CASH_EXCHANGE, true);
    EXPECT_EQ(f->Find_Slider(15901)->OnChange.Count(), 1u);

    Money(0, 0, 6'000'000, 0);
    Show(C::ZR_FORM_CASH_EXCHANGE, false);
    Show(C::ZR_FORM_CASH_EXCHANGE, true);
    f->Find_Slider(15901)->setValue(1.f);
    EXPECT_EQ(f->Get_NumPoint(), 6'000'000);
    EXPECT_EQ(Text(f, 15902), "2400000000");
    Take();
    Press(f, nullptr, 15903);
    EXPECT_EQ(Box(), Fill(zrFormSteps::Message(230), {6'000'000, 2'400'000'000}));
    EXPECT_EQ(Sends(), V{"send 361/6000000/0"});
    Recv(C::ZRS_CASH_EXCHANGE, 0,
         std::string(R"({"cash":"2400000000","free_cash":0,"point":0,"free_point":0})"));
    H().advance(300);
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_FALSE(f->Get_Active());
    EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), 2'400'000'000);
}

TEST_F(ShopTest, WithNoPointsTheExchangeRefusesWithoutDividingByZero) {
    auto* f = Form<zrFormCashExchange>(C::ZR_FORM_CASH_EXCHANGE);
    Money(0, 0, 0, 0);
    const struct {
        int32_t button;  // 0: none
        int32_t box;
    } cases[] = {{0, 139}, {15902, 229}, {15901, 229}};
    for (auto& c : cases) {
        Show(C::ZR_FORM_CASH_EXCHANGE, true);
        EXPECT_FLOAT_EQ(f->Find_Slider(15901)->getValue(), 0.f);
        if (c.button) Press(f, nullptr, c.button);
        Take();
        Press(f, nullptr, 15903);
        EXPECT_EQ(Box(), zrFormSteps::Message(c.box)) << c.button;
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
