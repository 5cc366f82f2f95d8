// The entry component's start: the app settings it makes, the built-in
// resource check with its download box, the horse icon size and the
// tween-play routing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonConst.h"
#include "core/zrDeploy.h"
#include "core/zrFileManager.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiKinds.h"
#include "platform/ui/UiPlayTween.h"
#include "platform/ui/UiSprite.h"
#include "tests/core/MainBootFixture.h"
#include "tests/support/Harness.h"
#include "ui/zrFormMessage1.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"

namespace {

namespace fs = std::filesystem;
using zr::test::MainBootFixture;

class MainStart : public MainBootFixture {
protected:
    void SetUp() override { plat::uiRegisterKinds(); }  // the start screens are built
    void TearDown() override {
        MainBootFixture::TearDown();
        Use_Root("");
    }
    // A repository root like this one whose built-in resources lack one;
    // empty: this repository again.
    void Use_Root(const std::string& stMissing) {
        static const std::string repo = plat::test::repoRoot();
        if (!Root.empty()) fs::remove_all(Root);
        Root.clear();
        if (stMissing.empty()) {
            setenv("ZR_ROOT", repo.c_str(), 1);
            return;
        }
        Root = fs::path(::testing::TempDir()) / ("root-without-" + stMissing);
        fs::remove_all(Root);
        const fs::path from = fs::path(repo) / "assets", to = Root / "assets";
        fs::create_directories(to / "resources");
        for (auto& e : fs::directory_iterator(from))
            if (e.path().filename() != "resources")
                fs::create_directory_symlink(e.path(), to / e.path().filename());
        for (auto& e : fs::directory_iterator(from / "resources"))
            if (e.path().stem() != stMissing)
                fs::create_symlink(e.path(), to / "resources" / e.path().filename());
        setenv("ZR_ROOT", Root.c_str(), 1);
    }
    fs::path Root;
};

// A test's saved profile stays in its own documents: a later boot in the same
// process (the next test) starts from a profile of its own.
TEST_F(MainStart, ABootAfterTheFixtureClosesDoesNotReadTheLastBootsProfile) {
    ASSERT_NO_FATAL_FAILURE(Boot_Main());
    om->Get_Profile()->Set_LodLevel(62);
    om->Get_Profile()->Save();
    ASSERT_TRUE(fs::exists(om->Get_FileManager()->Get_DocumentPath("zrProfile.txt")));
    MainBootFixture::TearDown();  // as the next test's start finds it
    ASSERT_NO_FATAL_FAILURE(Boot_Main());
    EXPECT_EQ(om->Get_Profile()->Get_LodLevel(), 0);
}

TEST_F(MainStart, AwakeSetsUpTheApp) {
    ASSERT_NO_FATAL_FAILURE(Boot_Main());
    const auto& app = h->engine().app();
    EXPECT_EQ(app.sleepTimeout, 0);
    EXPECT_EQ(app.vSyncCount, 0);
    EXPECT_EQ(app.targetFrameRate, 30);
    EXPECT_EQ(plat::currentThreadName(), "Main");
    EXPECT_TRUE(main->node()->persistent());
}

TEST_F(MainStart, MissingBuiltInResourceShowsTheDownloadBox) {
    struct Case {
        const char* missing;  // "" none
        bool box;
    } cases[] = {{"", false}, {"zrLanguage", true}, {"Path3_8", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.missing ? c.missing : "all present");
        Use_Root(c.missing);
        ASSERT_NO_FATAL_FAILURE(Boot_Main());
        zrMessageManager* msg = om->Get_MessageManager();
        auto* picture = msg->Get_FormMessage1()->Find_Sprite(20102);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->node()->activeSelf(), c.box);
        EXPECT_EQ(msg->Get_Text() == Common::ZR_APK_ENERROR, c.box);
        EXPECT_EQ(msg->Get_Loaded(), !c.box);  // the texts stay unloaded under the box
        if (c.box) {
            EXPECT_EQ(msg->Get_Style1(), 0);
            EXPECT_TRUE(msg->Answer_Message1(20100));  // OK
            EXPECT_EQ(h->engine().app().openedUrls,
                      std::vector<std::string>{zrDeploy::Get()->ZR_APK_ENDOWNLOAD});
        }
        MainBootFixture::TearDown();
    }
}

TEST(MainStartIcon, HorseIconSizeFollowsTheGraphicsMemory) {
    const struct { int mb, size; } cases[] = {{63, 96}, {64, 128}, {65, 128}, {143, 128}, {144, 256}};
    zrObjectManager::Set_ThreadName("Main");
    for (const auto& c : cases) {
        plat::test::Harness::Options o;
        o.device.graphicsMemoryMB = c.mb;
        plat::test::Harness h(o);
        zrObjectManager om;
        om.Set_LogPath(h.tempDir() + "/zrLog.txt");
        om.Create();
        EXPECT_EQ(om.Get_Setting()->iHorseIconSize, c.size) << c.mb << " MB";
    }
}

// Takes every tween play and notes the number it came with.
struct TweenTaker : zrIFormBase {
    explicit TweenTaker(std::vector<int32_t>* seen) : zrIFormBase(99990), seen(seen) {}
    bool On_TweenPlay(int32_t iFID, plat::UiPlayTween*) override {
        seen->push_back(iFID);
        return true;
    }
    std::vector<int32_t>* seen;
};

TEST_F(MainStart, TweenPlayPassesTheNumberAfterTheFirstUnderscore) {
    ASSERT_NO_FATAL_FAILURE(Boot_Main());
    std::vector<int32_t> seen;
    om->Get_GUIManager()->Add_Form(std::make_unique<TweenTaker>(&seen));
    const struct {
        const char* name;
        std::vector<int32_t> ids;  // what the GUI manager is given; none: ignored
    } cases[] = {
        {"Row_98765", {98765}}, {"Row_98765_3", {98765}}, {"_98766", {98766}}, {"Row", {}},
        {"Row_", {}},           {"Row__98767", {}},       {"Row_9x", {}},      {"Row_98768_", {98768}},
    };
    for (const auto& c : cases) {
        seen.clear();
        auto nodes = h->build(std::string("node \"") + c.name + "\"\n");
        ASSERT_EQ(nodes.size(), 1u);
        auto* trigger = nodes[0]->addComponent<plat::UiPlayTween>();
        main->On_TweenPlay(*trigger);
        EXPECT_EQ(seen, c.ids) << c.name;
    }
}

}  // namespace
