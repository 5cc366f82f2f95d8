// The equipment form on the interface scene with an unconnected socket: the
// grid of a tab, cell filling, choosing, the equip and remove requests and
// their replies (refused, or for an item that is gone), closing, the hold that
// opens the item card, and the tutorial. The flow against the local server's
// world is in net_ItemEQ_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "breeding/zrFormItemEQ.h"
#include "breeding/zrItemLines.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "tests/breeding/ItemFixture.h"
#include "ui/zrFormSteps.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using zr::test::Json;
using zr::test::Owned_Item;

class ItemEQTest : public zr::test::ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        Json info = Json::array();
        for (int no : {1001, 1002, 1003, 1004, 1005, 2001, 9001})
            info.push_back(zr::test::Item_Row(no, {2, 0, 1}));
        ASSERT_NO_FATAL_FAILURE(Tables(info, Json::array()));
        Form = static_cast<zrFormItemEQ*>(GUI->Get_Form(C::ZR_FORM_ITEM_EQ));
        ASSERT_NE(Form, nullptr);
    }
    // The default inventory: of type 1 a free item (1), one on another horse
    // (2), one on this horse (3), one used up (4), one unlimited (5); then one of
    // type 2 and one of type 9 on this horse.
    void Default_Inventory() {
        Inventory(Json::array({Owned_Item(1, 1001, 2, 0, 13), Owned_Item(2, 1002, 1, kOther),
                               Owned_Item(3, 1003, 1, kHorse, 6, {3, 0, 0, 0, 0, 0, 1}),
                               Owned_Item(4, 1004, 0, 0), Owned_Item(5, 1005, 255, 0),
                               Owned_Item(6, 2001, 1, 0), Owned_Item(7, 9001, 1, kHorse)}));
    }
    void Open() {
        Show(C::ZR_FORM_ITEM_EQ, true);
        ASSERT_TRUE(Form->Get_Active());
        Take();
    }
    bool Press(int32_t id, plat::UiButton* b = nullptr) { return StableFixture::Press(Form, b, id); }
    plat::Node* Cell(int32_t id) {
        for (auto& o : Form->Get_List())
            if (o.Get_ID() == id) return o.Get_Object();
        return nullptr;
    }
    void Tap(int32_t id) {
        plat::Node* c = Cell(id);
        ASSERT_NE(c, nullptr) << id;
        Press(8913, c->getComponent<plat::UiButton>());
    }
    std::vector<int32_t> Ids() {
        std::vector<int32_t> out;
        for (auto& o : Form->Get_List())
            if (o.Get_ID()) out.push_back(o.Get_ID());
        return out;
    }
    int Empty() {
        int n = 0;
        for (auto& o : Form->Get_List()) n += o.Get_ID() == 0;
        return n;
    }
    bool Shows(int32_t sprite, plat::Node* p = nullptr) {
        auto* s = Form->Find_Sprite(sprite, p);
        return s && s->node()->activeSelf();
    }
    std::string Label(int32_t id, plat::Node* p = nullptr) { return Form->Find_Label(id, p)->getText(); }
    V Sends() {
        V out;
        for (auto& e : Take())
            if (e.rfind("send ", 0) == 0 || e.rfind("rf ", 0) == 0) out.push_back(e);
        return out;
    }
    zrFormItemEQ* Form = nullptr;
};

TEST_F(ItemEQTest, EmptyCellsFillWholeRowsAfterTheFreeFirstPosition) {
    const struct { int items, empty; } cases[] = {{0, 14}, {4, 10}, {5, 9}, {14, 0}, {15, 4}, {16, 3}};
    for (auto c : cases) {
        Json rows = Json::array();
        for (int k = 0; k < c.items; ++k) rows.push_back(Owned_Item(100 + k, 1001, 1, 0));
        Inventory(rows);
        Open();
        EXPECT_EQ(int(Ids().size()), c.items) << c.items;
        EXPECT_EQ(Empty(), c.empty) << c.items;
        Show(C::ZR_FORM_ITEM_EQ, false);
    }
    // Positions: 84 apart, the first row from x = 84, five a row.
    const auto& list = Form->Get_List();
    ASSERT_EQ(list.size(), 19u);
    const struct {
        size_t i;
        float x, y;
    } at[] = {{0, 84, 0}, {3, 336, 0}, {4, 0, -84}, {18, 336, -252}};
    for (auto a : at) {
        EXPECT_EQ(list[a.i].Get_Object()->localPosition().x, a.x) << a.i;
        EXPECT_EQ(list[a.i].Get_Object()->localPosition().y, a.y) << a.i;
    }
    // The empty cells show the type's placeholder.
    EXPECT_EQ(list.back().Get_Object()->getComponent<plat::UiSprite>()->sprite, "eq_1000");
}

