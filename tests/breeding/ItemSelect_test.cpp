// The upgrade's item choice on the interface scene: the grid of a type (item
// cells, then empty ones up to twenty), which cells take a tap, what a choice
// hands back, and which tab a reopening shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "breeding/zrFormItemSelect.h"
#include "core/CommonForms.h"
#include "tests/breeding/StarFixture.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using zr::test::Json;
using zr::test::Owned_Item;

// Items 1001 to 1003 belong to type 1 and 4001 to type 4, so the tests can tell a tab's own items
// from those of another. The helpers address cells by their position in the form's list, because a
// cell's id here is the item number, which two owned items may share.
class ItemSelectTest : public zr::test::StarFixture {
protected:
    void SetUp() override {
        StarFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Star_Tables({1001, 1002, 1003, 4001}, {1001, 1002, 1003, 4001}));
        Form = static_cast<zrFormItemSelect*>(GUI->Get_Form(C::ZR_FORM_ITEM_SELECT));
        ASSERT_NE(Form, nullptr);
    }
    // Events logged while opening are dropped, so later checks see only what a tap or key raised.
    void Open() {
        Show(C::ZR_FORM_ITEM_SELECT, true);
        ASSERT_TRUE(Form->Get_Active());
        Take();
    }
    plat::Node* Cell(size_t i) { return Form->Get_List().at(i).Get_Object(); }
    bool Clickable(size_t i) { return Cell(i)->getComponent<plat::UiButton>()->clickable; }
    // The pressed id is passed apart from the cell, so a case can combine any button number with
    // any cell.
    void Tap(int32_t id, size_t i) { Press(Form, Cell(i)->getComponent<plat::UiButton>(), id); }
    // Empty cells have id 0, so counting the other ids gives the number of items.
    int Items() {
        int n = 0;
        for (auto& o : Form->Get_List()) n += o.Get_ID() != 0;
        return n;
    }
    zrFormItemSelect* Form = nullptr;
};

TEST_F(ItemSelectTest, ItemCellsThenEmptyOnesUpToTwenty) {
    // Padding only fills up to twenty: 3 items get 17 empty cells, 20 get none, and 23 all stay
    // without a cut or further padding.
    const struct { int items, cells; } cases[] = {{0, 20}, {3, 20}, {20, 20}, {23, 23}};
    for (auto c : cases) {
        Json rows = Json::array();
        for (int k = 0; k < c.items; ++k) rows.push_back(Owned_Item(100 + k, 1001, 2, 0));
        // This item must never add to the counts, since the form shows type 1.
        rows.push_back(Owned_Item(99, 4001, 2, 0));  // another type
        Inventory(rows);
        Open();
        EXPECT_EQ(Items(), c.items) << c.items;
        EXPECT_EQ(int(Form->Get_List().size()), c.cells) << c.items;
        Show(C::ZR_FORM_ITEM_SELECT, false);
    }
    // Five a row from (0, 0), 84 apart; the empty cells show the type's placeholder.
    const struct {
        size_t i;
        float x, y;
    } at[] = {{0, 0, 0}, {4, 336, 0}, {5, 0, -84}, {22, 168, -336}};
    // These checks read the list left by the last case, whose 23 cells are the reason index 22
    // exists. That cell is in column 22 % 5 = 2 and row 22 / 5 = 4, which gives x = 2 * 84 = 168
    // and y = -4 * 84 = -336.
    for (auto a : at) {
        EXPECT_EQ(Cell(a.i)->localPosition().x, a.x) << a.i;
        EXPECT_EQ(Cell(a.i)->localPosition().y, a.y) << a.i;
    }
    // With a single item, cell 1 is the first empty one.
    Inventory(Json::array({Owned_Item(1, 1001, 2, 0)}));
    Open();
    EXPECT_EQ(Cell(1)->name(), "BU_14212");
    EXPECT_EQ(Cell(1)->getComponent<plat::UiSprite>()->sprite, "eq_1000");
    EXPECT_EQ(Sprite(Form, 14200), "equipment_title_01");
}

