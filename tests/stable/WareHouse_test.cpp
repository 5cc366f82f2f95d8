// The warehouse on the interface scene with an unconnected socket: the page
// requests of an opening, the grids, replies that do not fit, holds and their
// skipped clicks, the card of a stored horse and the refusals. The flows
// against the local server's world are in net_WareHouse_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrSetting.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormHorseData.h"
#include "stable/zrFormWareHouse.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/HorseFixture.h"
#include "tests/stable/StableFixture.h"
#include "tests/support/Harness.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using zr::test::Horse;

// A page text of n stored horses with ids from first.
std::string Page(int n, int first) {
    // The ids run upwards from first and the name is W plus the id, so a row can be found by
    // either: Page(3, 100) holds W100, W101 and W102. The other fields are equal in all rows
    // except r, which cycles through 0 to 3.
    plat::Json arr = plat::Json::array();
    for (int k = 0; k < n; ++k)
        arr.push_back({{"id", first + k},
                       {"n", "W" + std::to_string(first + k)},
                       {"s", 3},
                       {"i", 1000},
                       {"a", 1800},
                       {"r", k % 4}});
    return plat::dumpJson(plat::Json{{"ware", arr}});
}

// Plays both sides of the exchange: Open shows the form and returns the requests it sent, Recv
// hands it replies made by the test, and Click presses a row or a button. The clock is set to a
// known second in SetUp because the idle limit is tested to the second. Form and Card are pointers
// borrowed from the GUI.
class WareHouseTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        Set_Clock(1'800'000'000);
        OM->Get_MessageManager()->Load_Message(true);
        Form = static_cast<zrFormWareHouse*>(GUI->Get_Form(C::ZR_FORM_WARE_HOUSE));
        Card = static_cast<zrFormHorseData*>(GUI->Get_Form(C::ZR_FORM_HORSE_DATA));
        ASSERT_NE(Form, nullptr);
        ASSERT_NE(Card, nullptr);
    }
    // Opens in a mode; the requests it sent.
    V Open(int mode) {
        // The mode is set before the form is shown because the page requests carry it as their
        // last field. Take then drops whatever setting it recorded, so the result holds the
        // requests of the opening alone.
        GUI->On_Action(C::ZRA_RF_WARE_MODE, mode, nullptr);
        Take();
        Show(C::ZR_FORM_WARE_HOUSE, true);
        EXPECT_TRUE(Form->Get_Active());
        return Sends();
    }
    // Every page answered: page 0 with n0 horses from id 100, the others empty.
    void Answer(int n0 = 0) {
        // For this message the number after the id is the page, not an error code. A reply without
        // text is taken as an empty page, so Answer() with no argument ends the wait with no
        // stored horse.
        for (int p = 0; p < 6; ++p) {
            if (p == 0 && n0 > 0)
                Recv(C::ZRS_WARE_LIST, 0, Page(n0, 100));
            else
                Recv(C::ZRS_WARE_LIST, p, nullptr);
        }
    }
    // Gives null when no row holds the id, which the tests use to show that a horse has left a
    // list.
    plat::UiButton* Row(const std::vector<zrHObject>& l, int id) { return Row_Button(l, id); }
    bool Click(plat::UiButton* b, int32_t id) { return Press(Form, b, id); }
    std::string Label(int32_t id) { return Form->Find_Label(id)->getText(); }
    zrFormWareHouse* Form = nullptr;
    zrFormHorseData* Card = nullptr;
};

TEST_F(WareHouseTest, OpeningAsksTheSixPagesOnceAMode) {
    EXPECT_EQ(Open(0), (V{"send 621/0/0", "send 621/1/0", "send 621/2/0", "send 621/3/0", "send 621/4/0",
                          "send 621/5/0"}));
    EXPECT_TRUE(Msg().Is_Wait());
    // Three replies leave the box up and the fourth closes it. Pages 1 and 2 come with an empty
    // string and the later ones with null; either way the count stays at the two horses of page 0.
    for (int p = 0; p < 3; ++p) Recv(C::ZRS_WARE_LIST, p, p == 0 ? Page(2, 100) : std::string());
    EXPECT_TRUE(Msg().Is_Wait());
    Recv(C::ZRS_WARE_LIST, 3, nullptr);
    EXPECT_FALSE(Msg().Is_Wait());  // the fourth reply, not the sixth
    Recv(C::ZRS_WARE_LIST, 4, nullptr);
    Recv(C::ZRS_WARE_LIST, 5, nullptr);
    EXPECT_EQ(Label(9701), "2/10");
    Show(C::ZR_FORM_WARE_HOUSE, false);
    // The same mode again: the pages stay, nothing is sent.
    EXPECT_EQ(Open(0), V{});
    EXPECT_EQ(Form->Get_NumWare(), 2);
    // The other mode: everything goes and its six pages are asked.
    Show(C::ZR_FORM_WARE_HOUSE, false);
    const V six = Open(1);
    EXPECT_EQ(six.size(), 6u);
    EXPECT_EQ(six.front(), "send 621/0/1");
    EXPECT_EQ(Form->Get_NumWare(), 0);
    EXPECT_EQ(Form->Find_Sprite(9701)->sprite, "Title_0111");
    // A scene load forgets the pages and goes back to mode 0.
    Show(C::ZR_FORM_WARE_HOUSE, false);
    Form->ReLoad();
    EXPECT_EQ(Form->Get_Mode(), 0);
    EXPECT_TRUE(Form->Get_WList(0).empty());
}

