// The shop against the local game server's world over loopback, with the
// recorded store answering on the engine's frames: the market asked once per
// interface load, a purchase named and replaced, the refresh; the points store's
// request rule, and a store purchase that stays pending until the world's 356,
// also across a lost line and the relogin.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "breeding/zrFormMarketHorse.h"
#include "breeding/zrFormMarketProduct.h"
#include "breeding/zrIAPManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "platform/io/Services.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tests/support/ErrorLines.h"
#include "tools/content/ContentGen.h"
#include "tools/server/ShopPart.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

class ShopNetTest : public zr::test::StableNetFixture {
protected:
    void SetUp() override {
        plat::Services::reset();
        StableNetFixture::SetUp();
        plat::Services::get().store.keepIn(Root / "docs");
        plat::Services::get().queue.attach(H->engine());
    }
    void TearDown() override {
        plat::Services::get().queue.detach();
        StableNetFixture::TearDown();
        plat::Services::reset();
    }
    // The client process ends and starts again over the same documents folder: engine,
    // object manager and platform services all made anew; the world stays up.
    void Restart() {
        plat::Services::get().queue.detach();
        D.reset();
        H.reset();
        zrMain::Release_All();
        plat::Services::reset();
        plat::Services::get().store.keepIn(Root / "docs");
        H = std::make_unique<plat::test::Harness>();
        ASSERT_TRUE(H->boot("Start"));
        H->frame();
        OM = zrMain::Get_ObjMgr();
        ASSERT_NE(OM, nullptr);
        plat::Services::get().queue.attach(H->engine());
    }
    size_t Calls(const std::string& op, const std::string& detail) {
        size_t n = 0;
        for (auto& c : plat::Services::get().store.calls()) n += c.op == op && c.detail == detail;
        return n;
    }
    template <class T>
    T* Form(int32_t id) {
        return static_cast<T*>(OM->Get_GUIManager()->Get_Form(id));
    }
    zrMessageManager& Msg() { return *OM->Get_MessageManager(); }
    size_t Count(uint16_t type) { return Local.tcp.countOfType(type); }
    std::vector<zrtools::Message> Of(uint16_t type) {
        std::vector<zrtools::Message> out;
        for (auto& r : Local.tcp.received())
            if (r.message.type == type) out.push_back(r.message);
        return out;
    }
    // The box's text once one shows; the box then answered.
    std::string Box() {
        if (!Run([&] { return Msg().Is_Message() && !Msg().Is_Wait(); }, 15)) return "";
        std::string t = Msg().Get_Text();
        Msg().Click_OK();
        return t;
    }
    void Open_Menu() { Open_Market(); }
    void Open_Store(size_t list) { Open_Points_Store(list); }
    void Close_Store() {
        ASSERT_NO_FATAL_FAILURE(Press("BU_03200"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MARKET_MENU); }));
    }
    // Moves the device clock on in steps that each let a keep-alive go and come
    // back (waited for without game time), so the line never looks silent.
    void Later(int64_t seconds) {
        while (seconds > 0) {
            const int64_t step = std::min<int64_t>(seconds, 50);
            seconds -= step;
            const size_t alive = Count(8003);
            H->clock().setEpochMicros(H->clock().epochMicros() + step * 1'000'000);
            if (step > 12) {
                ASSERT_TRUE(H->settle([&] { return Count(8003) > alive; }, 30));
            }
        }
    }
};

