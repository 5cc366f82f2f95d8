// The star upgrade over loopback against the local server's default stable
// world: the upgrade opened, an item chosen in the item choice, its cost, gain
// and rate, one attempt whose request leaves at the end of the waiting
// animation's second cycle on the virtual clock, the world's success and the
// crystal it adds; then stones bought for points and the upgrade's switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "breeding/zrFormItemWake.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "platform/io/Json.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/server/StarPart.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

constexpr int kCycleMs = 800;  // the waiting animation's width tween

class NetItemStar : public zr::test::StableNetFixture {
protected:
    void SetUp() override {
        StableNetFixture::SetUp();
        H->clock().setEpochMicros(zr::test::kWorldNow * 1000000);
        ASSERT_NO_FATAL_FAILURE(Login());
        // The item tables and texts as the patch set ships them (this login skips the patch road).
        auto tables = zrcontent::Table_Rows();
        for (const char* t : {"zrItemInfo.bytes", "zrItemSet.bytes", "zrItemStar.bytes", "zrLanguage.bytes"})
            ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(tables[t]), 0, t));
        OM->Get_ItemManager()->Load_Item();
        OM->Get_MessageManager()->Load_Message(false);
        ASSERT_TRUE(Run([&] { return Inv().Get_PItem(31) != nullptr; }));
        Form = static_cast<zrFormItemWake*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_ITEM_WAKE));
        OM->Get_GUIManager()->Display(C::ZR_FORM_ITEM_WAKE, true);
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_ITEM_WAKE); }));
    }
    zrChItemManager& Inv() { return *OM->Get_ChItemManager(); }
    zrMessageManager& Msg() { return *OM->Get_MessageManager(); }
    std::string Label(int32_t id) { return Form->Find_Label(id)->getText(); }
    // The item choice from the upgrade, a tab, its first cell.
    void Choose(const std::string& tab) {
        ASSERT_NO_FATAL_FAILURE(Press("BU_06401"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_ITEM_SELECT); }));
        ASSERT_NO_FATAL_FAILURE(Press(tab));
        ASSERT_NO_FATAL_FAILURE(Press("BU_14211"));
        ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_ITEM_SELECT); }));
    }
    zrFormItemWake* Form = nullptr;
};

TEST_F(NetItemStar, OneAttemptFromTheChoiceToTheWorldsCrystal) {
    // Shoes 4001 (item 31): three copies, five crystals, so one success makes star 1.
    ASSERT_NO_FATAL_FAILURE(Choose("BU_14204"));
    ASSERT_EQ(Form->Get_ItemNo(), 4001);
    EXPECT_EQ(Label(6414), "3");
    EXPECT_EQ(Label(6416), "1000");  // m1
    EXPECT_EQ(Label(6415), "77%");   // r6
    EXPECT_EQ(Label(6403), "5");     // temper 1 + 4
    EXPECT_EQ(Label(6413), "3");     // power 0 + 3
    World.star().scriptStar({1});
    Local.tcp.clearLog();
    ASSERT_NO_FATAL_FAILURE(Press("BU_06402"));
    ASSERT_TRUE(Run([&] { return Msg().Is_Message1(); }));
    EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(185));
    ASSERT_NO_FATAL_FAILURE(Press("BU_20101"));
    ASSERT_TRUE(Form->Get_Waiting());
    // On the virtual clock: nothing after the first cycle, the request after the second.
    H->advance(kCycleMs + 200);
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_ITEM_WAKE), 0u);
    H->advance(kCycleMs);
    auto req = Local.tcp.waitForType(C::ZRC_ITEM_WAKE);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->da1, 4001);
    EXPECT_EQ(req->data, 0);
    // The world's success: the pop-up, its end, one crystal more and star 1's bonus.
    const int16_t temper = Inv().Get_PItem(31)->Ab.iTemper;
    auto* popup = OM->Get_GUIManager()->Get_Form(C::ZR_FORM_ITEM_WAKE_RESULT);
    ASSERT_TRUE(Run([&] { return popup->Get_Active(); }));
    EXPECT_FALSE(Form->Get_Waiting());
    EXPECT_EQ(popup->Find_Sprite(14101)->sprite, "success");
    ASSERT_TRUE(Run([&] { return Listener->Count(C::ZRA_RF_WAKE_ITEM_END) == 1; }));
    EXPECT_EQ(Inv().Get_PItem(31)->iStar, 6);
    EXPECT_EQ(Inv().Get_PItem(31)->Ab.iTemper, temper + 4);
    EXPECT_EQ(Form->Find_Sprite(6418)->sprite, "power_l");
    EXPECT_EQ(Label(6414), "2");
    EXPECT_EQ(Label(6416), "4000");  // m2
    EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), 1500000 + 25000 - 1000);
    EXPECT_EQ(World.star().starAttempts(), 1);
}

class NetItemStone : public NetItemStar {
protected:
    // 25 points, no stones.
    std::string World_Text() override {
        plat::Json w = plat::Json::parse(zrtools::StableWorld::defaultWorld());
        w["char"]["point"] = 20;
        w["char"]["free_point"] = 5;
        w["char"]["stone"] = 0;
        return w.dump();
    }
};

TEST_F(NetItemStone, StonesBoughtForPointsMakeTheSwitchAvailable) {
    ASSERT_NO_FATAL_FAILURE(Choose("BU_14204"));
    EXPECT_FALSE(Form->Get_BtnStone());
    EXPECT_FALSE(Form->Find_Button(6404)->clickable);
    ASSERT_NO_FATAL_FAILURE(Press("BU_06403"));
    auto* stone = OM->Get_GUIManager()->Get_Form(C::ZR_FORM_ITEM_STONE);
    ASSERT_TRUE(Run([&] { return stone->Get_Active(); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_14002"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_14002"));
    EXPECT_EQ(stone->Find_Label(14002)->getText(), "2");
    ASSERT_NO_FATAL_FAILURE(Press("BU_14003"));
    ASSERT_TRUE(Run([&] { return Msg().Is_Message1(); }));
    EXPECT_EQ(Msg().Get_Text(), "Buy 2 upgrade stones for 20 points?");
    Local.tcp.clearLog();
    ASSERT_NO_FATAL_FAILURE(Press("BU_20101"));
    auto req = Local.tcp.waitForType(C::ZRC_ITEM_STONE);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->da1, 2);
    ASSERT_TRUE(Run([&] { return Listener->Count(C::ZRA_RF_STONE) == 1; }));
    ASSERT_TRUE(Run([&] { return !stone->Get_Active(); }));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(OM->Get_CharManager()->Get_PData()->iStone, 2);
    EXPECT_EQ(OM->Get_CharManager()->Get_Point(), 5);
    EXPECT_EQ(Label(6417), "2");
    EXPECT_TRUE(Form->Get_BtnStone());
    EXPECT_TRUE(Form->Find_Button(6404)->clickable);
}

}  // namespace