TEST_F(WareHouseTest, PageCellsAreAMultipleOfFiveAndAtLeastTen) {
    // The cells are the entries rounded up to full rows of five, with two rows as the least: 7
    // entries give 10 cells, 11 and 12 give 15. The cells left over hold id 0.
    const struct { int entries, cells; } cases[] = {{0, 10}, {5, 10}, {7, 10}, {11, 15}, {12, 15}};
    Open(0);
    for (auto c : cases) {
        if (c.entries)
            Recv(C::ZRS_WARE_LIST, 2, Page(c.entries, 200));
        else
            Recv(C::ZRS_WARE_LIST, 2, "{\"ware\":[]}");
        const auto& l = Form->Get_WList(2);
        EXPECT_EQ(int(l.size()), c.cells) << c.entries;
        int horses = 0;
        for (auto& r : l) horses += r.Get_ID() != 0;
        EXPECT_EQ(horses, c.entries);
        // Rows 110 apart from y 11, or from 0 on an empty page; five columns 86 apart.
        const float top = c.entries ? 11.f : 0.f;
        EXPECT_EQ(l[0].Get_Object()->localPosition().y, top);
        // Index 5 opens the second row, so it lies at 11 - 110 = -99, or at -110 on the empty
        // page. Index 4 is the fifth column, at 4 x 86 = 344.
        EXPECT_EQ(l[5].Get_Object()->localPosition().y, top - 110);
        EXPECT_EQ(l[4].Get_Object()->localPosition().x, 344);
        if (c.entries) {
            EXPECT_EQ(Form->Find_Label(9753, l[0].Get_Object().get())->getText(), "W200");
        }
    }
}

TEST_F(WareHouseTest, OnlyHorsesIdleForMoreThan300sAreListed) {
    // Busy until iWorkTime + 300 and the strict edge: only 301 s is listed.
    Race({Horse(1, 36, 50, 1000, Now() - 299), Horse(2, 36, 50, 1000, Now() - 300),
          Horse(3, 36, 50, 1000, Now() + 600)});
    Open(0);
    EXPECT_EQ(Form->Get_SList().size(), 10u);
    // None of the three horses passes, so the grid is ten blank cells with id 0. The counter below
    // still reads 3, as it includes horses that are kept out of the list.
    for (auto& r : Form->Get_SList()) EXPECT_EQ(r.Get_ID(), 0);
    EXPECT_EQ(Label(9702), "3/20");
    Show(C::ZR_FORM_WARE_HOUSE, false);
    // Opening the form again builds the stable grid from the current records: horse 1, now 301 s
    // past its work time, appears, while horse 2 at exactly 300 s still does not.
    Race({Horse(1, 36, 50, 1000, Now() - 301), Horse(2, 36, 50, 1000, Now() - 300)});
    Open(0);
    EXPECT_EQ(Form->Get_SList().front().Get_ID(), 1);
    EXPECT_EQ(Form->Get_SList()[1].Get_ID(), 0);
}

