// The group item exchange on the interface scene: the grid and its padding,
// grey cells, the selection, the exchange rules and replies, and the detail
// panel's effects.
#include <gtest/gtest.h>

#include <string>

#include "breeding/zrTrainManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "groups/zrFormGroupItem.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrItemManager.h"
#include "tests/groups/GroupFixture.h"

namespace {

namespace C = Common;
using V = zr::test::GroupFixture::V;

// Feeds the exchange form lists of offers written as JSON text, then taps, holds and clicks its
// cells and reads back marks, labels, messages and sends. What an offer leads to depends on the
// state put in place before the form opens: a group of level 3 with 100 bonus, and a bag with 255
// of item 8002. A list reply rebuilds the grid, so cells are looked up by index at each use rather
// than kept. Cell buttons share one number, and the button itself tells them apart.
std::string Offer(int id, int no, int cnt, int price, int level) {
    return "{\"id\":" + std::to_string(id) + ",\"item_no\":" + std::to_string(no) +
           ",\"cnt\":" + std::to_string(cnt) + ",\"item_bo\":" + std::to_string(price) +
           ",\"g_level\":" + std::to_string(level) + ",\"desc\":\"Offer " + std::to_string(id) + "\"}";
}

// The offers get ids 1 to n and are otherwise alike: item 8001, count 3, price 100, level 1. That
// price and level suit the group, so no cell is grey.
std::string Offers(int n) {
    std::string s = "{\"gitem\":[";
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + Offer(i + 1, 8001, 3, 100, 1);
    return s + "]}";
}

class GroupItemTest : public zr::test::GroupFixture {
protected:
    void SetUp() override {
        GroupFixture::SetUp();
        // The table files must be written before the managers load them, since item names, effects
        // and the lookup of offered items come from there.
        for (const auto& [name, rows] : zrcontent::Table_Rows())
            OM->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, name);
        OM->Get_ItemManager()->Load_Item();
        OM->Get_TrainManager()->Load_Train();
        Recv(C::ZRS_GROUP_INFO, 0, R"({"level":3,"item_bo":100})");
        Recv(C::ZRS_CHAR_ITEM, 0, R"({"item":[{"id":1,"item_no":8002,"cnt":255}]})");
        Form = static_cast<zrFormGroupItem*>(GUI->Get_Form(C::ZR_FORM_GROUP_ITEM));
        Show(C::ZR_FORM_GROUP_ITEM, true);
        // Drops the list request sent by the opening, so a test sees only its own traffic.
        Take();
    }
    plat::Node* Cell(size_t i) { return Form->Get_GItem()[i].Get_Object(); }
    plat::UiButton* Cell_Button(size_t i) { return Cell(i)->getComponent<plat::UiButton>(); }
    void Tap(size_t i) { ASSERT_TRUE(Press(Form, Cell_Button(i), 17811)); }
    // Holding a cell opens its detail panel; the 300 ms let the panel's tweens finish before its
    // place and scale are read.
    void Hold(size_t i) {
        ASSERT_TRUE(Form->On_ButtonHold(Cell_Button(i), 17811));
        H().advance(300);
    }
    // Sprite 17812 is the selection mark, searched within the one cell because each offer's cell
    // has its own.
    bool Mark(size_t i) { return Form->Find_Sprite(17812, Cell(i))->node()->activeSelf(); }
    // The eight labels are four pairs, an effect's name followed by its value; unused pairs are
    // empty.
    V Effects() {
        V out;
        for (int32_t id = 17811; id <= 17818; ++id) out.push_back(Label(C::ZR_FORM_GROUP_ITEM, id));
        return out;
    }
    zrFormGroupItem* Form = nullptr;
};