TEST_F(ShopNetTest, AMarketHorseIsBoughtNamedAndReplacedAndTheRefreshBringsANewOffer) {
    ASSERT_NO_FATAL_FAILURE(Login());
    // The name rules need the emoji list, which the patch set brings on the start road.
    OM->Get_FileManager()->Write_File(zrcontent::Make_Table(zrcontent::Emoji_Rows()), 0, "zrEmoji.bytes");
    OM->Get_EmojiManager()->Load_Emoji();
    ASSERT_NO_FATAL_FAILURE(Open_Menu());
    auto* m = Form<zrFormMarketHorse>(C::ZR_FORM_MARKET_HORSE);
    ASSERT_NO_FATAL_FAILURE(Press("BU_03001"));
    ASSERT_TRUE(Run([&] { return m->Get_List().size() == 5; }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_03300"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MARKET_MENU); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_03001"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MARKET_HORSE); }));
    const int first = (*m->Get_Array())[0]["id"].get<int>();

    // The record holds paid and free cash: mode 3.
    ASSERT_NO_FATAL_FAILURE(Press("WI_03301/BU_03302"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_HORSE_NAME); }));
    ASSERT_TRUE(D->Type("ED_03901", "Comet", false));
    ASSERT_NO_FATAL_FAILURE(Press("BU_03901"));
    EXPECT_EQ(Box(), zrFormSteps::Message(171));
    EXPECT_TRUE(Run([&] { return !Open(C::ZR_FORM_HORSE_NAME); })) << "the name form closes";
    auto names = Of(C::ZRC_MARKET_HORSE_NAME);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].da1, first);
    EXPECT_EQ(names[0].data, 3);
    EXPECT_EQ(names[0].payload, "Comet");
    ASSERT_TRUE(Run([&] { return (*m->Get_Array())[0]["id"].get<int>() != first; }));
    EXPECT_EQ(m->Get_List().size(), 5u);
    EXPECT_EQ(Count(C::ZRC_MARKET_LIST), 1u) << "the reopened market asks nothing";

    // The refresh: the world's new offer follows its totals unasked and fills the rows.
    std::set<int> shown;
    for (const auto& row : *m->Get_Array()) shown.insert(row["id"].get<int>());
    ASSERT_NO_FATAL_FAILURE(Press("BU_03301"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MARKET_REFRESH); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_03400"));
    ASSERT_TRUE(
        Run([&] { return !Msg().Is_Wait() && shown.count((*m->Get_Array())[0]["id"].get<int>()) == 0; }));
    EXPECT_EQ(Count(C::ZRC_MARKET_REFRESH), 1u);
    EXPECT_EQ(Count(C::ZRC_MARKET_LIST), 1u) << "the new offer comes unasked";
    EXPECT_EQ(m->Get_List().size(), 5u);
    for (const auto& row : *m->Get_Array()) EXPECT_EQ(shown.count(row["id"].get<int>()), 0u) << row.dump();
}

TEST_F(ShopNetTest, TheProductListIsAskedAgainOnlyAfterThreeHundredSecondsAndAPurchaseWaitsForTheWorld) {
    // The world keeps its answer to the receipt back until the test sends it.
    ASSERT_NO_FATAL_FAILURE(Login());
    Local.tcp.onMessage(C::ZRC_IAP_BUY, zrtools::Reply::of({}));
    // The main map's own request builds the hidden store's rows and sets up the store.
    auto* f = Form<zrFormMarketProduct>(C::ZR_FORM_MARKET_PRODUCT);
    ASSERT_TRUE(H->settle([&] { return f->Get_List().size() == 3 && OM->Get_IAPManager()->Get_Init(); }, 30));
    EXPECT_EQ(Count(C::ZRC_PRODUCT_DATA), 1u);
    EXPECT_EQ(plat::Services::get().store.calls()[0].detail, "zr.points.60,zr.points.330,zr.points.700");
    ASSERT_NO_FATAL_FAILURE(Open_Menu());
    // The store's first showing asks for its own list.
    ASSERT_NO_FATAL_FAILURE(Open_Store(2));
    ASSERT_TRUE(Run([&] { return Count(C::ZRC_IAP_EVENT) == 1; }));

    const struct {
        int64_t later;
        size_t list, event;
    } cases[] = {{200, 2, 2}, {101, 3, 3}};  // 200 s, then 301 s after the request
    for (auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Close_Store());
        ASSERT_NO_FATAL_FAILURE(Later(c.later));
        ASSERT_NO_FATAL_FAILURE(Open_Store(c.list));
        ASSERT_TRUE(Run([&] { return Count(C::ZRC_IAP_EVENT) == c.event; }));
        EXPECT_EQ(Count(C::ZRC_PRODUCT_DATA), c.list) << c.later;
    }

    auto& store = plat::Services::get().store;
    ASSERT_NO_FATAL_FAILURE(Press("WI_03201/BU_03201"));
    ASSERT_TRUE(Run([&] { return Count(C::ZRC_IAP_BUY) == 1; }));
    const auto buy = Of(C::ZRC_IAP_BUY)[0];
    EXPECT_EQ(buy.payload, R"({"Store":"local","TransactionID":"1","Payload":"zr.points.60"})");
    EXPECT_EQ(buy.da1, 0);
    EXPECT_EQ(buy.data, 1);
    H->frame();
    EXPECT_EQ(store.pending(), std::vector<std::string>{"zr.points.60"});
    EXPECT_TRUE(Msg().Is_Wait());
    ASSERT_TRUE(
        World.push(C::ZRS_IAP_BUY, 0, R"({"cash":"1500000","free_cash":25000,"point":380,"free_point":30})"));
    EXPECT_EQ(Box(), zrFormSteps::Message(127));
    EXPECT_TRUE(store.pending().empty());
    EXPECT_EQ(store.calls().back().op, "complete");
    EXPECT_EQ(OM->Get_CharManager()->Get_Point(), 410);
}