TEST_F(WareHouseTest, PageRepliesThatDoNotFitAreLoggedAndChangeNothing) {
    Open(0);
    Answer(3);
    const plat::Node* first = Form->Get_WList(0).front().Get_Object().get();
    const struct {
        int page;
        const char* text;
        const char* line;
    } cases[] = {{6, nullptr, "Recv_WareHouse page error page=6"},
                 {-1, "{}", "Recv_WareHouse page error page=-1"},
                 {7, "{\"ware\":[{\"id\":9}]}", "Recv_WareHouse page error page=7"},
                 {0, "{\"ware\":[", "Recv_WareHouse json error page=0"},
                 {0, "not json", "Recv_WareHouse json error page=0"}};
    // The page number is checked whatever the text holds: page 7 comes with a well-formed list and
    // is refused all the same. Broken text for page 0 has to be noticed before the old rows are
    // dropped, since the three horses and their first node must remain.
    for (auto c : cases) {
        Errors.clear();
        std::string text = c.text ? c.text : "";
        EXPECT_TRUE(Recv(C::ZRS_WARE_LIST, c.page, c.text ? &text : nullptr));
        EXPECT_TRUE(Logged_Error(c.line)) << c.line;
        EXPECT_EQ(Form->Get_WList(0).front().Get_Object().get(), first);
        EXPECT_EQ(Form->Get_NumWare(), 3);
    }
    // The replies it takes, and none else.
    for (uint16_t t : {622, 624, 626, 628, 630}) EXPECT_TRUE(Form->On_RecvMsg(t, 99, 0, nullptr)) << t;
    for (uint16_t t : {621, 623, 631, 552}) EXPECT_FALSE(Form->On_RecvMsg(t, 0, 0, nullptr)) << t;
}

TEST_F(WareHouseTest, AHoldOnAStoredRowAsksItsRecordAndSkipsItsClick) {
    Race({Horse(1, 36, 50, 1000, Now() - 3600)});
    Open(0);
    Answer(2);
    plat::UiButton* row = Row(Form->Get_WList(0), 100);
    ASSERT_NE(row, nullptr);
    Form->On_MouseDown(0, 0);
    ASSERT_TRUE(Form->On_ButtonHold(row, 9730));
    // The row does not carry the full record, so the hold asks for it and remembers the id; the
    // reply is matched against that id before a card opens.
    EXPECT_EQ(Sends(), V{"send 629/100/0"});
    EXPECT_EQ(Form->Get_WHorID(), 100);
    Click(row, 9730);  // the release of the hold: skipped
    EXPECT_EQ(Form->Get_WSelID(), 0);
    // A card for another horse, then one after the form closed: nothing opens.
    const std::string other = plat::dumpJson(plat::Json{{"id", 101}, {"horse_name", "Other"}});
    Recv(C::ZRS_WARE_HORSE_DATA, 101, other);
    H().advance(300);
    EXPECT_FALSE(Card->Get_Active());
    EXPECT_FALSE(Form->Get_SkipBtn());  // any card reply clears the skip
    const std::string rec =
        plat::dumpJson(plat::Json{{"id", 100}, {"horse_name", "Stored One"}, {"age", 26}});
    Recv(C::ZRS_WARE_HORSE_DATA, 100, rec);
    H().advance(300);
    EXPECT_TRUE(Card->Get_Active());
    EXPECT_EQ(Card->Find_Label(3101)->getText(), "Stored One");
    Show(C::ZR_FORM_HORSE_DATA, false);
    // A new press clears the skip of the next hold; the click then selects.
    Form->On_ButtonHold(Row(Form->Get_WList(0), 101), 9730);
    Take();
    Form->On_MouseDown(0, 0);
    Click(Row(Form->Get_WList(0), 101), 9730);
    EXPECT_EQ(Form->Get_WSelID(), 101);
    EXPECT_EQ(Label(9711), "W101");
    EXPECT_EQ(Label(9712), "1000 - 1800");
    EXPECT_EQ(Form->Find_Sprite(9716)->sprite, "CO_0027");
    // The marker's step at 350 ms clears the skip too.
    Later(400);  // the steps of the holds above
    Form->On_ButtonHold(Row(Form->Get_WList(0), 100), 9730);
    Later(200);
    EXPECT_TRUE(Form->Get_SkipBtn());
    Later(200);
    EXPECT_FALSE(Form->Get_SkipBtn());
    // After the form closed, a late card is ignored.
    Show(C::ZR_FORM_WARE_HOUSE, false);
    // The last hold was on 100, so this record matches the one asked for; it is the closed form
    // that keeps the card from opening.
    Recv(C::ZRS_WARE_HORSE_DATA, 100, rec);
    H().advance(300);
    EXPECT_FALSE(Card->Get_Active());
}

