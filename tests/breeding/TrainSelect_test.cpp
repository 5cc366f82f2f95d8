// The training request on the interface scene: the grid of each tab, picks that
// take one unit, the slots and their totals, the tooltip, the checks before the
// request, its text, and what the reply, the inventory refresh and a reload give back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "breeding/zrFormTrainSelect.h"
#include "breeding/zrTrainManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "core/zrSetting.h"
#include "platform/engine/Node.h"
#include "platform/io/BZip2.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/HorseFixture.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using F = zrFormTrainSelect;
using zr::test::Horse;

// Drives the training request form as the interface would: clicks and holds by widget number,
// server replies through Recv and a refresh through On_Action. SetUp writes small item and
// training tables, loads them, sends an inventory and two horses, and shows the form last, so that
// its grid is built from known data. A pick moves one unit from the inventory to a slot, and the
// tests watch both sides until a reply uses the units or gives them back. Take empties the shared
// event log, so it is called before the step whose events matter.
class TrainSelectTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        Use_Docs();
        Msg().Load_Message(true);
        // Tab 0: twelve items; tab 1: two standard ones and the owned special 8151 (the
        // special 8152 is not owned); tab 2: only the special 8251, not owned; 8010 is disabled.
        plat::Json items = plat::Json::array(), rows = plat::Json::array();
        // The price follows from the number: 8003 % 100 * 100 is 300, and 8402 costs 200. Both
        // tables get their entries in the same order, which the row indexes below rely on.
        auto add = [&](int no, bool enable = true) {
            items.push_back({{"item_no", no}, {"enable", enable ? 1 : 0}, {"name_en", "T"}});
            rows.push_back({{"train_no", no}, {"price", no % 100 * 100}, {"speed", 10}, {"fatigue", 50}});
        };
        for (int no = 8001; no <= 8009; ++no) add(no);
        add(8010, false);
        for (int no : {8401, 8402, 8403, 8101, 8151, 8152, 8501, 8251}) add(no);
        rows[0] = {{"train_no", 8001}, {"price", 1000}, {"speed", 10},   {"energy", 2},   {"power", -4},
                   {"temper", 1},      {"grass", 3},    {"fatigue", 50}, {"weight", -0.5}};
        // Index 10, because the ten rows 8001 to 8010 come before 8401; an item added ahead of it
        // would shift the index. Its fatigue of -120 outweighs two exercises of 50 each, and its
        // weight cancels that of 8001.
        rows[10] = {{"train_no", 8401}, {"price", 300}, {"fatigue", -120}, {"weight", 0.5}};
        Put("zrItemInfo.bytes", plat::dumpJson(items));
        Put("zrTrainInfo.bytes", plat::dumpJson(rows));
        ASSERT_EQ(OM->Get_ItemManager()->_Load_ItemInfo(), 1);
        ASSERT_EQ(OM->Get_TrainManager()->_Load_TrainInfo(), 1);
        // The counts set the cases apart: 255 acts as unlimited, 8101 has a record with no units,
        // and 8007 has no record at all. 8006 owns a single unit, so one pick uses it up.
        Inventory({{8001, 5},
                   {8002, 1},
                   {8003, 255},
                   {8004, 2},
                   {8005, 2},
                   {8006, 1},
                   {8401, 2},
                   {8402, 1},
                   {8151, 1},
                   {8101, 0}});
        ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 3,
                         plat::dumpJson(plat::Json{
                             {"rhorse", {Horse(1, 30, 50, 1000, 0, 0), Horse(2, 40, 50, 1000, 0, 1)}}})));
        OM->Get_RHorseManager()->Set_SelID(1);
        zrCharData* d = OM->Get_CharManager()->Get_PData();
        d->iCash64 = 1'000'000, d->iFreeCash = 0;
        Form = static_cast<F*>(GUI->Get_Form(C::ZR_FORM_TRAIN_SELECT));
        ASSERT_NE(Form, nullptr);
        Show(C::ZR_FORM_TRAIN_SELECT, true);
        Take();
    }
    // Compresses the text before writing it, so the loaders called in SetUp go through their
    // normal unpacking of a data file.
    void Put(const char* file, const std::string& text) {
        plat::BZip2 bz;
        OM->Get_FileManager()->Write_File(
            bz.compress({reinterpret_cast<const uint8_t*>(text.data()), text.size()}), 0, file);
    }
    // Goes in as a server reply instead of setting counts directly, with record ids numbered from
    // 1. A failed ASSERT in here leaves only this helper, not the calling test.
    void Inventory(std::vector<std::pair<int, int>> owned) {
        plat::Json a = plat::Json::array();
        int id = 0;
        for (auto [no, cnt] : owned) a.push_back({{"id", ++id}, {"item_no", no}, {"cnt", cnt}});
        ASSERT_TRUE(Recv(C::ZRS_CHAR_ITEM, 0, plat::dumpJson(plat::Json{{"item", a}})));
    }
    // Gives -1 when there is no record, so a missing item can be told from one whose last unit was
    // taken, which gives 0.
    int Count(int no) {
        const zrPItemData* p = OM->Get_ChItemManager()->Get_Item(no);
        return p ? p->iCnt : -1;
    }
    // Searches the tab now shown and gives null for an item that is not on it. Tests look the cell
    // up again after a change instead of keeping the node, since the grid can be redrawn.
    plat::Node* Cell(int no) {
        for (const auto& o : Form->Get_List())
            if (o.Get_ID() == no) return o.Get_Object();
        return nullptr;
    }
    // A grid cell shares the number 9113 with its neighbours, so its own button must be passed to
    // tell which item was pressed; the other widgets are known by number alone. The result says
    // that the click was handled, not that it changed anything.
    bool Click(int32_t id, plat::Node* cell = nullptr) {
        bool bSound = false;
        return Form->On_ButtonClick(cell ? cell->getComponent<plat::UiButton>() : nullptr, id, bSound);
    }
    // Passes even when no unit is taken, as with 8007, which is not owned. A test that cares must
    // check Slots or Count afterwards.
    void Pick(int no) {
        plat::Node* c = Cell(no);
        ASSERT_NE(c, nullptr) << no;
        ASSERT_TRUE(Click(9113, c));
    }
    std::vector<int32_t> Slots() { return {Form->Get_TrainID().begin(), Form->Get_TrainID().end()}; }
    std::string Label(int32_t id, plat::Node* p = nullptr) { return Form->Find_Label(id, p)->getText(); }
    // The count on an item cell's badge.
    std::string Badge(int no) { return Label(9107, Form->Find_Sprite(9114, Cell(no))->node()); }
    // Empty when no such message is open, so a comparison with the expected text fails instead of
    // matching an old one.
    std::string Advisor() { return Msg().Is_Message2() ? Msg().Get_Text() : ""; }
    zrSetting* Setting() { return OM->Get_Setting(); }
    F* Form = nullptr;
};

