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
#include "ui/zrFormCatalogue.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

namespace {

using zr::test::FormFixture;

// Forms in the catalogue (the frame counter is not one of them).
#define ZR_COUNT_FORM(n) +1
constexpr size_t kCatalogue = 0 ZR_FORM_CATALOGUE(ZR_COUNT_FORM);
#undef ZR_COUNT_FORM

// Where a form stands in the list, 1-based; 0 when it is not listed.
size_t Place_Of(const std::vector<zrIFormBase*>& list, int id) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->Get_FormID() == id) return i + 1;
    return 0;
}

// The list holds `size` distinct known forms, `first` and `last` at its ends, and the
// forms of `order` in that order, each before the next (a form added between them
// changes no check here; two of them swapped fails).
void Expect_Order(const zrGUIManager& gui, size_t size, const std::vector<int>& order, const char* what) {
    const auto& list = gui.Get_FormList();
    ASSERT_EQ(list.size(), size) << what;
    EXPECT_EQ(list.front()->Get_FormID(), Common::ZR_FORM_WAIT) << what;
    EXPECT_EQ(list.back()->Get_FormID(), Common::ZR_FORM_MAIN_TOP) << what;
    size_t before = 0;
    int prev = 0;
    for (int id : order) {
        const size_t at = Place_Of(list, id);
        EXPECT_NE(at, 0u) << what << ": " << id << " not listed";
        EXPECT_GT(at, before) << what << ": " << id << " stands before " << prev;
        before = at, prev = id;
    }
    std::set<int> ids;
    for (auto* f : list) {
        EXPECT_TRUE(ids.insert(f->Get_FormID()).second) << what << " lists " << f->Get_FormID() << " twice";
        EXPECT_NE(Common::Get_FormName(f->Get_FormID()), nullptr) << f->Get_FormID();
    }
}

TEST_F(FormFixture, CataloguePlacesWithoutFrameCounter) {
    zrGUIManager gui;
    gui.Create();
    Expect_Order(
        gui, kCatalogue,
        {20200, 3100, 20800, 20300, 15000, 14600, 2400, 15100, 13800, 14000, 200, 1600, 8000, 7000, 300},
        "usual list");
    gui.Create();  // a second Create changes nothing
    EXPECT_EQ(gui.Get_FormList().size(), kCatalogue);
}

TEST_F(FormFixture, CataloguePlacesWithFrameCounter) {
    OM->Set_Debug(true);
    zrGUIManager gui;
    gui.Create();
    // The jockey choice moves behind the horse choice, the help behind the
    // character information.
    Expect_Order(gui, kCatalogue + 1,
                 {20200, 20300, 21100, 14600, 20700, 2400, 15000, 9400, 13800, 15100, 14000, 200, 8000, 300},
                 "list with the frame counter");
    // The frame counter stands sixth.
    EXPECT_EQ(Place_Of(gui.Get_FormList(), Common::ZR_FORM_FPS), 6u);
}

// Ids that belong to the start, patch, creation, background and race
// managers, and the one constant without a form.
bool Foreign(int id) {
    static const std::set<int> ids = {0,    100,  400,   500,   600,   700,   800,   900,
                                      1000, 2300, 20000, 20400, 20500, 20600, 20900, 21300};
    return ids.count(id) || id >= Common::ZR_FORM_RACE_VIEWER;  // the race forms close the id range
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
    EXPECT_EQ(size_t(found), kCatalogue);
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
    ASSERT_EQ(list.size(), kCatalogue);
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

    // Frames of 1/30 s: each form opens and closes through its tweens.
    for (auto* f : list) {
        int id = f->Get_FormID();
        EXPECT_FALSE(f->Get_Active()) << id << " open before it was opened";
        gui->Display(id, true);
        H().advance(250);
        EXPECT_TRUE(f->Get_Active()) << id << " did not open";
        gui->Display(id, false);
        H().advance(250);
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