TEST_F(GroupItemTest, TheGridIsPaddedToTwentyCellsFiveToARow) {
    struct Case {
        int entries;
        size_t cells;
    } cases[] = {{3, 20}, {20, 20}, {23, 23}};
    // Padding only fills up to 20 cells: 23 offers stay 23 and the last row is left short. The
    // last cell's name tells a padding cell, PN_17813, from an offer, BU_17811.
    for (const auto& c : cases) {
        Recv(C::ZRS_GROUP_ITEM_LIST, 0, Offers(c.entries));
        ASSERT_EQ(Form->Get_GItem().size(), c.cells) << c.entries;
        EXPECT_EQ(Cell(0)->name(), "BU_17811");
        EXPECT_EQ(Cell(c.cells - 1)->name(), c.entries < 20 ? "PN_17813" : "BU_17811") << c.entries;
        const plat::Vec3 last = Cell(c.cells - 1)->localPosition();
        // Cells are 86 apart, five to a row, with rows going down. For 23 offers the last index is
        // 22, so column 2 and row 4 give x = 172 and y = -344.
        const size_t n = c.cells - 1;
        EXPECT_EQ(last.x, 86.f * float(n % 5)) << c.entries;
        EXPECT_EQ(last.y, -86.f * float(n / 5)) << c.entries;
    }
    // An empty list gets no padding at all. The form uses this to tell that it holds no grid and
    // must ask again.
    Recv(C::ZRS_GROUP_ITEM_LIST, 0, R"({"gitem":[]})");
    EXPECT_TRUE(Form->Get_GItem().empty());
    Recv(C::ZRS_GROUP_ITEM_LIST, 0, Offers(3));
    Recv(C::ZRS_GROUP_ITEM_LIST, 0, "{\"gitem\":");
    EXPECT_EQ(Form->Get_GItem().size(), 20u) << "a list that does not parse changes nothing";
    ASSERT_FALSE(Errors.empty());
    EXPECT_EQ(Errors.back().rfind("Recv_GroupItem error : ", 0), 0u) << Errors.back();
    Show(C::ZR_FORM_GROUP_ITEM, false);
    Show(C::ZR_FORM_GROUP_ITEM, true);
    EXPECT_TRUE(Take().empty()) << "a grid is held";
    Recv(C::ZRS_GROUP_ITEM_LIST, 0, R"({"gitem":[]})");
    Show(C::ZR_FORM_GROUP_ITEM, false);
    Show(C::ZR_FORM_GROUP_ITEM, true);
    EXPECT_EQ(Take(), V{"send 344/0/0"}) << "an empty grid asks again";
}

TEST_F(GroupItemTest, SelectionAndTheExchangeRules) {
    // The four offers each meet a different rule. The first costs exactly the 100 bonus and
    // passes, the second is the item already held 255 times, the third costs 101, and the fourth
    // needs level 4 while the group has 3.
    Recv(C::ZRS_GROUP_ITEM_LIST, 0,
         "{\"gitem\":[" + Offer(1, 8001, 3, 100, 1) + "," + Offer(2, 8002, 255, 50, 1) + "," +
             Offer(3, 8003, 1, 101, 1) + "," + Offer(4, 8004, 1, 10, 4) + "]}");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_ITEM, 17802), "3");
    EXPECT_EQ(Form->Find_Sprite(17811, Cell(3))->dwColour, 0x808080ffu) << "above the group's level";
    EXPECT_EQ(Form->Find_Sprite(17811, Cell(0))->dwColour, 0xffffffffu);
    // The hover and pressed colours must match the cell's own, or a grey cell would light up under
    // the pointer.
    for (size_t i : {0u, 3u}) {
        const uint32_t colour = i == 3 ? 0x808080ffu : 0xffffffffu;
        EXPECT_EQ(Cell_Button(i)->hover, colour) << i;
        EXPECT_EQ(Cell_Button(i)->pressed, colour) << i;
    }
    Click(C::ZR_FORM_GROUP_ITEM, 17801);
    EXPECT_EQ(Advisor(), Text(438));
    Tap(3);
    EXPECT_EQ(Form->Get_Selection(), nullptr) << "a grey cell selects nothing";
    // Too dear an offer can still be selected; the price is checked only when the exchange button
    // is clicked.
    Tap(2);
    EXPECT_TRUE(Mark(2));
    Click(C::ZR_FORM_GROUP_ITEM, 17801);
    EXPECT_EQ(Plain(20100), Text(431));
    Tap(1);
    EXPECT_FALSE(Mark(2));
    EXPECT_TRUE(Mark(1));
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_ITEM, 17803), "Offer 2");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_ITEM, 17804), "50");
    Click(C::ZR_FORM_GROUP_ITEM, 17801);
    EXPECT_EQ(Plain(20100), Text(436));
    Tap(0);
    Click(C::ZR_FORM_GROUP_ITEM, 17801);
    // Plain answers Yes by default, and that answer triggers the send. The request carries the
    // offer's id, 1, not its item number, 8001.
    EXPECT_EQ(Plain(), "Exchange 100 bonus for 3 x Exercise 1?");
    EXPECT_EQ(Take(), V{"send 346/1/0"});
    Recv(C::ZRS_GROUP_ITEM_EXCHANGE, 431, nullptr);
    EXPECT_EQ(Plain(20100), Text(431));
    Recv(C::ZRS_GROUP_ITEM_EXCHANGE, 0, nullptr);
    EXPECT_FALSE(Msg().Is_Wait());
    ASSERT_NE(Form->Get_Selection(), nullptr) << "the selection stays";
    // The new balance comes in a message of its own after the exchange reply. The label and the
    // manager must both follow it.
    Recv(C::ZRS_GROUP_ITEM_BONUS, 0, nullptr);
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_ITEM, 17801), "0");
    EXPECT_EQ(OM->Get_GroupManager()->Get_ItemBonus(), 0);

    // A level-up lets the grey cell be chosen; it stays grey until the grid is rebuilt.
    Recv(C::ZRS_GROUP_LEVEL_UP, 0, R"({"level":4})");
    Tap(3);
    EXPECT_TRUE(Mark(3));
    EXPECT_EQ(Form->Find_Sprite(17811, Cell(3))->dwColour, 0x808080ffu);
}