TEST_F(WareHouseTest, AHoldOnAStableRowShowsTheLocalCardAfter350ms) {
    Race({Horse(1, 36, 50, 1000, Now() - 3600), Horse(2, 36, 50, 1000, Now() - 3600)});
    Open(0);
    Answer();
    plat::UiButton* row = Row(Form->Get_SList(), 2);
    Form->On_MouseDown(0, 0);
    ASSERT_TRUE(Form->On_ButtonHold(row, 9720));
    // The horse is in the local list, so nothing is asked. The marker appears at once and the card
    // waits for the timed step: it is absent at 300 ms and started by 400 ms, with 300 ms more for
    // its opening.
    EXPECT_EQ(Sends(), V{});
    EXPECT_TRUE(Form->Find_Widget(9721)->node()->activeSelf());
    Click(row, 9720);
    EXPECT_EQ(Form->Get_SSelID(), 0);
    Later(300);
    EXPECT_FALSE(Card->Get_Active());
    Later(100);
    H().advance(300);
    EXPECT_TRUE(Card->Get_Active());
    EXPECT_EQ(Card->Find_Label(3101)->getText(), "H2");
    EXPECT_FALSE(Form->Find_Widget(9721)->node()->activeSelf());
    // By now the skip has ended together with the marker, so the same click that was ignored
    // during the hold selects the horse.
    Click(row, 9720);
    EXPECT_EQ(Form->Get_SSelID(), 2);
    EXPECT_TRUE(Form->Find_Transform(9721)->activeSelf());
    EXPECT_EQ(Label(9721), "H2");
}

TEST_F(WareHouseTest, NothingChosenAndRefusalsSendNothingAndChangeNothing) {
    Race({Horse(1, 36, 50, 1000, Now() - 3600)});
    Open(0);
    Answer(1);
    const struct { int32_t button, message; } none[] = {{9703, 392}, {9702, 394}};
    for (auto c : none) {
        Click(nullptr, c.button);
        EXPECT_TRUE(Msg().Is_Message2());
        EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(c.message));
        EXPECT_EQ(Sends(), V{});
    }
    // Refused put, take-out and expansion: that message, the wait box closed.
    Click(Row(Form->Get_SList(), 1), 9720);
    Click(Row(Form->Get_WList(0), 100), 9730);
    // Both lists have a chosen row here, so the request goes out. The take-out further down is
    // sent without a new click on row 100, so the refused put must also have kept that choice.
    Click(nullptr, 9703);
    EXPECT_EQ(Sends(), V{"send 623/1/0"});
    Recv(C::ZRS_WARE_PUT, 393, nullptr);
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_TRUE(Msg().Is_Message1());
    EXPECT_EQ(Msg().Get_Text(), "The warehouse is full.");
    Click(nullptr, 9702);
    EXPECT_EQ(Sends(), V{"send 625/100/0"});
    Recv(C::ZRS_WARE_GET, 5, nullptr);
    EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(5));
    // The refusal carries the value 77, which must not reach NumRWare: the size stays at 10 here
    // and changes in the expansion test, where the reply has code 0.
    Recv(C::ZRS_WARE_UP, 398, nullptr, 77);
    EXPECT_EQ(OM->Get_CharManager()->Get_PData()->NumRWare, 10);
    EXPECT_NE(OM->Get_RHorseManager()->Get_HorseByID(1), nullptr);
    EXPECT_EQ(Form->Get_NumWare(), 1);
    EXPECT_EQ(Label(9701), "1/10");
}

TEST_F(WareHouseTest, ExpansionStopsAtTheLargestSizeAndAsksNoBalance) {
    Open(0);
    Answer();
    auto* pd = OM->Get_CharManager()->Get_PData();
    pd->NumRWare = 100;
    Click(nullptr, 9701);
    EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(398));
    H().advance(300);
    EXPECT_FALSE(GUI->Get_Form(C::ZR_FORM_CONFIRM)->Get_Active());
    pd->NumRWare = 99;
    // With no cash at all the question still comes up, and once confirmed the request still goes
    // out: the form does not compare the price with the balance and leaves the answer to the
    // server.
    pd->iCash64 = 0;
    Click(nullptr, 9701);
    H().advance(300);
    zrIFormBase* confirm = GUI->Get_Form(C::ZR_FORM_CONFIRM);
    ASSERT_TRUE(confirm->Get_Active());
    EXPECT_EQ(confirm->Find_Label(3502)->getText(), "10000");
    EXPECT_EQ(confirm->Find_Label(3501)->getText(), "100");
    EXPECT_EQ(confirm->Find_Label(3503)->getText(), zrFormSteps::Message(397));
    EXPECT_EQ(Sends(), V{});
    bool bSound = false;
    confirm->On_ButtonClick(nullptr, 3500, bSound);
    EXPECT_EQ(Sends(), V{"send 627/0/0"});
    EXPECT_TRUE(Msg().Is_Wait());
    Recv(C::ZRS_WARE_UP, 0, nullptr, 100);
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(pd->NumRWare, 100);
    EXPECT_EQ(Label(9701), "0/100");
}

