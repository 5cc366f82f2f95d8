// Standings, rewards, the honor title grid and the W-point shop against the
// local game server and its HTTP stub: the battle rank list with an owner's
// social picture and the owner's card, the reward banner, a complete title
// collection claimed once, and an exchange that redraws the balance.
#include <gtest/gtest.h>

#include <string>

#include "breeding/zrTrainManager.h"
#include "competitions/zrStandingList.h"
#include "core/CommonForms.h"
#include "core/zrDeploy.h"
#include "core/zrFileManager.h"
#include "platform/engine/Object.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTexture.h"
#include "stable/zrItemManager.h"
#include "standings/zrBattleManager.h"
#include "standings/zrFormBattleReward.h"
#include "standings/zrFormHonorRank.h"
#include "standings/zrFormPersonalWPoint.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/content/ContentGen.h"
#include "tools/server/StandingsPart.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using W = zrtools::StandingsPart;

// Drives the client's screens by button presses against a local world server and HTTP stub, then
// checks both what the forms show and how many requests reached each server. The fixture's SetUp
// points the client at the stub before a test logs in, and its helpers fetch forms, count web
// requests and open the battle menu. Each test logs in first, waits with Run for replies to land,
// and only then reads widgets and counts, since a reply or download arrives some time after the
// press that caused it.
class StandingListsNet : public zr::test::StableNetFixture {
protected:
    void SetUp() override {
        StableNetFixture::SetUp();
        World.attachWeb(Local.http);
        // Works on a copy of the current settings, so that only the graph address changes and the
        // other fields keep their values. This happens before any test calls Login.
        zrDeploy d = *zrDeploy::Get();
        d.stGraphUrl = Local.http.url("/graph/");
        zrDeploy::Use(d);
    }
    zrIFormBase* Form(int32_t id) { return OM->Get_GUIManager()->Get_Form(id); }
    // Counts exact path matches, so a request with a longer or shorter path is not included.
    size_t Requests(const std::string& path) {
        size_t n = 0;
        for (const auto& r : Local.http.requests()) n += r.path == path ? 1 : 0;
        return n;
    }
    // The ASSERTs in here end only this function, not the test, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. The press waits until the battle manager holds a battle.
    void Open_Battle() {
        ASSERT_TRUE(Run([&] { return OM->Get_BattleManager()->Get_Battle() != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(Press("BU_01609"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_BATTLE_MENU); }));
    }
};

TEST_F(StandingListsNet, BattleRankPictureCardAndRewardBanner) {
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(Open_Battle());
    ASSERT_NO_FATAL_FAILURE(Press("BU_17103"));
    auto* rank = dynamic_cast<zrFormStandingList*>(Form(C::ZR_FORM_BATTLE_RANK));
    ASSERT_TRUE(Run([&] { return rank->Get_Active() && rank->Get_List().size() == 2; })) << "the world's 126";
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_BATTLE_RANK), 1u);
    EXPECT_TRUE(Open(17400));
    EXPECT_TRUE(rank->Find_Widget(17400)->node()->activeSelf()) << "a type-1 battle";
    plat::Node* pictured = rank->Get_List()[0].Get_Object();
    plat::UiTexture* tex = rank->Find_Texture(17411, pictured);
    ASSERT_TRUE(Run([&] { return tex->getMainTexture() != nullptr; })) << "the stub's picture";
    // The name tells the downloaded picture from a shirt pattern, which would also be a non-null
    // texture.
    EXPECT_EQ(tex->getMainTexture()->name(), std::string("fb_") + W::kBattleOwnerFB);
    EXPECT_EQ(Requests(std::string("/graph/") + W::kBattleOwnerFB + "/picture"), 1u);
    plat::Node* shirted = rank->Get_List()[1].Get_Object();
    EXPECT_NE(rank->Find_Texture(17411, shirted)->getMainTexture(), nullptr) << "the shirt pattern";

    bool b = false;
    // Both rows use id 17411, so the button component passed in is what ties the click to the
    // first row.
    ASSERT_TRUE(rank->On_ButtonClick(pictured->getComponent<plat::UiButton>(), 17411, b));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CHAR_INFO) && !OM->Get_MessageManager()->Is_Wait(); }))
        << "the world's 423";

    // Back to the menu and on to the prizes with the battle's banner.
    Form(C::ZR_FORM_CHAR_INFO)->On_ButtonClick(nullptr, 13801, b);
    ASSERT_TRUE(rank->On_ButtonClick(nullptr, 17400, b));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_BATTLE_MENU) && !rank->Get_Active(); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_17101"));
    auto* reward = dynamic_cast<zrFormBattleReward*>(Form(C::ZR_FORM_BATTLE_REWARD));
    ASSERT_TRUE(Run([&] { return reward->Get_Active() && reward->Get_Banner().Get_Picture() != nullptr; }));
    // Compares pointers: the widget must show the very texture the banner holds, not merely some
    // texture.
    EXPECT_EQ(reward->Find_Texture(17301)->getMainTexture(), reward->Get_Banner().Get_Picture());
    EXPECT_TRUE(reward->Get_Refresh()) << "the world's escaped table";
}

