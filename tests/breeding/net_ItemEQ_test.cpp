// The equipment form over loopback against the local server's default stable
// world: from the race-horse page into the form, equip and remove with the
// world's replies, the world's own inventory after them, a refusal, and the
// page's redraw when the form closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "breeding/zrFormItemEQ.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDriver.h"
#include "stable/zrChItemManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/StableNetFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

class NetItemEQ : public zr::test::StableNetFixture {
protected:
    void SetUp() override {
        StableNetFixture::SetUp();
        H->clock().setEpochMicros(zr::test::kWorldNow * 1000000);
        ASSERT_NO_FATAL_FAILURE(Login());
        D = std::make_unique<plat::UiDriver>(H->engine());
        ASSERT_NO_FATAL_FAILURE(Open_HorsePage(false));
        // The items the world sent at login.
        ASSERT_TRUE(Run([&] { return Inv().Get_PItem(27) != nullptr; }));
        Form = static_cast<zrFormItemEQ*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_ITEM_EQ));
    }
    zrChItemManager& Inv() { return *OM->Get_ChItemManager(); }
    // The page on a race horse, then the equipment form on a tab.
    void Equipment(int32_t horse, const std::string& tab) {
        OM->Get_RHorseManager()->Set_SelID(horse);
        OM->Get_GUIManager()->On_Action(C::ZRA_RF_RHORSE_DATA, horse, nullptr);
        ASSERT_NO_FATAL_FAILURE(Press("BU_08102"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_ITEM_EQ); }));
        ASSERT_NO_FATAL_FAILURE(Press(tab));
    }
    // Taps the cell of an instance id as the toolkit hands a click on.
    void Tap(int32_t id) {
        for (auto& o : Form->Get_List())
            if (o.Get_ID() == id) {
                bool bSound = false;
                OM->Get_GUIManager()->On_ButtonClick(o.Get_Object()->getComponent<plat::UiButton>(), 8913,
                                                     bSound);
                return;
            }
        ADD_FAILURE() << "no cell of " << id;
    }
    // The horse each item of the world's inventory is on, by instance id.
    int64_t World_Horse(int32_t id) {
        const plat::Json items = plat::Json::parse(World.itemText());
        for (auto& r : items["item"])
            if (r["id"] == id) return r["horse_id"].get<int64_t>();
        return -1;
    }
    zrFormItemEQ* Form = nullptr;
};

TEST_F(NetItemEQ, EquipAndRemoveChangeTheClientsAndTheWorldsInventory) {
    // Horse 1 wears whip 6001 (item 2); 6002 (item 4) is free; 6003 (item 27) is on horse 2.
    ASSERT_NO_FATAL_FAILURE(Equipment(1, "BU_08908"));
    std::vector<int32_t> ids;
    for (auto& o : Form->Get_List())
        if (o.Get_ID()) ids.push_back(o.Get_ID());
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(Form->Get_CurrID(), 6001);
    Local.tcp.clearLog();
    Tap(4);
    ASSERT_NO_FATAL_FAILURE(Press("BU_08901"));
    auto eq = Local.tcp.waitForType(C::ZRC_ITEM_EQ);
    ASSERT_TRUE(eq);
    EXPECT_EQ(eq->da1, 4);
    EXPECT_EQ(eq->data, 0);
    EXPECT_EQ(eq->payload, "1");
    ASSERT_TRUE(Run([&] { return Inv().Get_PItem(4)->iHorseID == 1; }));
    EXPECT_EQ(Inv().Get_PItem(2)->iHorseID, 0);
    EXPECT_EQ(Inv().Get_PItem(27)->iHorseID, 2);
    EXPECT_EQ(World_Horse(4), 1);
    EXPECT_EQ(World_Horse(2), 0);
    EXPECT_EQ(Form->Get_CurrID(), 6002);
    EXPECT_TRUE(Run([&] { return !OM->Get_MessageManager()->Is_Wait(); }));
    // Remove: the tab's type, then every item of it off the horse.
    ASSERT_NO_FATAL_FAILURE(Press("BU_08912"));
    auto rm = Local.tcp.waitForType(C::ZRC_ITEM_EQ_REMOVE);
    ASSERT_TRUE(rm);
    EXPECT_EQ(rm->da1, 1);
    EXPECT_EQ(rm->data, 6);
    ASSERT_TRUE(Run([&] { return Inv().Get_PItem(4)->iHorseID == 0; }));
    EXPECT_EQ(World_Horse(4), 0);
    EXPECT_EQ(World_Horse(1), 1);  // the mask stays
    EXPECT_EQ(Form->Get_CurrID(), 0);
    // Closing raises 11: the page redraws the horse's gear (no whip now).
    auto* listener = Listener;
    const int before = listener->Count(C::ZRA_RF_HORSE_EQ);
    ASSERT_NO_FATAL_FAILURE(Press("BU_08902"));
    ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_ITEM_EQ); }));
    EXPECT_EQ(listener->Count(C::ZRA_RF_HORSE_EQ), before + 1);
    EXPECT_TRUE(Open(C::ZR_FORM_STALL_ACTIVE));
    EXPECT_EQ(Inv().Get_HorseEQ(1).iWhip, 0);
}

TEST_F(NetItemEQ, TheWorldsRefusalShowsItsMessageAndChangesNothing) {
    // Horse 2 is refused its equipment; mask 1003 (item 21) is free.
    ASSERT_NO_FATAL_FAILURE(Equipment(2, "BU_08903"));
    Tap(21);
    ASSERT_NO_FATAL_FAILURE(Press("BU_08901"));
    ASSERT_TRUE(Run([&] { return OM->Get_MessageManager()->Is_Message1(); }));
    EXPECT_EQ(OM->Get_MessageManager()->Get_Text(), zrFormSteps::Message(1507));
    EXPECT_EQ(Inv().Get_PItem(21)->iHorseID, 0);
    EXPECT_EQ(Inv().Get_PItem(22)->iHorseID, 2);
    EXPECT_EQ(World_Horse(21), 0);
    EXPECT_EQ(World_Horse(22), 2);
    EXPECT_EQ(Form->Get_SelID(), 21);
}

}  // namespace
