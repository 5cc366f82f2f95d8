// Horse icons rendered through the icon camera and stored as documents files, and
// the jockey model's binding to its mesh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/zrCacheManager.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrSetting.h"
#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/Harness.h"
#include "ui/zrTextureJockey.h"
#include "ui/zrTextureManager.h"

namespace fs = std::filesystem;

namespace {

using zr::test::ErrorLines;

// Renders horse icons through a camera into files of the documents folder, reads them back, and
// checks how the jockey model finds its mesh and how silks are read from JSON. The fixture copies
// the layers to a temporary folder, puts the manager in interface mode and builds a scene with an
// icon horse and a camera. An icon needs ReLoad first, which binds camera and horse; Save_IconFile
// then renders and stores, and Load_IconFile reads the stored file. The JSON test at the end needs
// none of this and runs without the fixture.
class Icons : public ::testing::Test {
protected:
    void SetUp() override {
        docs = fs::temp_directory_path() / ("zr_icons_" + std::to_string(::getpid()));
        fs::remove_all(docs);
        // Icons are written below the documents folder, so the tests work on a copy and leave the
        // repository's assets as they are.
        fs::copy(plat::test::repoRoot() + "/assets/textures", docs, fs::copy_options::recursive);
        om.Set_LogPath(harness.tempDir() + "/zrLog.txt");
        om.Replace_Manager(zrObjectManager::SLOT_File,
                           std::make_unique<zrFileManager>(zrFileManager::Platform::IOS, docs.string()));
        // No inventory: an icon shows the record's own items.
        om.Replace_Manager(zrObjectManager::SLOT_ChItem, std::make_unique<zrIManager>());
        om.Set_Mode(2);                          // the interface
        om.Get_Setting()->iHorseIconSize = 128;  // as on a device of 64 to 143 MB
        // Create_Tex follows the file manager's replacement because it loads its pictures from the
        // documents folder.
        cache.Create(256);
        tm.Create_Tex();
        plat::Engine& e = harness.engine();
        iconRoot = e.createNode("IconRoot");
        plat::Node* parent = e.createNode("horse_icon", iconRoot);
        horseRT = addRenderer(e.createNode("horse_rt_mesh", parent));
        horseRT->setTag("Horse_RT");
        plat::Node* ring = addRenderer(e.createNode("nosering", parent));
        ring->setLayer(1);  // not seen by the icon camera
        camera = e.createNode("CA_08003")->addComponent<plat::Camera>();
        // The mask has one bit per layer: 1 is bit 0 and lets through layer 0, while the ring on
        // layer 1 would need bit value 2.
        camera->cullingMask = 1;
    }
    void TearDown() override { fs::remove_all(docs); }
    static plat::Node* addRenderer(plat::Node* n) {
        n->addComponent<plat::Renderer>()->setSharedMaterial(std::make_shared<plat::Material>(n->name()));
        return n;
    }
    static zrHorseData horse() {
        zrHorseData h;
        h.id = 7, h.iSex = 1, h.iSkin = 1001, h.iHair = 1, h.iTail = 1, h.iHead = 1, h.iLeg = 1;
        h.ItemEQ = {.iMask = 1001, .iSock = 2001, .iNose = 3001, .iHoof = 4001, .iSeat = 5001, .iWhip = 6001};
        return h;
    }
    fs::path docs;
    plat::test::Harness harness;
    // The running one: documents folder, mode, settings, cache and texture set.
    zrObjectManager om;
    zrTextureManager& tm = *om.Get_TextureManager();
    zrCacheManager& cache = *om.Get_CacheManager();
    plat::Node* iconRoot = nullptr;
    plat::Node* horseRT = nullptr;
    plat::Camera* camera = nullptr;
};

TEST_F(Icons, OutsideTheInterfaceNoIconIsMade) {
    zrHorseData h = horse();
    EXPECT_FALSE(tm.Save_IconFile(true, &h));  // not bound yet
    // In this mode ReLoad binds no camera, so saving fails even after it, whereas the first
    // attempt failed because ReLoad had not run.
    om.Set_Mode(3);
    tm.ReLoad();
    EXPECT_FALSE(tm.Get_Camera());
    EXPECT_FALSE(tm.Save_IconFile(true, &h));
    // A refused save must not leave a file behind, and loading then finds nothing.
    EXPECT_FALSE(fs::exists(docs / "Texture/Icon/horse_7.png"));
    EXPECT_FALSE(tm.Load_IconFile(&h));
    // Opened only here, so whatever the calls above logged is not part of the comparison.
    ErrorLines err;
    EXPECT_FALSE(tm.Load_IconFile(nullptr));
    EXPECT_EQ(err.lines, std::vector<std::string>{"Load_HorseIcon d == null"});
}

TEST_F(Icons, RenderedIconIsStoredAndLoadsBack) {
    tm.ReLoad();
    ASSERT_EQ(tm.Get_Camera(), camera);
    ASSERT_EQ(tm.Get_HorseRT(), horseRT);
    horseRT->parent()->setActive(false);  // shown only while an icon renders
    // A recognisable render target made active beforehand, so the test can tell whether saving
    // puts back what it found.
    auto previous = std::make_shared<plat::RenderTexture>(8, 8, 16);
    plat::RenderTexture::setActive(previous);

    zrHorseData h = horse();
    auto icon = tm.Save_IconFile(true, &h);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 128);
    EXPECT_EQ(icon->format(), plat::TextureFormat::ARGB32);
    // Everything borrowed is put back.
    EXPECT_EQ(plat::RenderTexture::active(), previous);
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_FALSE(horseRT->parent()->activeSelf());
    // The active target is shared static state, so it is cleared here rather than left set for
    // later tests.
    plat::RenderTexture::setActive(nullptr);