TEST_F(StandingListsNet, CompleteCollectionClaimedOnce) {
    // Set before Login, so the world already counts the collection as complete when the client
    // first asks.
    World.standings().setHonorComplete(true);
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(Press("BU_01603"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_HONOR_MENU); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_19301"));
    auto* grid = dynamic_cast<zrFormHonorRank*>(Form(C::ZR_FORM_HONOR_RANK));
    // Two rank requests are expected: one for opening the grid and one more after the claim.
    ASSERT_TRUE(
        Run([&] { return Open(C::ZR_FORM_HONOR_ITEM) && Local.tcp.countOfType(C::ZRC_HONOR_RANK) == 2; }));
    ASSERT_TRUE(Run([&] { return grid->Get_List().size() == 5; })) << "the grid after the claim";
    // The claim's reply has closed the wait box (game time moves: the box leaves by its
    // closing tween); then a little longer for a second claim to show.
    ASSERT_TRUE(Run([&] {
        // At least one, not exactly one: a duplicate claim then fails the count below with its own
        // message instead of making this wait time out.
        return Local.tcp.countOfType(C::ZRC_HONOR_GET_ITEM) >= 1 && !OM->Get_MessageManager()->Is_Wait();
    }));
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_HONOR_GET_ITEM), 1u) << "no second claim";
    EXPECT_FALSE(OM->Get_MessageManager()->Is_Wait());
    EXPECT_FALSE(OM->Get_MessageManager()->Is_Message1());
}

TEST_F(StandingListsNet, ShopListExchangeAndBalance) {
    ASSERT_NO_FATAL_FAILURE(Login());
    // The item and training tables as the patch set ships them (this login skips the patch road).
    auto tables = zrcontent::Table_Rows();
    for (const char* t : {"zrItemInfo.bytes", "zrTrainInfo.bytes"})
        ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(tables[t]), 0, t));
    // The files must be written before these loads, and both loads must return 1 before the shop
    // is opened.
    ASSERT_EQ(OM->Get_ItemManager()->_Load_ItemInfo(), 1);
    ASSERT_EQ(OM->Get_TrainManager()->_Load_TrainInfo(), 1);
    ASSERT_NO_FATAL_FAILURE(Press("BU_00204"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_PERSONAL_MENU); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_05012"));
    auto* shop = dynamic_cast<zrFormPersonalWPoint*>(Form(C::ZR_FORM_PERSONAL_WPOINT));
    ASSERT_TRUE(
        Run([&] { return shop->Get_List().size() == 3 && shop->Find_Label(17500)->getText() == "40"; }));
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_WPOINT_ITEM_LIST), 1u);
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_WPOINT_VALUE), 1u);

    bool b = false;
    plat::Node* row = shop->Get_List()[0].Get_Object();
    // The click only raises the confirmation; the exchange follows the answer 20101 below.
    ASSERT_TRUE(shop->On_ButtonClick(shop->Find_Button(17512, row), 17512, b));
    auto* mm = OM->Get_MessageManager();
    ASSERT_EQ(mm->Get_Style1(), 1) << "the confirmation: " << mm->Get_Text();
    ASSERT_TRUE(mm->Answer_Message1(20101));
    // The balance goes from 40 to 10, so the first row costs 30 points. Waiting for the wait box
    // to close as well means the exchange is over before the requests are counted.
    ASSERT_TRUE(Run([&] { return shop->Find_Label(17500)->getText() == "10" && !mm->Is_Wait(); }))
        << "592 redraws the balance";
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_WPOINT_EXCHANGE), 1u);
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_WPOINT_ITEM_LIST), 1u) << "the list is not asked again";
}

}  // namespace