TEST_F(ShopNetTest, AReceiptWhoseLineDropsBeforeTheAnswerGoesAgainAfterTheReloginAndIsCreditedOnce) {
    World.shop().dropBeforeIapAnswer(1);
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(Open_Menu());
    ASSERT_NO_FATAL_FAILURE(Open_Store(2));
    auto& store = plat::Services::get().store;
    ASSERT_NO_FATAL_FAILURE(Press("WI_03201/BU_03201"));
    ASSERT_TRUE(Run([&] { return World.shop().receipts().size() == 1; }));
    EXPECT_EQ(store.pending(), std::vector<std::string>{"zr.points.60"});
    // The write thread reconnects, the relogin is answered and the receipt goes again.
    ASSERT_TRUE(Run([&] { return store.pending().empty(); }, 60));
    EXPECT_GE(Count(3), 1u);
    const auto receipts = World.shop().receipts();
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_EQ(receipts[0], receipts[1]);
    EXPECT_EQ(Box(), zrFormSteps::Message(127));
    EXPECT_EQ(OM->Get_CharManager()->Get_Point(), 410);
}

// A product list longer than the store shows builds its first products up to the
// cap in server order, logs each refused list once, and a purchase still goes.
TEST_F(ShopNetTest, ALongProductListBuildsTheFirstRowsUpToTheCapAndAPurchaseStillGoes) {
    zr::test::ErrorLines errors;
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(Open_Menu());
    ASSERT_NO_FATAL_FAILURE(Open_Store(2));
    auto* f = Form<zrFormMarketProduct>(C::ZR_FORM_MARKET_PRODUCT);
    const size_t cap = zrFormMarketProduct::MAX_ROWS;
    const struct {
        size_t count;
        int lines;  // refusal lines so far
    } cases[] = {{cap, 0}, {19000, 1}, {cap + 1, 2}};
    for (const auto& c : cases) {
        // The first product is the store's; the rest are empty entries, so that
        // 19,000 fit one message.
        // The first product's points tell this list's rows from the last one's.
        const int32_t first = 1000 + int32_t(&c - cases);
        std::string payload =
            R"({"iap":[{"product_id":"zr.points.60","point":)" + std::to_string(first) + "}";
        for (size_t i = 1; i < c.count; ++i) payload += i + 1 == c.count ? R"(,{"point":7})" : ",{}";
        payload += "]}";
        ASSERT_TRUE(World.push(C::ZRS_PRODUCT_DATA, 0, payload)) << c.count;
        // The marker after the list: the event reply's mark reaches the shown rows.
        ASSERT_TRUE(World.push(C::ZRS_IAP_EVENT, 0, R"({"type":1})"));
        // Real work only (a long message through the line and the reader), so the
        // frames wait without moving game time.
        ASSERT_TRUE(H->settle(
            [&] {
                const auto& rows = f->Get_List();
                if (rows.size() != std::min(c.count, cap) || rows.front().Get_ID() != first) return false;
                if (!rows.back().Get_Object()) return false;
                auto* mark = f->Find_Sprite(3202, rows.back().Get_Object());
                return mark && mark->node()->activeSelf();
            },
            plat::test::kRealWorkSec))
            << c.count;
        EXPECT_EQ(f->Get_List().back().Get_ID(), c.count > cap ? 0 : 7) << "the first ones, in server order";
        EXPECT_EQ(f->Get_Array()->size(), std::min(c.count, cap));
        int lines = 0;
        for (auto& l : errors.lines) lines += l.find("Recv_Product count = ") != std::string::npos;
        EXPECT_EQ(lines, c.lines) << c.count;
        if (c.lines > 0) {
            EXPECT_TRUE(errors.has("Recv_Product count = " + std::to_string(c.count) + " > 100"));
        }
    }
    ASSERT_NO_FATAL_FAILURE(Press("WI_03201/BU_03201"));
    ASSERT_TRUE(Run([&] { return Count(C::ZRC_IAP_BUY) == 1; }));
    EXPECT_NE(Of(C::ZRC_IAP_BUY)[0].payload.find("zr.points.60"), std::string::npos);
    EXPECT_EQ(Box(), zrFormSteps::Message(127));
}