// Items count towards the fill: tab 1 has three and gets seven blanks to make ten, tab 2 has none
// and gets twenty, and the twelve of tab 0 get no blanks.
TEST_F(TrainSelectTest, EachTabShowsItsItemsAndFillsToTenOrTwenty) {
    const struct {
        int32_t tab;
        std::vector<int> items;
        size_t empty;
    } cases[] = {
        {9103, {8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 8009, 8401, 8402, 8403}, 0},
        {9104, {8101, 8151, 8501}, 7},
        {9105, {}, 20},
    };
    for (const auto& c : cases) {
        Click(c.tab);
        std::vector<int> got;
        size_t empty = 0;
        for (const auto& o : Form->Get_List()) {
            ASSERT_NE(o.Get_Object(), nullptr);
            EXPECT_EQ(o.Get_Object()->name(), o.Get_ID() ? "BU_09113" : "PN_09113");
            // Blank cells carry the id 0. The cast to void gives both branches the same type, as
            // push_back returns nothing.
            o.Get_ID() ? got.push_back(o.Get_ID()) : void(++empty);
        }
        EXPECT_EQ(got, c.items) << c.tab;
        EXPECT_EQ(empty, c.empty) << c.tab;
    }
    // Back to the first tab, because Cell finds only what the current grid holds.
    Click(9103);
    // Owned with a badge, unlimited without one, not owned grey without one.
    const struct {
        int no;
        bool badge;
        uint32_t colour;
    } cells[] = {{8001, true, F::WHITE}, {8003, false, F::WHITE}, {8007, false, F::GREY}};
    for (const auto& c : cells) {
        plat::Node* cell = Cell(c.no);
        EXPECT_EQ(Form->Find_Sprite(9114, cell)->node()->activeSelf(), c.badge) << c.no;
        EXPECT_EQ(Form->Find_Sprite(9106, cell)->dwColour, c.colour) << c.no;
        const auto* b = cell->getComponent<plat::UiButton>();
        ASSERT_NE(b, nullptr) << c.no;
        EXPECT_EQ(b->hover, c.colour) << c.no;
        EXPECT_EQ(b->pressed, c.colour) << c.no;
        EXPECT_EQ(Form->Find_Sprite(9106, cell)->sprite, "eq_" + std::to_string(c.no));
    }
    EXPECT_EQ(Badge(8001), "5");
    // These must be the very nodes of the current grid, so building the grid has to set them again
    // each time it makes new cells.
    EXPECT_EQ(OM->Get_TrainManager()->TuTrain1.get(), Cell(8001));
    EXPECT_EQ(OM->Get_TrainManager()->TuTrain2.get(), Cell(8003));
    EXPECT_EQ(OM->Get_TrainManager()->TuTrain3.get(), Cell(8401));
}

