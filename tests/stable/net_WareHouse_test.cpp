// The warehouse against the local game server's stable world over loopback:
// the page requests of an opening and of the other mode, putting a horse away
// onto the tab's page, taking it out, expanding, and a stored horse's card.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormHorseData.h"
#include "stable/zrFormStallMenu.h"
#include "stable/zrFormWareHouse.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/HorseFixture.h"
#include "tests/stable/StableNetFixture.h"
#include "tests/support/Harness.h"
#include "tools/server/WarehousePart.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

// A stored horse with values the tests can recognise. The distance 1400 and d_max 2200 are what
// the card later shows as "1400 - 2200", and skin 4 is checked on the card's horse.
plat::Json Stored(int id, const char* name) {
    plat::Json h = zr::test::Horse(id, 40, 60, 1400, -3600);
    h["horse_name"] = name;
    h["skin"] = 4;
    h["d_max"] = 2200;
    h["run_type"] = 1;
    return h;
}

// Runs the warehouse form against a world with one stored horse on each side. SetUp logs in, waits
// for both stables and keeps plain pointers to the forms, which the GUI manager owns. The tests
// then click by id, and compare what the form shows with what the server received.
class NetWareHouse : public zr::test::StableNetFixture {
protected:
    std::string World_Text() override {
        // The sizes are picked for the edges: 99 leaves room for exactly one expansion to 100, and
        // 1 makes the breeding side full with horse 401 alone. The cash covers the expansion:
        // 500000 - 10000 = 490000.
        plat::Json w = {
            {"create_state", 3},
            {"char",
             {{"user_id", 77},
              {"name", "Rider"},
              {"level", 12},
              {"cash", "500000"},
              {"num_rware", 99},
              {"num_mware", 1}}},
            {"rhorse", {zr::test::Horse(1, 30, 50, 1000, -3600), zr::test::Horse(2, 40, 50, 1000, -3600)}},
            {"bhorse", {zr::test::Horse(11, 80, 0, 1000, -3600)}},
            {"rware", {{Stored(301, "Kept Star")}}},
            {"mware", {{Stored(401, "Old Mare")}}}};
        return w.dump();
    }
    void SetUp() override {
        StableNetFixture::SetUp();
        // An ASSERT that fails in a called method returns only from that method, so SetUp has to
        // look for the failure itself before going on.
        if (HasFatalFailure()) return;
        // The world's times against the client's (virtual) clock.
        const int64_t t0 = zrObjectManager::Get_Second();
        // The world's clock is fixed at the client's current second before Login, so that the
        // horses' relative times are turned into times the client's clock agrees with.
        World.setClock([t0] { return t0; });
        Login();
        if (HasFatalFailure()) return;
        // The lists can still be on their way when Login returns. Every test counts on two race
        // horses and one breeding horse.
        ASSERT_TRUE(Run([&] {
            return OM->Get_RHorseManager()->Get_NumHorse() == 2 &&
                   OM->Get_BHorseManager()->Get_NumHorse() == 1;
        }));
        OM->Get_MessageManager()->Load_Message(true);
        GUI = OM->Get_GUIManager();
        Menu = static_cast<zrFormStallMenu*>(GUI->Get_Form(C::ZR_FORM_STALL_MENU));
        Form = static_cast<zrFormWareHouse*>(GUI->Get_Form(C::ZR_FORM_WARE_HOUSE));
        Card = static_cast<zrFormHorseData*>(GUI->Get_Form(C::ZR_FORM_HORSE_DATA));
    }
    // Row actions need the row's button, which tells the form which entry is meant; for the page's
    // own buttons the id is enough and b is null.
    bool Click(zrIFormBase* f, plat::UiButton* b, int32_t id) {
        bool bSound = false;
        return f->On_ButtonClick(b, id, bSound);
    }
    // The stable page, then its warehouse button; until the warehouse shows and no wait box.
    void Open_Ware() {
        GUI->Display(C::ZR_FORM_STALL_MENU, true);
        ASSERT_TRUE(Run([&] { return Menu->Get_Active(); }));
        Click(Menu, nullptr, 8004);
        ASSERT_TRUE(Run([&] { return Form->Get_Active() && !OM->Get_MessageManager()->Is_Wait(); }));
    }
    void Close_Ware() {
        Click(Form, nullptr, 9700);
        ASSERT_TRUE(Run([&] { return !Form->Get_Active(); }));
    }
    // Finds a row by horse id and returns null when there is none. The lists also hold rows
    // without a horse, so their size does not tell whether a horse is present.
    plat::UiButton* Row(const std::vector<zrHObject>& l, int id) {
        for (auto& r : l)
            if (r.Get_ID() == id) return r.Get_Object()->getComponent<plat::UiButton>();
        return nullptr;
    }
    bool Has(const std::vector<zrHObject>& l, int id) { return Row(l, id) != nullptr; }
    // The 621 requests the server got: "page/mode".
    std::vector<std::string> Asked() {
        // Lists the requests in the order received since the log was last cleared.
        std::vector<std::string> out;
        for (auto& r : Local.tcp.received())
            if (r.message.type == C::ZRC_WARE_LIST)
                out.push_back(std::to_string(r.message.da1) + "/" + std::to_string(r.message.data));
        return out;
    }
    std::string Label(int32_t id) { return Form->Find_Label(id)->getText(); }