TEST_F(GroupItemTest, TheDetailPanel) {
    // The first two offers are from one item table, 1001 is from the other, and 5 is in neither.
    // The group's level 3 meets every offer here; the level line is shown for the first all the
    // same.
    Recv(C::ZRS_GROUP_ITEM_LIST, 0,
         "{\"gitem\":[" + Offer(1, 8001, 3, 100, 2) + "," + Offer(2, 8006, 3, 100, 1) + "," +
             Offer(3, 1001, 1, 200, 1) + "," + Offer(4, 5, 1, 1, 1) + "]}");
    Hold(0);
    // Gains are written in yellow with a plus sign, losses in cyan with a minus. This item has
    // three effects, so the fourth pair stays empty.
    EXPECT_EQ(Effects(), (V{Text(61), "[ffff00]+9.5[-]", Text(68), "[00ffff]-0.5[-]", Text(69),
                            "[00ffff]-5[-]", "", ""}));
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_ITEM, 17819), "1000");
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_ITEM, 17820), "Group level 2 needed");
    EXPECT_TRUE(Form->Find_Sprite(17801)->node()->activeSelf());
    plat::Node* panel = Form->Find_Panel(17801)->node();
    EXPECT_TRUE(panel->activeSelf());
    // The panel opens at the cell's x and 12 below its y, so cell 0 at (0, 0) gives (0, -12).
    EXPECT_EQ(panel->localPosition().x, 0);
    EXPECT_EQ(panel->localPosition().y, -12);
    EXPECT_EQ(panel->localScale().x, 1) << "its tweens played";
    Click(C::ZR_FORM_GROUP_ITEM, 17803);
    EXPECT_EQ(panel->localScale().x, 0);

    Hold(1);
    EXPECT_EQ(Effects(), (V{Text(61), "[ffff00]+2.9[-]", Text(62), "[ffff00]+2.9[-]", Text(63),
                            "[ffff00]+2.9[-]", Text(64), "[ffff00]+2.9[-]"}))
        << "six effects, four listed";
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_ITEM, 17819), "2500");
    EXPECT_EQ(panel->localPosition().x, 86);

    Hold(2);
    EXPECT_EQ(Effects(), (V{Text(62), "[ffff00]+1[-]", Text(63), "[ffff00]+2[-]", Text(64), "[ffff00]+3[-]",
                            Text(65), "[ffff00]+4[-]"}));
    EXPECT_EQ(Label(C::ZR_FORM_GROUP_ITEM, 17819), "");
    EXPECT_FALSE(Form->Find_Sprite(17801)->node()->activeSelf());
    EXPECT_EQ(panel->localPosition().x, 172);
    Hold(3);
    EXPECT_EQ(panel->localPosition().x, 172) << "a number in neither table opens nothing";
    // Four offers are padded to 20, so cell 10 has no button to hand over. The hold still counts
    // as handled, but logs an error.
    Hold(10);
    EXPECT_EQ(panel->localPosition().x, 172) << "an empty cell is no button";
    EXPECT_TRUE(Logged_Error("Group item On_Hold index error"));
    EXPECT_TRUE(Logged_Error("Get_ItemData iItemNo=5 error"));

    // A panel too far right is moved left by 230: 200 becomes -30 and the last column's 344
    // becomes 114. The third column's 172 is left alone.
    EXPECT_EQ(zrFormGroupItem::Detail_X(200), -30);
    EXPECT_EQ(zrFormGroupItem::Detail_X(172), 172);
    EXPECT_EQ(zrFormGroupItem::Detail_X(344), 114);
}

}  // namespace