TEST_F(ItemEQTest, TheTabListsFreeItemsAndThisHorsesInInventoryOrder) {
    Default_Inventory();
    Open();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 3, 4, 5}));  // 2 is on another horse
    EXPECT_EQ(Form->Find_Sprite(8925)->sprite, "equipment_title_01");
    // This horse's item: marked worn and in the current panel.
    EXPECT_TRUE(Shows(8932, Cell(3)));
    EXPECT_FALSE(Shows(8932, Cell(1)));
    EXPECT_EQ(Form->Get_CurrID(), 1003);
    EXPECT_EQ(Label(8901), "Item 1003");
    EXPECT_EQ(Label(8902), zrItemLines::Line("{0}+{1}", 0, 3));  // the owned bonus
    EXPECT_EQ(Label(8903), zrItemLines::Line("{0}+{1}", 6, 1));
    EXPECT_TRUE(Shows(8902));
    EXPECT_EQ(Form->Find_Sprite(8903)->sprite, "star_s");
    EXPECT_EQ(Form->Find_Sprite(8904)->sprite, "star_blank_s");
    // Cells: count badges (none at 255), stars, disabled at count 0.
    EXPECT_TRUE(Shows(8935, Cell(1)));
    EXPECT_EQ(Label(8918, Form->Find_Sprite(8935, Cell(1))->node()), "2");
    EXPECT_FALSE(Shows(8935, Cell(5)));
    EXPECT_EQ(Form->Find_Sprite(8927, Cell(1))->sprite, "star_s");
    EXPECT_EQ(Form->Find_Sprite(8928, Cell(1))->sprite, "star_s");
    EXPECT_EQ(Form->Find_Sprite(8929, Cell(1))->sprite, "star_blank_s");
    EXPECT_TRUE(Cell(1)->getComponent<plat::UiButton>()->clickable);
    EXPECT_FALSE(Cell(4)->getComponent<plat::UiButton>()->clickable);
    // Tapping the worn item does nothing.
    Tap(3);
    EXPECT_EQ(Form->Get_SelID(), 0);
    EXPECT_FALSE(Shows(8933, Cell(3)));
    EXPECT_FALSE(Shows(8934));
    // Another tab rebuilds; the same tab again does not.
    Press(8904);
    EXPECT_EQ(Ids(), std::vector<int32_t>{6});
    EXPECT_EQ(Form->Find_Sprite(8925)->sprite, "equipment_title_02");
    EXPECT_EQ(Form->Get_CurrID(), 0);
    plat::Node* kept = Cell(6);
    Press(8904);
    EXPECT_EQ(Cell(6), kept);
    Press(8910);
    EXPECT_EQ(Form->Get_Type(), 9);
    EXPECT_EQ(Ids(), std::vector<int32_t>{7});
}

TEST_F(ItemEQTest, EquipSendsTheChosenItemAndTheReplyMovesTheWornMark) {
    Default_Inventory();
    Open();
    Tap(1);
    EXPECT_EQ(Form->Get_SelID(), 1);
    EXPECT_TRUE(Shows(8933, Cell(1)));
    EXPECT_TRUE(Shows(8934));
    EXPECT_EQ(Label(8911), "Item 1001");
    EXPECT_EQ(Label(8912), zrItemLines::Line("{0}+{1}", 0, 1));
    Press(8901);
    EXPECT_EQ(Sends(), V{"send 601/1/0"});
    EXPECT_TRUE(Msg().Is_Wait());
    // Refused: the message, nothing local changes.
    Recv(C::ZRS_ITEM_EQ, 1507, nullptr);
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(1507));
    EXPECT_EQ(Owned().Get_PItem(1)->iHorseID, 0);
    EXPECT_EQ(Form->Get_SelID(), 1);
    // Done: the item on the horse, this horse's other one of the type off.
    Press(8901);
    Take();
    Recv(C::ZRS_ITEM_EQ, 0, nullptr);
    EXPECT_EQ(Owned().Get_PItem(1)->iHorseID, kHorse);
    EXPECT_EQ(Owned().Get_PItem(3)->iHorseID, 0);
    EXPECT_EQ(Owned().Get_PItem(2)->iHorseID, kOther);
    EXPECT_TRUE(Shows(8932, Cell(1)));
    EXPECT_FALSE(Shows(8932, Cell(3)));
    EXPECT_FALSE(Shows(8933, Cell(1)));
    EXPECT_FALSE(Shows(8934));
    EXPECT_EQ(Label(8901), "Item 1001");
    EXPECT_EQ(Form->Get_SelID(), 0);
    EXPECT_EQ(Form->Get_CurrID(), 1001);
}

TEST_F(ItemEQTest, RepliesForAnItemThatIsGoneChangeNothing) {
    Default_Inventory();
    Open();
    Tap(1);
    Press(8901);
    Take();
    // The inventory is replaced meanwhile: item 1 is gone, 3 is new.
    Inventory(Json::array({Owned_Item(3, 1003, 1, kHorse), Owned_Item(8, 1002, 1, 0)}));
    Recv(C::ZRS_ITEM_EQ, 0, nullptr);
    EXPECT_TRUE(Logged_Error("Get_PItem error id = 1"));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(Owned().Get_PItem(3)->iHorseID, kHorse);
    EXPECT_TRUE(Shows(8934));
    // The cells keep instance ids: the new record of 3 is the one the grid reaches.
    Press(8912);
    EXPECT_EQ(Sends(), V{"send 603/4/1"});
    Inventory(Json::array({Owned_Item(8, 1002, 1, 0)}));
    Recv(C::ZRS_ITEM_EQ_REMOVE, 0, nullptr);
    EXPECT_TRUE(Logged_Error("Remove_EQ error type = 1"));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(Form->Get_CurrID(), 1003);
    EXPECT_TRUE(Shows(8902));
}