    zrGUIManager* GUI = nullptr;
    zrFormStallMenu* Menu = nullptr;
    zrFormWareHouse* Form = nullptr;
    zrFormHorseData* Card = nullptr;
};

TEST_F(NetWareHouse, PagesAreAskedOnceAModeAndTheOtherModeStartsAgain) {
    ASSERT_NO_FATAL_FAILURE(Open_Ware());
    using V = std::vector<std::string>;
    ASSERT_TRUE(Run([&] { return Form->Get_Ware(0) != nullptr; }));
    // An opening asks all six pages of mode 0 in order. The second opening below must add none,
    // because the pages are kept while the mode stays the same.
    EXPECT_EQ(Asked(), (V{"0/0", "1/0", "2/0", "3/0", "4/0", "5/0"}));
    EXPECT_TRUE(Has(Form->Get_WList(0), 301));
    EXPECT_EQ(Form->Find_Label(9733, Row(Form->Get_WList(0), 301)->node())->getText(), "Kept Star");
    // The first label is stored horses over warehouse size, the second is horses in the stable
    // over its places.
    EXPECT_EQ(Label(9701), "1/99");
    EXPECT_EQ(Label(9702), "2/20");
    EXPECT_EQ(Form->Get_SList().size(), 10u);
    ASSERT_NO_FATAL_FAILURE(Close_Ware());
    ASSERT_NO_FATAL_FAILURE(Open_Ware());
    // That nothing was sent cannot be waited for with Run, so the marker is sent before the
    // requests are counted.
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(Asked().size(), 6u);
    ASSERT_NO_FATAL_FAILURE(Close_Ware());

    // The breeding side: its own six pages and its own size; it is full.
    ASSERT_TRUE(Run([&] { return Menu->Get_Active(); }));
    // The first click turns the menu to the breeding side; the second opens the warehouse in that
    // mode.
    Click(Menu, nullptr, 8001);
    Click(Menu, nullptr, 8004);
    ASSERT_TRUE(Run([&] { return Form->Get_Active() && Form->Get_Ware(0) != nullptr; }));
    V all = Asked();
    // Skips the six requests of mode 0. Changing the mode drops the kept pages, so all six are
    // asked again, now with mode 1.
    EXPECT_EQ(V(all.begin() + 6, all.end()), (V{"0/1", "1/1", "2/1", "3/1", "4/1", "5/1"}));
    EXPECT_TRUE(Has(Form->Get_WList(0), 401));
    EXPECT_FALSE(Has(Form->Get_WList(0), 301));
    EXPECT_EQ(Label(9701), "1/1");
    EXPECT_EQ(Label(9702), "1/15");
    // Selects horse 11 and tries to put it away. With 1 of 1 places used the put ends in a
    // message, and the horse must still be in the stable.
    Click(Form, Row(Form->Get_SList(), 11), 9720);
    Click(Form, nullptr, 9703);
    auto* msg = OM->Get_MessageManager();
    ASSERT_TRUE(Run([&] { return msg->Is_Message1() && !msg->Is_Wait(); }));
    EXPECT_EQ(msg->Get_Text(), "The warehouse is full.");
    EXPECT_NE(OM->Get_BHorseManager()->Get_HorseByID(11), nullptr);
}

