// The stone form on the interface scene: the count against the player's
// points (minus, plus, the slider), the purchase checks and confirmation, the
// reply, and the way on to the points store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "breeding/zrFormItemStone.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrSetting.h"
#include "platform/ui/UiSlider.h"
#include "tests/breeding/StarFixture.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// Works the form the way a player does, through button ids, the slider and a reply handed in
// directly, and checks labels, message boxes and recorded events. A test calls Open first, because
// it sets the points and the price before showing the form and then clears the record, so later
// checks see just what the test itself caused.
class ItemStoneTest : public zr::test::StarFixture {
protected:
    void SetUp() override {
        StarFixture::SetUp();
        Form = static_cast<zrFormItemStone*>(GUI->Get_Form(C::ZR_FORM_ITEM_STONE));
        ASSERT_NE(Form, nullptr);
    }
    // Opens with the player's points (paid and free) and the setting's price.
    void Open(int32_t point, int32_t freePoint, int32_t price) {
        // Paid and free points are set apart but spent together: Open(20, 5, 10) gives 25 points.
        // The last 0 resets the stones owned.
        Totals(1000, 0, point, freePoint, 0);
        OM->Get_Setting()->iPtStone = price;
        Show(C::ZR_FORM_ITEM_STONE, true);
        ASSERT_TRUE(Form->Get_Active());
        Take();
    }
    void Tap(int32_t id, int times = 1) {
        for (int i = 0; i < times; ++i) Press(Form, nullptr, id);
    }
    bool Is_Open(int32_t id) { return GUI->Get_Form(id)->Get_Active(); }
    plat::UiSlider* Slider() { return Form->Find_Slider(14001); }
    // Count and total as the labels show them.
    V Shown() { return {Label(Form, 14002), Label(Form, 14001)}; }
    zrFormItemStone* Form = nullptr;
};

TEST_F(ItemStoneTest, TheCountStaysWithinWhatThePointsPayFor) {
    // Whole stones count: 25 points at 10 each pay for 2, and 5 points are left over. A price of 0
    // or a negative balance gives 0 instead of a failed division or a negative count.
    EXPECT_EQ(zrFormItemStone::Max_Count(25, 10), 2);
    EXPECT_EQ(zrFormItemStone::Max_Count(25, 0), 0);
    EXPECT_EQ(zrFormItemStone::Max_Count(-5, 10), 0);
    // The form opens at 1 stone out of a possible 2, hence the slider at 1/2.
    Open(20, 5, 10);
    EXPECT_EQ(Form->Get_PtStone(), 10);
    EXPECT_EQ(Shown(), (V{"1", "10"}));
    EXPECT_FLOAT_EQ(Slider()->getValue(), 0.5f);
    // One plus three would be 4, but the count stops at the 2 that 25 points can pay for.
    Tap(14002, 3);
    EXPECT_EQ(Shown(), (V{"2", "20"}));
    EXPECT_FLOAT_EQ(Slider()->getValue(), 1.f);
    Tap(14001, 3);
    EXPECT_EQ(Shown(), (V{"0", "0"}));
    EXPECT_FLOAT_EQ(Slider()->getValue(), 0.f);
    // The slider: the whole points its position stands for, in whole stones.
    const struct {
        float pos;
        const char* count;
    } drags[] = {{0.5f, "1"}, {0.79f, "1"}, {0.8f, "2"}, {1.f, "2"}, {0.f, "0"}};
    // The position is taken of the 25 points, cut to whole points and then to whole stones: 0.79
    // gives 19 points and 1 stone, 0.8 gives 20 points and 2 stones.
    for (auto d : drags) {
        Slider()->setValue(d.pos);
        EXPECT_EQ(Label(Form, 14002), d.count) << d.pos;
    }
    // Minus and plus keep the count exact where the slider's float would round it down.
    Show(C::ZR_FORM_ITEM_STONE, false);
    // One plus six taps is 7 of 10, a slider position of 0.7, which a float holds as slightly
    // less. A count worked back from it could drop to 6.
    Open(100, 0, 10);
    Tap(14002, 6);
    EXPECT_EQ(Shown(), (V{"7", "70"}));
    // A price of 0 pays for nothing.
    Show(C::ZR_FORM_ITEM_STONE, false);
    Open(100, 0, 0);
    Tap(14002);
    EXPECT_EQ(Form->Get_NumStone(), 0);
}

TEST_F(ItemStoneTest, PurchaseChecksInOrder) {
    // With 5 points 139 comes even at a count of 0, so being unable to pay for one stone is found
    // before the empty count, 195. The third case has the points but takes both stones off again.
    const struct {
        int32_t point, minus, later;
        int32_t msg;
    } cases[] = {{5, 0, -1, 139}, {5, 1, -1, 139}, {25, 2, -1, 195}, {25, 0, 15, 139}};
    for (auto c : cases) {
        Open(c.point, 0, 10);
        Tap(14002);  // 2 stones where the points pay for them
        Tap(14001, c.minus);
        // The points fall after the count was chosen. 15 still pays for one stone but not for the
        // 20 that two cost, so the check has to use the current points and the full total.
        if (c.later >= 0) Char().iPoint = c.later;
        Tap(14003);
        EXPECT_TRUE(Msg().Is_Message2()) << c.point;
        EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(c.msg)) << c.point;
        Msg().Answer_Message2(20300);
        // Answering the refusal must not let the purchase through.
        EXPECT_EQ(Events_Of("send "), V{}) << c.point;
        Show(C::ZR_FORM_ITEM_STONE, false);
    }
}