TEST_F(WareHouseTest, BackAndEscapeReturnToTheStablePage) {
    Open(0);
    Answer();
    Take();
    EXPECT_TRUE(Form->On_Escape());
    H().advance(300);
    EXPECT_FALSE(Form->Get_Active());
    EXPECT_TRUE(GUI->Get_Form(C::ZR_FORM_STALL_MENU)->Get_Active());
    EXPECT_FALSE(Form->On_Escape());
    bool found = false;
    for (auto& e : Take()) found |= e == "sound 1";
    EXPECT_TRUE(found);
    Open(0);
    Click(nullptr, 9700);
    H().advance(300);
    EXPECT_FALSE(Form->Get_Active());
    EXPECT_TRUE(GUI->Get_Form(C::ZR_FORM_STALL_MENU)->Get_Active());
}

TEST_F(WareHouseTest, APutAsksItsPageAgainWithoutAWaitBoxAndTakesTheEquipmentOff) {
    Race({Horse(1, 36, 50, 1000, Now() - 3600), Horse(2, 36, 50, 1000, Now() - 3600)});
    ASSERT_TRUE(Recv(C::ZRS_CHAR_ITEM, 0, R"({"item":[{"id":21,"item_no":6001,"cnt":1,"horse_id":1}]})"));
    ASSERT_EQ(OM->Get_ChItemManager()->Get_HorseEQ(1).iWhip, 6001);
    Open(0);
    Answer();
    Click(Row(Form->Get_SList(), 1), 9720);
    Click(nullptr, 9707);  // page 3
    Click(nullptr, 9703);
    EXPECT_EQ(Sends(), V{"send 623/1/0"});
    Click(nullptr, 9704);  // another tab while the put is on its way
    Recv(C::ZRS_WARE_PUT, 0, nullptr);
    const V after = Take();
    // Page 3 was open when the put was pressed, but neither the request nor the reply names it,
    // and page 0 is open by now. The form has to remember the page of the press to ask for the
    // right one.
    EXPECT_EQ(after, (V{"rf 3/0", "send 621/3/0"}));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(OM->Get_RHorseManager()->Get_HorseByID(1), nullptr);
    EXPECT_EQ(OM->Get_RHorseManager()->Get_SelID(), 0);
    EXPECT_EQ(OM->Get_ChItemManager()->Get_HorseEQ(1).iWhip, 0);
    EXPECT_EQ(Form->Get_SSelID(), 0);
    EXPECT_EQ(Label(9702), "1/20");
    // Its reply rebuilds that page and the counter.
    Recv(C::ZRS_WARE_LIST, 3, Page(1, 1));
    EXPECT_NE(Row(Form->Get_WList(3), 1), nullptr);
    EXPECT_EQ(Label(9701), "1/10");
}

TEST_F(WareHouseTest, ThePageAskedAfterAPutLeavesTheWaitBoxOfATakeOutSentMeanwhile) {
    Race({Horse(1, 36, 50, 1000, Now() - 3600)});
    Open(0);
    Answer(2);  // page 0: 100 and 101
    Click(Row(Form->Get_SList(), 1), 9720);
    Click(nullptr, 9707);  // page 3
    Click(nullptr, 9703);
    Recv(C::ZRS_WARE_PUT, 0, nullptr);
    ASSERT_EQ(Sends(), (V{"send 623/1/0", "send 621/3/0"}));
    Click(Row(Form->Get_WList(0), 100), 9730);
    Click(nullptr, 9702);
    EXPECT_EQ(Sends(), V{"send 625/100/0"});
    EXPECT_TRUE(Msg().Is_Wait());
    // Two requests are open but there is one wait box, and it belongs to the take-out. Page
    // replies close the box during an opening; this one, asked for after a put, must leave it up.
    Recv(C::ZRS_WARE_LIST, 3, Page(1, 1));
    EXPECT_TRUE(Msg().Is_Wait()) << "page 3's reply is not the take-out's";
    EXPECT_NE(Row(Form->Get_WList(3), 1), nullptr);
    // The reply is given without a horse id, so the form removes the one it asked for, 100. Horse
    // 101 stays on page 0 and horse 1 is on page 3, which makes the count 2.
    Recv(C::ZRS_WARE_GET, 0, nullptr);
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(Row(Form->Get_WList(0), 100), nullptr) << "the horse sent is the one taken out";
    EXPECT_NE(Row(Form->Get_WList(0), 101), nullptr);
    EXPECT_EQ(Label(9701), "2/10");
}

}  // namespace
