// Services the events and the tutorial lean on: the reward item record, the
// lucky-draw panels made from their templates, and the market menu's way into
// the lucky-draw menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "breeding/zrFormMarketMenu.h"
#include "breeding/zrItemCnt.h"
#include "core/CommonForms.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "platform/ui/UiKinds.h"
#include "tests/stable/StableFixture.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrSceneLoader.h"

namespace {

namespace C = Common;

// Covers three links in the reward and lucky-draw chain. A reward record is read from JSON of
// several shapes. The five lucky-draw panels are built from template files the fixture writes to a
// temporary folder, first without a camera, then through the scene loader's hook, then once more
// to prove nothing is built twice. The market menu's button 3002 must then swap that menu for the
// lucky-draw form. The panel tests make their own harness and object manager, while the menu test
// relies on the shared stable fixture.
TEST(ItemCntTest, SetDataReadsBothKeysAndIgnoresWhatIsNoObject) {
    const struct {
        const char* text;
        int32_t cnt, no;
    } cases[] = {
        {R"({"cnt":3,"item_no":1001})", 3, 1001},
        {R"({"item_no":100})", 0, 100},
        {R"({"cnt":"x","item_no":7})", 0, 7},
        {R"([1,2])", 9, 9},
        {R"(5)", 9, 9},
    };
    // Both fields start at 9, so the result shows what was written: a missing or wrongly typed key
    // gives 0, as "cnt":"x" does, while an array or a bare number leaves 9 and 9.
    for (const auto& c : cases) {
        zrItemCnt r{9, 9};
        r.Set_Data(*plat::parseJson(c.text));
        EXPECT_EQ(r.iCnt, c.cnt) << c.text;
        EXPECT_EQ(r.iItemNo, c.no) << c.text;
    }
}

// An engine whose resources hold one template per lucky-draw form, and the
// object manager's forms made without the interface scene.
class LuckyDrawPanelsTest : public ::testing::Test {
protected:
    static constexpr int32_t kForms[] = {C::ZR_FORM_LUCKY_DRAW, C::ZR_FORM_LUCKY_PITEM,
                                         C::ZR_FORM_LUCKY_HORSE, C::ZR_FORM_LUCKY_CITEM,
                                         C::ZR_FORM_LUCKY_RESULT};
    void SetUp() override {
        const std::string root = ::testing::TempDir() + "zr_lucky_assets";
        std::filesystem::create_directories(root + "/resources/Interface");
        for (int32_t id : kForms) {
            const std::string name = Name(id);
            // The template's scale is zero, so the scale of 1 checked later can only come from the
            // load.
            std::ofstream(root + "/resources/Interface/" + name + ".tpl")
                << "panel " << name << " scale=0,0,0\n";
        }
        plat::uiRegisterKinds();
        plat::test::Harness::Options o;
        o.assetsRoot = root;
        H = std::make_unique<plat::test::Harness>(o);
        zrObjectManager::Set_ThreadName("Main");
        OM = std::make_unique<zrObjectManager>();
        OM->Set_LogPath(::testing::TempDir() + "zrLog_lucky.txt");
        OM->Set_Mode(2);
        GUI = OM->Get_GUIManager();
        GUI->Create();
    }
    // The object manager goes first, while the engine it was created under still exists.
    void TearDown() override {
        OM.reset();
        H.reset();
    }
    static std::string Name(int32_t id) {
        // Sixteen bytes hold any int32_t: three for the prefix, at most eleven for the number and
        // one for the end. An id of 42 gives IT_00042.
        char b[16];
        std::snprintf(b, sizeof b, "IT_%05d", id);
        return b;
    }
    std::unique_ptr<plat::test::Harness> H;
    std::unique_ptr<zrObjectManager> OM;
    zrGUIManager* GUI = nullptr;
};

TEST_F(LuckyDrawPanelsTest, EachFormGetsItsPanelUnderTheCameraOnlyOnce) {
    zrFormMarketMenu::Load_LuckyDraw();  // no camera: nothing
    for (int32_t id : kForms) EXPECT_EQ(GUI->Get_Form(id)->Get_FormPanel(), nullptr) << id;

    plat::Node* cam = H->build("node GUICamera\n").at(0);
    // Through the scene loader's hook, as an interface load runs it.
    zrSceneLoader* sl = OM->Get_SceneLoader();
    sl->Create();
    // Stops the test here rather than calling an empty hook.
    ASSERT_TRUE(sl->Hooks.LoadLuckyDraw);
    sl->Hooks.LoadLuckyDraw();
    for (int32_t id : kForms) {
        zrIFormBase* f = GUI->Get_Form(id);
        ASSERT_NE(f->Get_FormPanel(), nullptr) << id;
        plat::Node* n = f->Get_FormNode();
        EXPECT_EQ(n->name(), Name(id));
        EXPECT_EQ(n->parent(), cam) << id;
        EXPECT_EQ(n->localScale().x, 1.f) << id;
    }
    EXPECT_EQ(GUI->Get_Form(C::ZR_FORM_MARKET_MENU)->Get_FormPanel(), nullptr) << "only the five";
    // The camera's child count is the proof: a second load that built panels again would raise it.
    const size_t made = cam->childCount();
    zrFormMarketMenu::Load_LuckyDraw();  // bound forms are left alone
    EXPECT_EQ(cam->childCount(), made);
}

class MarketMenuTest : public zr::test::StableFixture {};

TEST_F(MarketMenuTest, ButtonThreeThousandTwoOpensTheLuckyDrawMenuAsThePageToGoBackFrom) {
    Show(C::ZR_FORM_MARKET_MENU, true);
    // Cleared after the menu opens, so the single entry expected below can only come from the
    // press.
    GUI->Clear_CloseList();
    zrIFormBase* menu = GUI->Get_Form(C::ZR_FORM_MARKET_MENU);
    EXPECT_TRUE(Press(menu, nullptr, 3002));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_MARKET_MENU));
    EXPECT_TRUE(Open(C::ZR_FORM_LUCKY_DRAW));
    // Fatal on purpose, since the next line indexes the first entry.
    ASSERT_EQ(GUI->Get_CloseList().size(), 1u);
    EXPECT_EQ(GUI->Get_CloseList()[0]->Get_FormID(), C::ZR_FORM_LUCKY_DRAW);
}

}  // namespace