TEST_F(ItemSelectTest, OneCopyAndWornItemsAreListedButTakeNoTap) {
    Inventory(Json::array({Owned_Item(1, 1001, 1, 0), Owned_Item(2, 1002, 3, kHorse, 13),
                           Owned_Item(3, 1003, 2, 0, 7), Owned_Item(4, 1001, 255, 0)}));
    Open();
    // A tap needs at least two copies and an item that is not worn. The first item fails on its
    // count of 1, and the second on being worn despite its 3 copies. The last shows that 255 is
    // written out as a count here and allows the tap.
    const struct {
        size_t i;
        int32_t no;
        bool tap, worn;
        const char* count;
    } cases[] = {{0, 1001, false, false, "1"},
                 {1, 1002, false, true, "3"},
                 {2, 1003, true, false, "2"},
                 {3, 1001, true, false, "255"}};
    for (auto c : cases) {
        EXPECT_EQ(Form->Get_List()[c.i].Get_ID(), c.no) << c.i;
        EXPECT_EQ(Clickable(c.i), c.tap) << c.i;
        EXPECT_EQ(Shows(Form, 14210, Cell(c.i)), c.worn) << c.i;
        EXPECT_EQ(Label(Form, 14201, Form->Find_Sprite(14209, Cell(c.i))->node()), c.count) << c.i;
        EXPECT_FALSE(Shows(Form, 14208, Cell(c.i))) << c.i;
    }
    // Stars: two reached of the five (13 crystals).
    V stars;
    for (int32_t id = 14203; id <= 14207; ++id) stars.push_back(Sprite(Form, id, Cell(1)));
    EXPECT_EQ(stars, (V{"star_s", "star_s", "star_blank_s", "star_blank_s", "star_blank_s"}));
}

TEST_F(ItemSelectTest, AChoiceRaisesItsNumberAndAnEmptyCellOrNoItemRaisesNone) {
    Inventory(Json::array({Owned_Item(1, 1003, 2, 0)}));
    // The third case presses 14213 with the cell of item 1003 and still raises 0, so that button's
    // result does not depend on the cell it comes with. Each case opens the form again because
    // every one of these presses closes it.
    const struct {
        int32_t id;
        size_t cell;
        int32_t raised;
    } cases[] = {{14211, 0, 1003}, {14212, 5, 0}, {14213, 0, 0}};
    for (auto c : cases) {
        Open();
        Tap(c.id, c.cell);
        EXPECT_EQ(Events_Of("rf "), V{"rf 16/" + std::to_string(c.raised)}) << c.id;
        EXPECT_EQ(Form->Get_SelID(), c.raised) << c.id;
        H().advance(300);
        EXPECT_FALSE(Form->Get_Active()) << c.id;
    }
    // The back key closes and hands nothing back.
    Open();
    // Leaving by the back key differs from choosing nothing: 14213 raises "rf 16/0", while here no
    // refresh is raised at all, so a receiver is not told to clear an earlier choice.
    EXPECT_TRUE(GUI->On_Escape());
    H().advance(300);
    EXPECT_FALSE(Form->Get_Active());
    EXPECT_EQ(Events_Of("rf "), V{});
    EXPECT_EQ(Events_Of("sound "), V{"sound 1"});
}

TEST_F(ItemSelectTest, TheLastTabStaysUntilAnInterfaceLoad) {
    // One item of each type makes the first cell's number show which tab the list was built for.
    Inventory(Json::array({Owned_Item(1, 1001, 2, 0), Owned_Item(2, 4001, 2, 0)}));
    Open();
    Press(Form, nullptr, 14204);
    EXPECT_EQ(Form->Get_Type(), 4);
    EXPECT_EQ(Form->Get_List()[0].Get_ID(), 4001);
    EXPECT_EQ(Sprite(Form, 14200), "equipment_title_04");
    // Closing and opening again keeps type 4, because the chosen tab outlives the closed form.
    Show(C::ZR_FORM_ITEM_SELECT, false);
    Open();
    EXPECT_EQ(Form->Get_List()[0].Get_ID(), 4001);
    // ReLoad() puts the tab back to type 1, and the next opening builds its list from that.
    Form->ReLoad();
    Open();
    EXPECT_EQ(Form->Get_Type(), 1);
    EXPECT_EQ(Form->Get_List()[0].Get_ID(), 1001);
}

}  // namespace