TEST_F(NetWareHouse, APutGoesToTheTabsPageShowsThereAndATakeOutBringsItBack) {
    ASSERT_NO_FATAL_FAILURE(Open_Ware());
    ASSERT_TRUE(Run([&] { return Has(Form->Get_SList(), 1); }));
    Click(Form, Row(Form->Get_SList(), 1), 9720);
    EXPECT_EQ(Form->Get_SSelID(), 1);
    Click(Form, nullptr, 9706);  // page 2
    // Cleared after the page change and just before the put, so that the first entry in the log is
    // the put itself.
    Local.tcp.clearLog();
    Click(Form, nullptr, 9703);
    ASSERT_TRUE(Run([&] { return Has(Form->Get_WList(2), 1); }));
    auto got = Local.tcp.received();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0].message.type, C::ZRC_WARE_PUT);
    EXPECT_EQ(got[0].message.da1, 1);
    // The put names the horse in da1 and the target page in the payload. Only that page is asked
    // again, not all six.
    EXPECT_EQ(got[0].message.payload, "2");
    EXPECT_EQ(Asked(), std::vector<std::string>{"2/0"});
    EXPECT_EQ(OM->Get_RHorseManager()->Get_HorseByID(1), nullptr);
    EXPECT_FALSE(Has(Form->Get_SList(), 1));
    EXPECT_EQ(Label(9701), "2/99");
    EXPECT_EQ(Label(9702), "1/20");
    // The put's wait box closes (its closing tween may still run); the page's re-ask opens none.
    EXPECT_TRUE(Run([&] { return !OM->Get_MessageManager()->Is_Wait(); }));
    // The server's own page 2 of mode 0 is checked too, so the move is confirmed on both sides.
    EXPECT_EQ(World.warehouse().warePage(0, 2).size(), 1u);

    // Out again: the entry goes at once, the horse comes back through 553.
    Click(Form, Row(Form->Get_WList(2), 1), 9740);
    EXPECT_EQ(Form->Get_WSelID(), 1);
    Click(Form, nullptr, 9702);
    ASSERT_TRUE(Run([&] { return OM->Get_RHorseManager()->Get_HorseByID(1) != nullptr; }));
    EXPECT_FALSE(Has(Form->Get_WList(2), 1));
    // Taking a horse out blanks its row; the page keeps its ten rows.
    EXPECT_EQ(Form->Get_WList(2).size(), 10u);
    EXPECT_TRUE(Has(Form->Get_SList(), 1));
    EXPECT_EQ(Label(9701), "1/99");
    EXPECT_EQ(Label(9702), "2/20");
    EXPECT_TRUE(World.warehouse().warePage(0, 2).empty());
}

TEST_F(NetWareHouse, ExpansionAndAStoredHorsesCard) {
    ASSERT_NO_FATAL_FAILURE(Open_Ware());
    ASSERT_TRUE(Run([&] { return Has(Form->Get_WList(0), 301); }));
    auto* pd = OM->Get_CharManager()->Get_PData();
    Click(Form, nullptr, 9701);
    zrIFormBase* confirm = GUI->Get_Form(C::ZR_FORM_CONFIRM);
    ASSERT_TRUE(Run([&] { return confirm->Get_Active(); }));
    // The confirm form shows the price and the new size, and nothing is sent until its own button
    // is clicked.
    EXPECT_EQ(confirm->Find_Label(3502)->getText(), "10000");
    EXPECT_EQ(confirm->Find_Label(3501)->getText(), "100");
    Click(confirm, nullptr, 3500);
    ASSERT_TRUE(Run([&] { return pd->NumRWare == 100 && pd->iCash64 == 490000; }));
    EXPECT_EQ(Label(9701), "1/100");
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_WARE_UP), 1u);
    // At 100 the warehouse cannot grow further: the click shows message 398 and the request count
    // stays at one.
    Click(Form, nullptr, 9701);
    EXPECT_EQ(OM->Get_MessageManager()->Get_Text(), zrFormSteps::Message(398));
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_WARE_UP), 1u);

    // A hold on the stored row asks its record; the card shows it.
    Form->On_MouseDown(0, 0);
    // The row is certain to exist, because the test waited for horse 301 at its start; the hold
    // needs its button to know which record to ask.
    ASSERT_TRUE(Form->On_ButtonHold(Row(Form->Get_WList(0), 301), 9730));
    ASSERT_TRUE(Run([&] { return Card->Get_Active(); }));
    EXPECT_EQ(Card->Find_Label(3101)->getText(), "Kept Star");
    EXPECT_EQ(Card->Find_Label(3110)->getText(), "1400 - 2200");
    EXPECT_EQ(Card->Get_Horse()->Get_HorseData()->iSkin, 4);
}

}  // namespace