TEST_F(ItemEQTest, RemoveSendsTheTabsTypeAndTheReplyFreesEveryItemOfIt) {
    Default_Inventory();
    Open();
    Press(8912);
    EXPECT_EQ(Sends(), V{"send 603/4/1"});
    Recv(C::ZRS_ITEM_EQ_REMOVE, 1508, nullptr);
    EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(1508));
    EXPECT_EQ(Owned().Get_PItem(3)->iHorseID, kHorse);
    Recv(C::ZRS_ITEM_EQ_REMOVE, 0, nullptr);
    EXPECT_EQ(Owned().Get_PItem(3)->iHorseID, 0);
    EXPECT_EQ(Owned().Get_PItem(7)->iHorseID, kHorse);  // another type stays
    EXPECT_EQ(Form->Get_CurrID(), 0);
    EXPECT_FALSE(Shows(8902));
    EXPECT_FALSE(Shows(8932, Cell(3)));
    EXPECT_EQ(Label(8901), "Item 1003");  // the rest of the panel stays
    // Nothing worn in the slot: nothing is sent.
    Press(8912);
    EXPECT_EQ(Sends(), V{});
    // Tab 9 sends type 9.
    Press(8910);
    Press(8912);
    EXPECT_EQ(Sends(), V{"send 603/4/9"});
}

TEST_F(ItemEQTest, EquipWithNothingChosenAsksForAChoiceButNotInTheTutorial) {
    Default_Inventory();
    Open();
    Press(8901);
    EXPECT_EQ(Sends(), V{});
    EXPECT_TRUE(Msg().Is_Message2());
    EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(173));
    Msg().Click_OK();
    H().advance(300);
    OM->Get_TutorialManager()->Set_Tutorial(true);
    Press(8901);
    EXPECT_FALSE(Msg().Is_Message2());
    // The tutorial's equip marks the item worn at once, before the reply.
    Tap(1);
    Press(8901);
    EXPECT_EQ(Sends(), V{"send 601/1/0"});
    EXPECT_EQ(Owned().Get_PItem(1)->iHorseID, kHorse);
    EXPECT_EQ(Owned().Get_PItem(3)->iHorseID, 0);
    // The back key does not close it while the tutorial runs.
    EXPECT_FALSE(Form->On_Escape());
    OM->Get_TutorialManager()->Set_Tutorial(false);
}

TEST_F(ItemEQTest, ClosingRaisesTheGearCodeOnlyAfterARequest) {
    Default_Inventory();
    const struct {
        bool bRequest;
        bool bEscape;
        V want;
    } cases[] = {
        {false, false, V{"sound 1"}},
        {true, false, V{"sound 1", "rf 11/0"}},
        {true, true, V{"sound 1", "rf 11/0"}},
    };
    for (auto& c : cases) {
        Open();
        if (c.bRequest) {
            Tap(1);
            Press(8901);
            Recv(C::ZRS_ITEM_EQ, 1507, nullptr);  // refused
            Msg().Click_OK();
            H().advance(300);
            Take();
        }
        if (c.bEscape)
            EXPECT_TRUE(Form->On_Escape());
        else
            Press(8902);
        V got;
        for (auto& e : Take())
            if (e.rfind("sound", 0) == 0 || e.rfind("rf 11", 0) == 0) got.push_back(e);
        EXPECT_EQ(got, c.want) << c.bRequest << c.bEscape;
        H().advance(300);
        EXPECT_FALSE(Form->Get_Active());
    }
}

TEST_F(ItemEQTest, HoldingACellOpensTheItemCardOfItsNumber) {
    Default_Inventory();
    Open();
    EXPECT_TRUE(Form->On_ButtonHold(Cell(5)->getComponent<plat::UiButton>(), 8913));
    EXPECT_EQ(Sends(), V{"rf 12/1005"});
    H().advance(300);
    EXPECT_TRUE(GUI->Get_Form(C::ZR_FORM_ITEM_SET)->Get_Active());
    // A cell that is not the form's, and an item gone meanwhile: a line, nothing opens.
    EXPECT_TRUE(Form->On_ButtonHold(nullptr, 8913));
    EXPECT_TRUE(Logged_Error("On hold index error"));
    Inventory(Json::array());
    EXPECT_TRUE(Form->On_ButtonHold(Cell(5)->getComponent<plat::UiButton>(), 8913));
    EXPECT_TRUE(Logged_Error("On hold Get_PItem error"));
    EXPECT_EQ(Sends(), V{});
}

}  // namespace
