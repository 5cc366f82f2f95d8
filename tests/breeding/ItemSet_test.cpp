// The item card on the interface scene: an item alone, an item of a set with
// its members (owned or not, empty places), the summed bonus and the set bonus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "breeding/zrFormItemSet.h"
#include "breeding/zrItemLines.h"
#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "tests/breeding/ItemFixture.h"

namespace {

namespace C = Common;
using zr::test::Item_Row;
using zr::test::Json;
using zr::test::Owned_Item;

class ItemSetTest : public zr::test::ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        // 4001 has no row; 3001's bonus is genetic only; the set bonus is speed only.
        const Json info = Json::array({Item_Row(1001, {2, 1}), Item_Row(2001, {1, 0, 2}),
                                       Item_Row(3001, {0, 0, 0, 0, 0, 0, 3}), Item_Row(5001, {1, 1}),
                                       Item_Row(6001, {2}, 3), Item_Row(9001, {5})});
        const Json sets =
            Json::array({zr::test::Set_Row("Pair Set", {2001, 3001, 0, 4001, 5001, 6001, 9001}, {5})});
        ASSERT_NO_FATAL_FAILURE(Tables(info, sets));
        Card = static_cast<zrFormItemSet*>(GUI->Get_Form(C::ZR_FORM_ITEM_SET));
        ASSERT_NE(Card, nullptr);
    }
    void Draw(int32_t iItemNo) {
        GUI->On_Action(C::ZRA_RF_ITEM_SET, iItemNo, nullptr);
        Show(C::ZR_FORM_ITEM_SET, true);
    }
    std::string Label(int32_t id) { return Card->Find_Label(id)->getText(); }
    bool Label_On(int32_t id) { return Card->Find_Label(id)->node()->activeSelf(); }
    bool Sprite_On(int32_t id) { return Card->Find_Sprite(id)->node()->activeSelf(); }
    std::string Sprite(int32_t id) { return Card->Find_Sprite(id)->sprite; }
    // The six sum labels (speed, energy, power, grass, mud, temper).
    std::vector<std::string> Sums() {
        std::vector<std::string> out;
        for (int32_t id = 9406; id <= 9416; id += 2) out.push_back(Label(id));
        return out;
    }
    zrFormItemSet* Card = nullptr;
};

TEST_F(ItemSetTest, AnOwnedItemWithoutASetShowsItsOwnBonusInTheSumLabels) {
    Inventory(Json::array({Owned_Item(1, 1001, 1, 0, 12, {3, 1, 0, 4, 2})}));
    Draw(1001);
    EXPECT_EQ(Card->Get_ItemNo(), 1001);
    EXPECT_EQ(Label(9401), "Item 1001");
    EXPECT_EQ(Label(9402), zrItemLines::Line("{0} +{1}", 0, 3));  // the owned bonus, not the row's
    EXPECT_EQ(Label(9403), zrItemLines::Line("{0} +{1}", 1, 1));
    EXPECT_EQ(Sprite(9422), "star_s");
    EXPECT_EQ(Sprite(9423), "star_s");
    EXPECT_EQ(Sprite(9424), "star_blank_s");
    EXPECT_FALSE(Card->Get_FormNode()->findChild("Table_09401")->activeSelf());
    EXPECT_FALSE(Label_On(9418));
    for (int32_t id = 9407; id <= 9417; id += 2) EXPECT_FALSE(Label_On(id)) << id;
    for (int32_t id = 9406; id <= 9411; ++id) EXPECT_FALSE(Sprite_On(id)) << id;
    EXPECT_EQ(Sums(), (std::vector<std::string>{"3", "1", "0", "2", "0", "4"}));
}