TEST_F(ItemStoneTest, ABuyAsksWithTheTotalAndTheCountThenSends) {
    Open(25, 0, 10);
    Tap(14002, 2);
    Tap(14003);
    ASSERT_TRUE(Msg().Is_Message1());
    EXPECT_EQ(Msg().Get_Style1(), 1);
    EXPECT_EQ(Msg().Get_Text(), "Buy 2 upgrade stones for 20 points?");
    // Nothing goes out before Yes, which is 20101 on this box.
    EXPECT_EQ(Events_Of("send "), V{});
    Msg().Answer_Message1(20101);
    EXPECT_TRUE(Msg().Is_Wait());
    EXPECT_EQ(Msg().Get_WaitText(), zrFormSteps::Message(103));
    // The count of 2 follows the message number.
    EXPECT_EQ(Events_Of("send "), V{"send 607/2/0"});
}

TEST_F(ItemStoneTest, TheReplyAppliesTheTotalsAndClosesOnSuccess) {
    // Cash comes as a string and the other totals as numbers. Cash adds up to 900 + 7 = 907 and
    // points to 3 + 2 = 5.
    const std::string totals =
        R"({"cash":"900","free_cash":7,"point":3,"free_point":2,"stone":6,"wpoint":44})";
    // open and totals are independent: a refusal still applies the totals it carries, while a code
    // of 0 closes the form even when its text cannot be read.
    const struct {
        const char* name;
        int32_t code;
        std::string text;
        bool open, totals;
        const char* box;
    } cases[] = {{"done", 0, totals, false, true, nullptr},
                 {"refused", 139, totals, true, true, "139"},
                 {"broken text", 0, "{\"cash\":", false, false, nullptr},
                 {"refused, no text", 5, "", true, false, "5"}};
    for (const auto& c : cases) {
        Open(25, 0, 10);
        // A starting value of 1 tells an untouched total from the 44 in the reply.
        Char().iWPoint = 1;
        Msg().Show_Wait(103);
        Errors.clear();
        // An empty text is handed over as a null pointer, a reply without text.
        ASSERT_TRUE(Recv(C::ZRS_ITEM_STONE, c.code, c.text.empty() ? nullptr : &c.text)) << c.name;
        H().advance(300);
        EXPECT_FALSE(Msg().Is_Wait()) << c.name;
        EXPECT_EQ(Form->Get_Active(), c.open) << c.name;
        EXPECT_EQ(Events_Of("rf 19/"), c.open ? V{} : V{"rf 19/0"}) << c.name;
        // Open put the stones back to 0, so a 6 can only come from this case's reply.
        EXPECT_EQ(Char().iStone, c.totals ? 6 : 0) << c.name;
        EXPECT_EQ(Char().iWPoint, c.totals ? 44 : 1) << c.name;
        EXPECT_EQ(OM->Get_CharManager()->Get_Point(), c.totals ? 5 : 25) << c.name;
        EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), c.totals ? 907 : 1000) << c.name;
        EXPECT_EQ(Events_Of("rf 1/").size(), c.totals ? 1u : 0u) << c.name;
        EXPECT_EQ(Logged_Error("Recv_ItemStone json error"), c.name == std::string("broken text")) << c.name;
        EXPECT_EQ(Msg().Is_Message1(), c.box != nullptr) << c.name;
        if (c.box) {
            EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(std::stoi(c.box))) << c.name;
        }
        if (Msg().Is_Message1()) Msg().Answer_Message1(20100);
        Show(C::ZR_FORM_ITEM_STONE, false);
    }
}

TEST_F(ItemStoneTest, ThePointsStoreButtonLeavesThroughTheCloseList) {
    Show(C::ZR_FORM_ITEM_WAKE, true);
    // Stands for the stone form having been opened from the upgrade form: leaving for the store
    // must close that one too.
    GUI->Add_CloseList(C::ZR_FORM_ITEM_WAKE);
    Open(25, 0, 10);
    Tap(14005);
    H().advance(300);
    EXPECT_FALSE(Form->Get_Active());
    EXPECT_FALSE(Is_Open(C::ZR_FORM_ITEM_WAKE));
    EXPECT_TRUE(Is_Open(C::ZR_FORM_MARKET_PRODUCT));
    EXPECT_EQ(Events_Of("rf "), V{"rf 46/1"});
    std::vector<int32_t> list;
    for (auto* f : GUI->Get_CloseList()) list.push_back(f->Get_FormID());
    // The two market forms replace the upgrade form in the list, and their order counts.
    EXPECT_EQ(list, (std::vector<int32_t>{C::ZR_FORM_MARKET_MENU, C::ZR_FORM_MARKET_PRODUCT}));
    // Close and the back key: sound 1, nothing bought.
    for (bool key : {false, true}) {
        Open(25, 0, 10);
        if (key)
            EXPECT_TRUE(GUI->On_Escape());
        else
            Tap(14004);
        H().advance(300);
        EXPECT_FALSE(Form->Get_Active()) << key;
        EXPECT_EQ(Events_Of("sound "), V{"sound 1"}) << key;
    }
}

}  // namespace