TEST_F(TrainSelectTest, PicksFillTheSlotsAndTakeOneUnit) {
    Pick(8001);
    Pick(8003);
    Pick(8401);
    Pick(8007);  // not owned: ignored
    // Exercises fill slots 0 to 3 in the order picked, while food goes to slot 4 even with slots 2
    // and 3 still empty. The request keeps the zeros, so the position of each item is preserved.
    EXPECT_EQ(Slots(), (std::vector<int32_t>{8001, 8003, 0, 0, 8401}));
    EXPECT_EQ(Form->Request_Text(), R"({"train":[8001,8003,0,0,8401]})");
    EXPECT_EQ(Count(8001), 4);
    EXPECT_EQ(Count(8003), 255) << "unlimited";
    EXPECT_EQ(Count(8401), 1);
    EXPECT_EQ(Badge(8001), "4");
    EXPECT_EQ(Form->Get_Price(), 1000 + 300 + 300);
    EXPECT_EQ(Label(9101), "1600");
    // Speed 10+10+0 at 95: 19; fatigue 50+50-120 rests 2 %; weight -0.5+10*0+0.5 shows nothing.
    EXPECT_EQ(Label(9113), "[ffff00]+19[-]");
    EXPECT_EQ(Label(9114), "[ffff00]+2[-]");
    EXPECT_EQ(Label(9118), "");
    // Only 8001 changes this value: -4 at 95 % is -3.8, and a loss has its own colour.
    EXPECT_EQ(Label(9115), "[00ffff]-3.8[-]");

    Pick(8004);
    Pick(8005);
    Pick(8006);  // a fifth exercise: nothing taken
    Pick(8402);  // a second food: nothing taken
    EXPECT_EQ(Slots(), (std::vector<int32_t>{8001, 8003, 8004, 8005, 8401}));
    EXPECT_EQ(Count(8006), 1);
    EXPECT_EQ(Count(8402), 1);
    EXPECT_EQ(Form->Find_Sprite(9106, Cell(8006))->dwColour, F::WHITE)
        << "its count stays, so does its colour";

    // Emptying slot 0 gives one back; the next pick fills the first empty slot.
    ASSERT_TRUE(Click(9108));
    EXPECT_EQ(Count(8001), 5);
    // Slot 0 is the only empty one, so 8006 lands there, ahead of the exercises picked earlier.
    Pick(8006);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{8006, 8003, 8004, 8005, 8401}));
    EXPECT_EQ(Count(8006), 0);
    EXPECT_EQ(Form->Find_Sprite(9106, Cell(8006))->dwColour, F::GREY) << "its last unit";
    EXPECT_EQ(Cell(8006)->getComponent<plat::UiButton>()->hover, F::GREY);
    EXPECT_EQ(Cell(8006)->getComponent<plat::UiButton>()->pressed, F::GREY);
    Pick(8006);  // nothing left
    EXPECT_EQ(Count(8006), 0);

    // Closing and opening keeps the slots and the taken counts.
    Show(C::ZR_FORM_TRAIN_SELECT, false);
    // The taken units stay out of the inventory while the form is closed; giving them back on
    // closing would leave the slots holding items that are also counted as owned.
    Show(C::ZR_FORM_TRAIN_SELECT, true);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{8006, 8003, 8004, 8005, 8401}));
    EXPECT_EQ(Count(8401), 1);
}

