// The group battle against the local game server: the main map's button into
// the frame and menu with the stub's banner and the world's standing, the
// sign-up page and the leader's switch with a server push, the list pages and
// the prize table; inside the battle hours the enter button leads to the races.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "competitions/zrStandingList.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "groups/zrFormGroupBattleMember.h"
#include "groups/zrFormGroupBattleMenu.h"
#include "groups/zrFormGroupBattleReward.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTexture.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/server/GroupBattlePart.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

class GroupBattleNet : public zr::test::StableNetFixture {
protected:
    std::string World_Text() override { return zrtools::StableWorld::groupBattleWorld(); }
    void SetUp() override {
        StableNetFixture::SetUp();
        World.attachWeb(Local.http);
    }
    zrIFormBase* Form(int32_t id) { return OM->Get_GUIManager()->Get_Form(id); }
    std::string Label(int32_t form, int32_t id) {
        auto* l = Form(form)->Find_Label(id);
        return l ? l->getText() : "<none>";
    }
    void Open_Menu() {
        ASSERT_TRUE(Run([&] { return D_Shown("BU_01610"); })) << "the world's 132";
        ASSERT_NO_FATAL_FAILURE(Press("BU_01610"));
        ASSERT_TRUE(
            Run([&] { return Open(C::ZR_FORM_GROUP_BATTLE_BG) && Open(C::ZR_FORM_GROUP_BATTLE_MENU); }));
    }
    bool D_Shown(const std::string& name) {
        if (!D) D = std::make_unique<plat::UiDriver>(H->engine());
        return D->Shown(name);
    }
    size_t Count(uint16_t type) { return Local.tcp.countOfType(type); }
};

TEST_F(GroupBattleNet, MenuBannerStandingSignUpListsAndPrizes) {
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(Open_Menu());
    auto* menu = dynamic_cast<zrFormGroupBattleMenu*>(Form(C::ZR_FORM_GROUP_BATTLE_MENU));
    ASSERT_TRUE(Run([&] { return menu->Get_Banner().Get_Picture() != nullptr; })) << "the stub's banner PNG";
    EXPECT_EQ(menu->Find_Texture(18101)->getMainTexture(), menu->Get_Banner().Get_Picture());
    ASSERT_TRUE(Run([&] { return Label(18100, 18102) == "820"; })) << "the world's 134";
    EXPECT_EQ(Label(18100, 18107), "Groups race from 20:00 to 22:59.\nEvery win counts for the group.");
    EXPECT_EQ(Count(C::ZRC_GROUP_BATTLE_LOC), 1u);
    EXPECT_FALSE(menu->Find_Button(18105)->clickable) << "an hour before the start";

    // The sign-up page: the world's four members, three signed up of five.
    ASSERT_NO_FATAL_FAILURE(Press("BU_18106"));
    auto* page = dynamic_cast<zrFormGroupBattleMember*>(Form(C::ZR_FORM_GROUP_BATTLE_MEMBER));
    ASSERT_TRUE(Run([&] { return page->Get_Active() && page->Get_List().size() == 4; }));
    EXPECT_EQ(Label(18200, 18202), "3/5");
    // The leader switches Ada (the third row) off; the world agrees.
    plat::Node* row = page->Get_List()[2].Get_Object();
    bool b = false;
    ASSERT_TRUE(page->On_ButtonClick(page->Find_Button(18211, row), 18211, b));
    ASSERT_TRUE(Run([&] { return Label(18200, 18202) == "2/5"; })) << "141 with the flag, 142 back";
    // The server's switch of Cleo (the first row) while the page shows.
    ASSERT_TRUE(World.groupBattle().pushGroupSelect(7103));
    ASSERT_TRUE(Run([&] { return Label(18200, 18202) == "3/5"; })) << "143";

    // Back to the menu; each list page asks once inside its interval.
    ASSERT_NO_FATAL_FAILURE(Press("BU_18200"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_BATTLE_MENU) && !page->Get_Active(); }));
    const struct {
        const char* button;
        int32_t form;
        const char* close;
        uint16_t request;
        size_t rows;
    } pages[] = {{"BU_18103", 18500, "BU_18500", C::ZRC_GROUP_BATTLE_RANK, 4},
                 {"BU_18104", 18600, "BU_18600", C::ZRC_GROUP_BATTLE_RECORD, 2}};
    for (const auto& p : pages) {
        for (int k = 0; k < 2; ++k) {
            ASSERT_NO_FATAL_FAILURE(Press(p.button));
            auto* list = dynamic_cast<zrFormStandingList*>(Form(p.form));
            ASSERT_TRUE(Run([&] { return list->Get_Active() && list->Get_List().size() == p.rows; }))
                << p.form;
            ASSERT_NO_FATAL_FAILURE(Press(p.close));
            ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_BATTLE_MENU); }));
        }
        EXPECT_EQ(Count(p.request), 1u) << p.form;
    }

    // The prize table with the special item (no group info held: 7901).
    ASSERT_NO_FATAL_FAILURE(Press("BU_18101"));
    auto* reward = dynamic_cast<zrFormGroupBattleReward*>(Form(C::ZR_FORM_GROUP_BATTLE_REWARD));
    ASSERT_TRUE(Run([&] { return reward->Get_Active(); }));
    EXPECT_TRUE(reward->Get_Refresh()) << "the world's escaped reward text parses";
    EXPECT_TRUE(reward->Find_Widget(18301)->node()->activeSelf());

    // Closing the frame reports the main map.
    ASSERT_TRUE(Form(C::ZR_FORM_GROUP_BATTLE_BG)->On_ButtonClick(nullptr, 18000, b));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MAIN_MAP) && !reward->Get_Active(); }));
}

TEST_F(GroupBattleNet, InsideTheHoursEnterLeadsToTheRaces) {
    // 21:00 at UTC+8 on the world's clock, the battle begun an hour ago.
    const int64_t at = zr::test::kWorldNow - (zr::test::kWorldNow + 8 * 3600) % 86400 + 21 * 3600;
    World.setClock([at] { return at; });
    World.groupBattle().setGroupBattleStart(-3600);
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(Open_Menu());
    auto* menu = Form(C::ZR_FORM_GROUP_BATTLE_MENU);
    EXPECT_TRUE(menu->Find_Button(18105)->clickable);
    EXPECT_TRUE(menu->Find_Button(18102)->node()->activeSelf()) << "the result button once begun";
    ASSERT_NO_FATAL_FAILURE(Press("BU_18105"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_REGULAR_MENU) && !Open(C::ZR_FORM_GROUP_BATTLE_BG); }));
    const auto& close = OM->Get_GUIManager()->Get_CloseList();
    ASSERT_FALSE(close.empty());
    EXPECT_EQ(close.back()->Get_FormID(), C::ZR_FORM_REGULAR_MENU);
}

}  // namespace
