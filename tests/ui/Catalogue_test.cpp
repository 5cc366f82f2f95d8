// The form catalogue: list places in both variants, the ids other managers
// own, and the whole catalogue booted on the interface scene.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "breeding/zrFormMarketMenu.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "tests/ui/FormFixture.h"
#include "ui/zrBGManager.h"
#include "ui/zrFormBG.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

namespace {

using zr::test::FormFixture;

struct Place {
    int pos;  // 1-based list place
    int id;
};

void Expect_Places(const zrGUIManager& gui, size_t size, const std::vector<Place>& places, const char* what) {
    const auto& list = gui.Get_FormList();
    ASSERT_EQ(list.size(), size) << what;
    for (const auto& p : places) EXPECT_EQ(list[p.pos - 1]->Get_FormID(), p.id) << what << " place " << p.pos;
    std::set<int> ids;
    for (auto* f : list) {
        EXPECT_TRUE(ids.insert(f->Get_FormID()).second) << what << " lists " << f->Get_FormID() << " twice";
        EXPECT_NE(Common::Get_FormName(f->Get_FormID()), nullptr) << f->Get_FormID();
    }
}

TEST_F(FormFixture, CataloguePlacesWithoutFrameCounter) {
    zrGUIManager gui;
    gui.Create();
    Expect_Places(gui, 161,
                  {{1, 20200},
                   {2, 3100},
                   {3, 20800},
                   {5, 20300},
                   {6, 15000},
                   {7, 14600},
                   {9, 2400},
                   {10, 15100},
                   {20, 13800},
                   {21, 14000},
                   {28, 200},
                   {37, 1600},
                   {115, 8000},
                   {160, 7000},
                   {161, 300}},
                  "usual list");
    gui.Create();  // a second Create changes nothing
    EXPECT_EQ(gui.Get_FormList().size(), 161u);
}

TEST_F(FormFixture, CataloguePlacesWithFrameCounter) {
    OM->Set_Debug(true);
    zrGUIManager gui;
    gui.Create();
    Expect_Places(gui, 162,
                  {{1, 20200},
                   {5, 20300},
                   {6, 21100},
                   {7, 14600},
                   {8, 20700},
                   {9, 2400},
                   {10, 15000},
                   {11, 9400},
                   {20, 13800},
                   {21, 15100},
                   {22, 14000},
                   {29, 200},
                   {116, 8000},
                   {162, 300}},
                  "list with the frame counter");
}

// Ids that belong to the start, patch, creation, background and race
// managers, and the one constant without a form.
bool Foreign(int id) {
    static const std::set<int> ids = {0,    100,  400,   500,   600,   700,   800,   900,
                                      1000, 2300, 20000, 20400, 20500, 20600, 20900, 21300};
    return ids.count(id) || (id >= 30000 && id <= 31100);
}

TEST_F(FormFixture, GetFormFindsEveryListedIdAndNoForeignOne) {
    zrGUIManager gui;
    gui.Create();
    int found = 0;
    for (const auto& e : Common::Forms()) {
        zrIFormBase* f = gui.Get_Form(e.iValue);
        bool expected = !Foreign(e.iValue) && e.iValue != Common::ZR_FORM_FPS;
        EXPECT_EQ(f != nullptr, expected) << e.stName;
        if (f) {
            EXPECT_EQ(f->Get_FormID(), e.iValue);
            ++found;
        }
    }
    EXPECT_EQ(found, 161);
    EXPECT_EQ(gui.Get_Form(4242), nullptr);
}

// The panels that only templates hold, made as the main map makes them.
void Load_Template_Panels(zrGUIManager& gui) {
    gui.Load_Templates({Common::ZR_FORM_GROUP_BATTLE_BG, Common::ZR_FORM_GROUP_BATTLE_MENU,
                        Common::ZR_FORM_GROUP_BATTLE_MEMBER, Common::ZR_FORM_GROUP_BATTLE_REWARD,
                        Common::ZR_FORM_GROUP_BATTLE_RESULT, Common::ZR_FORM_GROUP_BATTLE_RANK,
                        Common::ZR_FORM_GROUP_BATTLE_RECORD},
                       false, 0);
}

// Boots the interface scene, builds the whole catalogue, binds it in every
// mode and opens and closes every form; any lookup miss fails the test.
TEST_F(FormFixture, InterfaceSceneBindsAndOpensTheWholeCatalogue) {
    auto* gui = Boot_Interface();
    ASSERT_NE(gui, nullptr);
    auto* bg = OM->Get_BGManager();
    bg->Create();
    // The lucky-draw panels have no place in the scene: the market menu makes them
    // from their templates, as its draw button does in the game.
    zrFormMarketMenu::Load_LuckyDraw();
    const auto& list = gui->Get_FormList();
    ASSERT_EQ(list.size(), 161u);
    Load_Template_Panels(*gui);
    for (auto* f : list) EXPECT_NE(f->Get_FormPanel(), nullptr) << "IT_" << f->Get_FormID() << " not bound";
    ASSERT_NE(bg->Get_FormBG()->Get_FormPanel(), nullptr);

    for (int mode : {0, 1, 3, 99, 2}) {
        auto load = H().engine().loadScene("Interface");
        ASSERT_TRUE(H().runUntil([&] { return load->isDone(); }));
        ASSERT_FALSE(load->failed()) << load->error();
        OM->Set_Mode(mode);
        gui->ReLoad();
        if (mode == 2) {
            zrFormMarketMenu::Load_LuckyDraw();
            Load_Template_Panels(*gui);
        }
        for (auto* f : list)
            EXPECT_EQ(f->Get_FormPanel() != nullptr, mode == 2) << f->Get_FormID() << " in mode " << mode;
    }
    bg->ReLoad();

    // Only where each form's tween ends is checked, and a tween moves by the game time
    // its frames add up to: 250 ms in one frame.
    const int64_t coarse = H().maxFrameMicros();
    for (auto* f : list) {
        int id = f->Get_FormID();
        EXPECT_FALSE(f->Get_Active()) << id << " open before it was opened";
        gui->Display(id, true);
        H().advance(250, coarse);
        EXPECT_TRUE(f->Get_Active()) << id << " did not open";
        gui->Display(id, false);
        H().advance(250, coarse);
        EXPECT_FALSE(f->Get_Active()) << id << " did not close";
    }
    // Every opening showed background 4 on the background form.
    EXPECT_EQ(bg->Get_FormBG()->Get_BGNo(), 4);
    EXPECT_TRUE(bg->Get_FormBG()->Get_Active());
}

TEST_F(FormFixture, BackgroundSwitchesTexturesAndForgetsOnReload) {
    ASSERT_TRUE(H().boot("Interface"));
    auto* bg = OM->Get_BGManager();
    bg->Create();
    zrFormBG* form = bg->Get_FormBG();
    plat::Node* panel = form->Get_FormNode();
    ASSERT_NE(panel, nullptr);
    auto tex = [&](const char* n) { return panel->findChild(n); };

    bg->Display(13);
    EXPECT_TRUE(tex("TE_20013")->activeSelf());
    EXPECT_EQ(tex("TE_20013")->layer(), Common::ZR_LAYER_BG);
    EXPECT_EQ(panel->layer(), Common::ZR_LAYER_BG);
    H().advance(250);
    EXPECT_TRUE(form->Get_Active());

    tex("TE_20013")->setActive(false);  // a second Display(13) leaves the textures alone
    bg->Display(13);
    EXPECT_FALSE(tex("TE_20013")->activeSelf());
    tex("TE_20013")->setActive(true);

    bg->Display(4);
    EXPECT_FALSE(tex("TE_20013")->activeSelf());
    EXPECT_TRUE(tex("TE_20004")->activeSelf());

    bg->Display(7);  // no such texture: none shows, the miss is logged
    EXPECT_FALSE(tex("TE_20004")->activeSelf());
    EXPECT_EQ(form->Get_BGNo(), 7);
    EXPECT_TRUE(Logged_Error("Don't find in resources TE_20007"));
    Expect_Miss("TE_20007");

    bg->Display(13);
    tex("TE_20013")->setActive(false);  // as a freshly loaded scene would have it
    bg->ReLoad();
    EXPECT_EQ(form->Get_BGNo(), -1);
    bg->Display(13);
    EXPECT_TRUE(tex("TE_20013")->activeSelf());
}

}  // namespace