TEST_F(TrainSelectTest, TheTooltipListsFourEffectsAndThePrice) {
    plat::Node* cell = Cell(8001);
    ASSERT_TRUE(Form->On_ButtonHold(cell->getComponent<plat::UiButton>(), 9113));
    H().advance(300);
    // The values of 8001 alone, scaled to 95 %: speed 10 gives 9.5, energy 2 gives 1.9 and power
    // -4 gives -3.8. The price further down is not scaled.
    const char* shown[] = {"[ffff00]+9.5[-]", "[ffff00]+1.9[-]", "[00ffff]-3.8[-]", "[ffff00]+1[-]"};
    const int msgs[] = {61, 62, 63, 64};
    for (int i = 0; i < 4; ++i) {
        // Names and values alternate, so the numbers advance by two: 9121 is the first name, 9122
        // its value, 9123 the next name.
        EXPECT_EQ(Label(9121 + 2 * i), zrFormSteps::Message(msgs[i])) << i;
        EXPECT_EQ(Label(9122 + 2 * i), shown[i]) << i;
    }
    EXPECT_EQ(Label(9129), "1000");
    // The click that ends the hold takes nothing; the next press picks again.
    Click(9113, cell);
    EXPECT_EQ(Count(8001), 5);
    // A new press ends the state left by the hold; without it the second click would be swallowed
    // like the first.
    Form->On_MouseDown(0, 0);
    Click(9113, cell);
    EXPECT_EQ(Count(8001), 4);
}

// The cash cases sit on the border: 999 is one short of the 1000 for 8001, while 300 pays exactly
// for 8401. The last case also shows that food without any exercise may be sent.
TEST_F(TrainSelectTest, ChecksBeforeTheRequest) {
    const struct {
        const char* name;
        std::vector<int> picks;
        int horse;
        bool debug;
        int64_t cash;
        int msg;  // 0: sent
    } cases[] = {
        {"nothing in the slots", {}, 1, false, 1'000'000, 243},
        {"no horse", {8001}, 0, false, 1'000'000, 245},
        {"trained", {8001}, 2, false, 1'000'000, 246},
        {"trained, training debug on", {8001}, 2, true, 1'000'000, 0},
        {"short of cash", {8001}, 1, false, 999, 166},
        {"only food", {8401}, 1, false, 300, 0},
    };
    for (const auto& c : cases) {
        // Clears the wait and the advisor's message left by the previous case, so that what is
        // read below belongs to this one.
        Msg().Close_Wait();
        Msg().Answer_Message2(20301);
        Setting()->bTPDebug = c.debug;
        OM->Get_RHorseManager()->Set_SelID(c.horse);
        OM->Get_CharManager()->Get_PData()->iCash64 = c.cash;
        for (int no : c.picks) Pick(no);
        Take();
        ASSERT_TRUE(Click(9101));
        if (c.msg) {
            EXPECT_EQ(Advisor(), zrFormSteps::Message(c.msg)) << c.name;
            // A check that fails must stop before anything is sent, not merely show its message.
            EXPECT_TRUE(Take().empty()) << c.name;
        } else {
            EXPECT_EQ(Msg().Get_WaitText(), zrFormSteps::Message(103)) << c.name;
            EXPECT_EQ(Take(), (std::vector<std::string>{"send 631/" + std::to_string(c.horse) + "/0"}))
                << c.name;
        }
        // Sent even when the request was held back, because it is what returns the picks;
        // otherwise slots and counts would carry over to the next case.
        Recv(C::ZRS_TRAIN_EXEC, 17, std::string("{}"));  // a refusal empties the slots
        Msg().Answer_Message1(20101);
    }
}