    // The camera sampled the icon coat at every fourth pixel (512 -> 128).
    plat::Texture coat(1, 1);
    std::ifstream f(plat::test::repoRoot() + "/assets/textures/golden/coat_icon.png", std::ios::binary);
    // The empty braces are the end-of-stream iterator, so the whole file is read.
    ASSERT_TRUE(coat.LoadImage(std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {})));
    // An icon pixel covers 4 x 4 coat pixels and its centre falls at 4x + 2, so x 7 reads coat
    // column 30. Steps of 9 and 7 spread 285 probes over the icon; the last, 126, reads 506, still
    // inside 512.
    for (int y = 0; y < 128; y += 9)
        for (int x = 0; x < 128; x += 7)
            ASSERT_EQ(icon->GetPixel(x, y), coat.GetPixel(4 * x + 2, 4 * y + 2)) << x;

    ASSERT_TRUE(fs::exists(docs / "Texture/Icon/horse_7.png"));
    auto loaded = tm.Load_IconFile(&h);
    ASSERT_TRUE(loaded);
    // Equal bytes mean that storing and loading lose nothing, alpha included.
    EXPECT_EQ(loaded->bytes(), icon->bytes());
}

TEST_F(Icons, IconsTakeTheRunningSettingsIconSize) {
    tm.ReLoad();
    for (int size : {96, 256}) {
        // Changed after ReLoad, so the size has to be read when the icon is made and not when the
        // camera is bound.
        om.Get_Setting()->iHorseIconSize = size;
        zrHorseData h = horse();
        // The id is part of the file name, so each size gets a file of its own, such as
        // horse_96.png, and cannot load the other's.
        h.id = size;
        auto icon = tm.Save_IconFile(false, &h);
        ASSERT_TRUE(icon) << size;
        EXPECT_EQ(icon->width(), size);
        EXPECT_EQ(icon->height(), size);
        auto loaded = tm.Load_IconFile(&h);
        ASSERT_TRUE(loaded) << size;
        EXPECT_EQ(loaded->width(), size);
        EXPECT_EQ(loaded->bytes(), icon->bytes()) << size;
    }
}

TEST_F(Icons, JockeyModelBindsAndPaintsItsMesh) {
    plat::Engine& e = harness.engine();
    plat::Node* owner = e.createNode("runner");
    plat::Node* hidden = addRenderer(e.createNode("jockey_male_mid_tex", e.createNode("off", owner)));
    // Only the parent is switched off; the node counts as inactive through it.
    hidden->parent()->setActive(false);
    plat::Node* creation = addRenderer(e.createNode("jockey_male_high_tex"));
    creation->setActive(false);

    zrJockeyModel m;
    ErrorLines err;
    EXPECT_FALSE(m.Create(owner, "jockey_male_mid_tex"));  // inactive ones are not searched
    EXPECT_FALSE(m.Create(nullptr, "x"));
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(err.lines, (std::vector<std::string>{"Find jockey_male_mid_tex == null",
                                                   "Create error stModelName == null || Parent == null"}));
    // The same model binds after two failed attempts, so a failure must leave it usable.
    ASSERT_TRUE(m.Create("jockey_male_high_tex"));  // anywhere, active or not
    zrTextureData silks;
    m.Set_Texture(false, &silks, 0, 0);
    auto tex = creation->getComponent<plat::Renderer>()->material()->mainTexture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 512);
    err.lines.clear();
    // Missing silks are reported with a line and end the call, although the model is bound.
    m.Set_Texture(false, nullptr, 0, 0);
    EXPECT_EQ(err.lines, std::vector<std::string>{"TexData or _Model == null"});
}

TEST(zrTextureData, SetDataReadsTheTenKeys) {
    struct Case {
        const char* json;
        std::vector<int32_t> want;  // sex, bg/co/pa cap, shirt, sleeve
    };
    // The second case turns the string "12" into 12 and reads null and absent keys as 0; the third
    // is an array, not an object, and gives all zeros.
    const Case cases[] = {
        {R"({"sex":1,"bg_cap":2,"co_cap":3,"pa_cap":4,"bg_shirt":5,"co_shirt":6,"pa_shirt":7,
             "bg_sleeve":8,"co_sleeve":9,"pa_sleeve":10})",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {R"({"sex":2,"pa_sleeve":"12","co_cap":null})", {2, 0, 0, 0, 0, 0, 0, 0, 0, 12}},
        {R"([1,2])", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        zrTextureData d;
        // A leftover value that has to be overwritten: in the last two cases bg_cap is not given,
        // and 99 must still become 0.
        d.iBgCap = 99;
        d.Set_Data(nlohmann::json::parse(c.json));
        // Listed in the same order as the expected values, since the vectors are compared position
        // by position.
        const std::vector<int32_t> got = {d.iSex,     d.iBgCap,   d.iCoCap,    d.iPaCap,    d.iBgShirt,
                                          d.iCoShirt, d.iPaShirt, d.iBgSleeve, d.iCoSleeve, d.iPaSleeve};
        EXPECT_EQ(got, c.want) << c.json;
    }
}

}  // namespace