TEST_F(ItemSetTest, MembersShowOwnedStarsAndCountsOrTheRowsValues) {
    const struct {
        bool bOwned;
        std::vector<const char*> stars;
        const char* count;
    } cases[] = {
        {true, {"star_s", "star_s", "star_blank_s", "star_blank_s", "star_blank_s"}, "3"},
        {false, {"star_blank_s", "star_blank_s", "star_blank_s", "star_blank_s", "star_blank_s"}, "0"},
    };
    for (auto& c : cases) {
        Inventory(c.bOwned ? Json::array({Owned_Item(1, 2001, 3, 0, 12, {1, 0, 2})}) : Json::array());
        Draw(2001);
        EXPECT_TRUE(Card->Get_FormNode()->findChild("Table_09401")->activeSelf());
        EXPECT_EQ(Label(9418), "Pair Set");
        EXPECT_EQ(Label(9431), "Item 2001");
        for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Sprite(9432 + i), c.stars[size_t(i)]) << c.bOwned << i;
        EXPECT_EQ(Label(9435), c.count);
        // The sixth member's row allows three stars: two sprites stay hidden.
        EXPECT_TRUE(Sprite_On(9484));
        EXPECT_FALSE(Sprite_On(9485));
    }
}

TEST_F(ItemSetTest, TheSetBonusShowsOnlyForItsStatsAndGeneticIsNotSummed) {
    Draw(3001);
    // The item's genetic bonus is written as a line...
    EXPECT_EQ(Label(9402), zrItemLines::Line("{0} +{1}", 6, 3));
    // ...summed but not among the six sums: 2001 + 5001 + 6001 (the seventh member is not counted).
    auto* m = OM->Get_ItemManager();
    EXPECT_EQ(zrFormItemSet::Sum(*m->Get_ItemSet(3001)).iGenetic, 3);
    EXPECT_EQ(Sums(), (std::vector<std::string>{"4", "1", "2", "0", "0", "0"}));
    // Speed only: label 9407 (sum + 5) and its marker 9406.
    EXPECT_TRUE(Label_On(9407));
    EXPECT_EQ(Label(9407), "9");
    EXPECT_TRUE(Sprite_On(9406));
    for (int32_t id = 9409; id <= 9417; id += 2) EXPECT_FALSE(Label_On(id)) << id;
    for (int32_t id = 9407; id <= 9411; ++id) EXPECT_FALSE(Sprite_On(id)) << id;
}

TEST_F(ItemSetTest, EmptyPlacesAndUnknownMembersStayEmptyAndAddNothing) {
    Inventory(Json::array({Owned_Item(1, 5001, 2, 0, 0, {7})}));
    Draw(5001);
    // i3 is 0 and i4 (4001) has no row and is not owned.
    for (int32_t base : {9451, 9461}) {
        EXPECT_EQ(Label(base), "") << base;
        EXPECT_EQ(Sprite(base), "") << base;
        EXPECT_EQ(Label(base + 1), "") << base;
        EXPECT_EQ(Label(base + 4), "") << base;
        for (int32_t i = 1; i <= 5; ++i) EXPECT_FALSE(Sprite_On(base + i)) << base + i;
    }
    // The owned 5001 adds its own bonus (7), not its row's (1).
    EXPECT_EQ(Sums()[0], "10");
    EXPECT_EQ(Label(9475), "2");
}

TEST_F(ItemSetTest, CloseButtonAndBackKeyCloseTheCard) {
    Draw(1001);
    ASSERT_TRUE(Card->Get_Active());
    EXPECT_TRUE(Press(Card, nullptr, 9401));
    H().advance(300);
    EXPECT_FALSE(Card->Get_Active());
    Draw(1001);
    EXPECT_TRUE(Card->On_Escape());
    H().advance(300);
    EXPECT_FALSE(Card->Get_Active());
    EXPECT_FALSE(Card->On_Escape());
    std::vector<std::string> sounds;
    for (auto& e : Take())
        if (e.rfind("sound", 0) == 0) sounds.push_back(e);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sound 1", "sound 1"}));
}

}  // namespace