// Each case takes one unit of 8001 and 8401, then expects 5 and 2 again. The cases run in sequence
// on the same form, so units lost in one would also upset the next.
TEST_F(TrainSelectTest, ARefusalTheRefreshAndAReloadGiveTheUnitsBack) {
    const struct {
        const char* name;
        std::function<void()> act;
        int msg;
    } cases[] = {
        {"refused", [&] { Recv(C::ZRS_TRAIN_EXEC, 17, std::string("{}")); }, 17},
        {"no JSON", [&] { Recv(C::ZRS_TRAIN_EXEC, 0, std::string("oops")); }, 4},
        {"no text", [&] { Recv(C::ZRS_TRAIN_EXEC, 0, nullptr); }, 4},
        {"inventory refresh", [&] { GUI->On_Action(C::ZRA_RF_TRAIN_CLEAR, 0, nullptr); }, 0},
        {"interface reload", [&] { Form->ReLoad(); }, 0},
    };
    for (const auto& c : cases) {
        Msg().Close_Wait();
        Pick(8001);
        Pick(8401);
        ASSERT_TRUE(Click(9101));
        ASSERT_EQ(Count(8001), 4) << c.name;
        Errors.clear();
        c.act();
        EXPECT_EQ(Slots(), (std::vector<int32_t>(5, 0))) << c.name;
        EXPECT_EQ(Count(8001), 5) << c.name;
        EXPECT_EQ(Count(8401), 2) << c.name;
        if (c.msg) {
            EXPECT_FALSE(Msg().Is_Wait()) << c.name;
            EXPECT_TRUE(Msg().Is_Message1()) << c.name;
            EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(c.msg)) << c.name;
            Msg().Answer_Message1(20101);
        }
        // Compared as a string, since comparing the char pointers would compare addresses.
        // Unreadable text must be logged as well as shown to the player.
        if (std::string(c.name) == "no JSON") {
            EXPECT_FALSE(Errors.empty());
        }
        // After a reload the form is made visible again and given time before the next use, so the
        // badge is not checked in this case.
        if (std::string(c.name) == "interface reload") {
            Form->On_Visible();
            H().advance(300);
        } else {
            EXPECT_EQ(Badge(8001), "5") << c.name << ": the grid is redrawn";
        }
    }
}

TEST_F(TrainSelectTest, SuccessTrainsTheHorseAndOpensTheRun) {
    Pick(8001);
    Pick(8401);
    ASSERT_TRUE(Click(9101));
    Take();
    const std::string reply = R"({"mode":1,"hs":12.5})";
    ASSERT_TRUE(Recv(C::ZRS_TRAIN_EXEC, 0, reply));
    H().advance(300);
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(OM->Get_RHorseManager()->Get_HorseByID(1)->Get_HorseData()->iTrain, 1);
    EXPECT_EQ(Slots(), (std::vector<int32_t>(5, 0)));
    // Success empties the slots without giving anything back: 5 less the one picked stays 4, where
    // a refusal would restore 5.
    EXPECT_EQ(Count(8001), 4) << "the items are used";
    EXPECT_FALSE(Open(C::ZR_FORM_TRAIN_SELECT));
    EXPECT_TRUE(Open(C::ZR_FORM_TRAIN_EXEC));
    const auto ev = Take();
    // The refresh must carry the reply text unchanged, since whoever receives it reads the result
    // from there.
    EXPECT_NE(std::find(ev.begin(), ev.end(), "rf 35/1 " + reply), ev.end());
}

}  // namespace