TEST_F(ShopNetTest, APurchaseWhoseClientStopsBeforeTheAnswerIsHandedOverAgainAfterTheRestartAndCreditedOnce) {
    // The world takes the receipt and the line drops before its answer; the client then ends.
    World.shop().dropBeforeIapAnswer(1);
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(Open_Menu());
    ASSERT_NO_FATAL_FAILURE(Open_Store(2));
    const int32_t before = OM->Get_CharManager()->Get_Point();
    ASSERT_NO_FATAL_FAILURE(Press("WI_03201/BU_03201"));
    ASSERT_TRUE(Run([&] { return World.shop().receipts().size() == 1; }));
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(plat::Services::get().store.pending(), std::vector<std::string>{"zr.points.60"});

    // The main map's product list sets the store up, which hands the purchase over again.
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_TRUE(Run([&] { return plat::Services::get().store.pending().empty(); }));
    EXPECT_EQ(Box(), zrFormSteps::Message(127));
    const auto receipts = World.shop().receipts();
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_EQ(receipts[1], receipts[0]);
    EXPECT_EQ(Calls("deliver", "1"), 1u);
    EXPECT_EQ(Calls("complete", "1"), 1u);
    EXPECT_EQ(OM->Get_CharManager()->Get_Point(), before + 60);

    // Finished: the next start hands nothing over. The store's own requests, sent after
    // its set-up, mark the point by which a receipt would have reached the world.
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_TRUE(plat::Services::get().store.pending().empty());
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_TRUE(Run([&] { return OM->Get_IAPManager()->Get_Init(); }));
    const size_t events = Count(C::ZRC_IAP_EVENT);
    ASSERT_NO_FATAL_FAILURE(Open_Menu());
    ASSERT_NO_FATAL_FAILURE(Press("BU_03003"));
    ASSERT_TRUE(Run([&] { return Count(C::ZRC_IAP_EVENT) > events; }));
    EXPECT_EQ(World.shop().receipts().size(), 2u);
    EXPECT_EQ(Calls("deliver", "1"), 0u);
    EXPECT_EQ(OM->Get_CharManager()->Get_Point(), before + 60);
}

}  // namespace
