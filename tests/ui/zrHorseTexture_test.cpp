// Coat and silks compositions from the generated layers in assets/textures, checked
// against the committed golden pictures (ZR_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/zrCacheManager.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "platform/media/Png.h"
#include "platform/media/Renderer.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/Harness.h"
#include "ui/zrHorseModel.h"
#include "ui/zrTextureJockey.h"
#include "ui/zrTextureManager.h"

namespace fs = std::filesystem;

namespace {

using zr::test::ErrorLines;

// Paints horse coats and jockey silks out of the layer pictures and checks the results pixel by
// pixel, along with the error lines logged on the way. The Composition fixture builds a running
// object manager and a small scene with two horses, one with a nose ring and one without. Coats go
// through zrHorseModel and its cache, silks through the static zrJockeyModel::Compose, which needs
// no mesh. Tests that compare two paintings of a similar horse swap the cache in between, since a
// cached coat would be compared with itself. PatchedLayers runs on a temporary copy of the layers,
// so files can be replaced or removed.
std::vector<uint8_t> readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    // A file that cannot be opened gives an empty vector, so the caller has to notice the failure.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The texture equals the golden picture byte for byte (RGBA, rows bottom-up).
void expectGolden(const plat::TexturePtr& tex, const std::string& name) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next check.
    ASSERT_TRUE(tex) << name;
    const fs::path p = fs::path(plat::test::repoRoot()) / "assets/textures/golden" / (name + ".png");
    // Only the presence of the variable counts, so ZR_UPDATE_GOLDEN=0 rewrites the pictures too.
    // The file just written is then read back below, so such a run compares the texture with its
    // own PNG.
    if (std::getenv("ZR_UPDATE_GOLDEN")) {
        fs::create_directories(p.parent_path());
        const auto png = tex->EncodeToPNG();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before it is read back.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    // The 1 x 1 size is a placeholder; LoadImage gives the texture the size of the picture.
    plat::Texture want(1, 1);
    ASSERT_TRUE(want.LoadImage(readFile(p))) << p;
    // The sizes must agree before the loop, which indexes both byte arrays up to the golden's
    // length.
    ASSERT_EQ(tex->width(), want.width()) << name;
    ASSERT_EQ(tex->height(), want.height()) << name;
    // An RGB golden reads back with alpha 255; compare colour and, where kept, alpha.
    size_t diff = 0;
    // Differences are counted rather than asserted one by one, so a wrong picture gives one
    // failure with its extent.
    for (size_t i = 0; i < want.bytes().size(); ++i) diff += tex->bytes()[i] != want.bytes()[i];
    EXPECT_EQ(diff, 0u) << name << ": bytes differ from " << p;
}

class Composition : public ::testing::Test {
protected:
    void SetUp() override {
        // The log path and the documents folder are set before Create_Tex, which already loads
        // pictures from that folder.
        om.Set_LogPath(harness.tempDir() + "/zrLog.txt");
        Use_Docs(plat::test::repoRoot() + "/assets/textures");
        cache.Create(256);
        tm.Create_Tex();
        plat::Engine& e = harness.engine();
        plat::Node* horse = e.createNode("Horse1");
        mesh = addRenderer(e.createNode("horse_high_tex", horse), "coat");
        nose = addRenderer(e.createNode("nosering", horse), "nose");
        plat::Node* bare = e.createNode("Bare");
        addRenderer(e.createNode("horse_bare_tex", bare), "coat");
    }
    static plat::Node* addRenderer(plat::Node* n, const std::string& material) {
        // Each renderer gets a material of its own, so the ring shares the coat's texture only if
        // the model put it there.
        n->addComponent<plat::Renderer>()->setSharedMaterial(std::make_shared<plat::Material>(material));
        return n;
    }
    static plat::TexturePtr mainTex(plat::Node* n) {
        return n->getComponent<plat::Renderer>()->material()->mainTexture();
    }
    // A model bound to the horse with a nose ring, or to the one without.
    static zrHorseModel model(bool bNose) {
        zrHorseModel m;
        // A failed binding is recorded as a test failure, but the model is still returned and the
        // test continues.
        EXPECT_TRUE(bNose ? m.Create("horse_high_tex", "Horse1") : m.Create("horse_bare_tex", "Bare"));
        return m;
    }
    // The documents folder the layers are read from: the object manager's file manager's
    // (the iOS rule takes the folder as given).
    void Use_Docs(const std::string& path) {
        om.Replace_Manager(zrObjectManager::SLOT_File,
                           std::make_unique<zrFileManager>(zrFileManager::Platform::IOS, path));
    }
    // A cache of its own in the object manager, so no coat painted before is reused.
    void Fresh_Cache() {
        om.Replace_Manager(zrObjectManager::SLOT_Cache, std::make_unique<zrCacheManager>());
        om.Get_CacheManager()->Create(256);
    }
    static zrHorseData fullHorse() {
        zrHorseData h;
        // Each part has a non-zero code, so a test gets a plainer horse by clearing fields rather
        // than by adding them.
        h.id = 7, h.iSex = 1, h.iSkin = 1001, h.iHair = 1, h.iTail = 1, h.iHead = 1, h.iLeg = 1;
        // Designated initializers must follow the order in which the fields are declared.
        h.ItemEQ = {.iMask = 1001, .iSock = 2001, .iNose = 3001, .iHoof = 4001, .iSeat = 5001, .iWhip = 6001};
        return h;
    }
    plat::test::Harness harness;
    // The running one: documents folder, profile, cache and texture set.
    zrObjectManager om;
    zrTextureManager& tm = *om.Get_TextureManager();
    // Bound once when the fixture is built, so it names the cache om starts with and not one put
    // in by Fresh_Cache.
    zrCacheManager& cache = *om.Get_CacheManager();
    plat::Node* mesh = nullptr;
    plat::Node* nose = nullptr;
};

TEST_F(Composition, CoatsMatchGoldens) {
    struct Case {
        const char* golden;
        zrHorseData horse;
        bool belt, nose;
        int number;
    };
    zrHorseData plain = fullHorse();
    plain.iSkin = 1002, plain.iHead = 0, plain.iLeg = 0, plain.ItemEQ = {};
    const Case cases[] = {{"coat_full", fullHorse(), true, true, 3}, {"coat_plain", plain, false, false, 0}};
    for (const Case& c : cases) {
        // Opened before the model is made, so lines logged while binding are counted as well.
        ErrorLines err;
        zrHorseModel m = model(c.nose);
        m.Set_EQ(c.horse.ItemEQ);
        // The painting calls take a record they can change, as Mix_Texture does with skin 0, while
        // the cases are const.
        zrHorseData h = c.horse;
        m.Set_Texture(false, c.belt, c.number, &h, "test");
        expectGolden(mainTex(m.Get_Mesh()), c.golden);
        // The count constructor gives an empty list for the horse with a ring and exactly one line
        // for the horse without.
        EXPECT_EQ(err.lines, std::vector<std::string>(c.nose ? 0 : 1, "Find nose error")) << c.golden;
        if (c.nose) {
            // The ring shows, and wears the coat, exactly when a nose item is worn.
            EXPECT_EQ(nose->activeSelf(), c.horse.ItemEQ.iNose > 0);
            // Compares texture pointers, not pixels: the ring must hold the very texture the mesh
            // holds.
            EXPECT_EQ(mainTex(nose) == mainTex(mesh), c.horse.ItemEQ.iNose > 0);
        }
    }
}

TEST_F(Composition, IconCoatLeavesOutLegTailAndLowerItems) {
    zrHorseModel m = model(true);
    zrHorseData h = fullHorse();
    m.Set_EQ(h.ItemEQ);
    m.Set_IconTexture(true, &h);
    // RenderedIconIsStoredAndLoadsBack samples this same golden, so rewriting it changes what that
    // test expects.
    expectGolden(mainTex(mesh), "coat_icon");
    EXPECT_EQ(cache.Get_Count(), 0u);  // icons are never cached
}

TEST_F(Composition, WithoutNoseRingTheNoseItemIsNeverDrawn) {
    zrHorseData h = fullHorse();
    zrHorseModel with = model(true), without = model(false);
    with.Set_EQ(h.ItemEQ);
    without.Set_EQ(h.ItemEQ);
    auto a = with.Mix_Texture(false, true, 3, &h, "test");
    Fresh_Cache();  // a cached coat would hide the difference
    auto b = without.Mix_Texture(false, true, 3, &h, "test");
    ASSERT_TRUE(a && b);
    // Different pointers show that the second coat was really painted and not handed out of a
    // cache.
    ASSERT_NE(a, b);
    // The pictures differ exactly inside the nose rectangle (x 0..127, y 312..375 from the top).
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            // GetPixel counts y from the bottom, so the rectangle's rows 312 to 375 from the top
            // are y 199 down to 136.
            const int top = 511 - y;
            const bool inNose = x < 128 && top >= 312 && top < 376;
            if (!inNose) {
                ASSERT_EQ(a->GetPixel(x, y), b->GetPixel(x, y)) << x << "," << top;
            }
        }
    // The loop alone would pass for two equal pictures, so one point inside the rectangle, row 340
    // or y 171, has to differ.
    EXPECT_NE(a->GetPixel(64, 511 - 340), b->GetPixel(64, 511 - 340));
}

TEST_F(Composition, CacheSharesOnlyWhatPaintsTheSame) {
    zrHorseData a = fullHorse(), b = fullHorse();
    b.ItemEQ.iWhip = 6002;  // the whip is the jockey's: same coat
    zrHorseModel ma, mb, mc;
    ma.Set_EQ(a.ItemEQ);
    mb.Set_EQ(b.ItemEQ);
    mc.Set_EQ(a.ItemEQ);
    auto ta = ma.Mix_Texture(true, true, 3, &a, "a");
    // The same pointer is expected although both the whip and the label differ, so neither may
    // take part in the cache key.
    EXPECT_EQ(mb.Mix_Texture(true, true, 3, &b, "b"), ta);
    EXPECT_EQ(cache.Get_Count(), 1u);
    // Another runner with the same look keeps its own number.
    auto tc = mc.Mix_Texture(true, true, 4, &a, "c");
    EXPECT_NE(tc, ta);
    EXPECT_EQ(cache.Get_Count(), 2u);
}

TEST_F(Composition, SkinZeroIsWrittenBackAndPaintedAs1001) {
    // The user id is part of the error line checked below.
    om.Get_Profile()->Set_UID("u42");
    zrHorseData h = fullHorse(), ref = fullHorse();
    h.iSkin = 0;
    // Neither model is bound to a mesh: Mix_Texture only returns the coat, so Create is not
    // needed.
    zrHorseModel m, r;
    ErrorLines err;
    auto t = m.Mix_Texture(false, false, 0, &h, "Stall");
    EXPECT_EQ(h.iSkin, 1001);
    EXPECT_TRUE(err.has("Mix_Texture user_id=u42 Stall skin eror"));
    // The record now says 1001 like the reference, so without a new cache the second call could
    // return the first coat and prove nothing.
    Fresh_Cache();
    auto u = r.Mix_Texture(false, false, 0, &ref, "Stall");
    ASSERT_TRUE(t && u);
    EXPECT_EQ(t->bytes(), u->bytes());
}

TEST_F(Composition, LowMemoryFlagDownscalesOnlyWhenAllowed) {
    // The flag stays on for both rounds, so the size depends only on what the caller allows.
    om.Get_Profile()->Set_Resize(true);
    zrTextureData silks;
    struct Case {
        bool allow;
        int size;
    };
    for (const Case c : {Case{false, 512}, Case{true, 256}}) {
        auto j = zrJockeyModel::Compose(c.allow, &silks, 0, 0);
        ASSERT_TRUE(j);
        EXPECT_EQ(j->width(), c.size);
        zrHorseData h = fullHorse();
        zrHorseModel m;
        // Both rounds ask for the same look, so this also fails if the 512 coat of the first round
        // is handed out of the cache for the second.
        auto coat = m.Mix_Texture(c.allow, false, 0, &h, "t");
        ASSERT_TRUE(coat);
        EXPECT_EQ(coat->height(), c.size);
    }
}

TEST_F(Composition, SilksMatchGoldens) {
    struct Case {
        const char* golden;
        zrTextureData silks;
        int whip, cloth;
    };
    zrTextureData zero;
    zrTextureData fem;
    fem.iSex = 2, fem.iBgCap = 7, fem.iCoCap = 2, fem.iPaCap = 1, fem.iBgShirt = 16, fem.iCoShirt = 0;
    fem.iPaShirt = 2, fem.iBgSleeve = 12, fem.iCoSleeve = 22, fem.iPaSleeve = 1;
    zrTextureData patterned = fem;
    // Sex and cap background change; the shirt, sleeve and remaining cap values stay those of the
    // female silks.
    patterned.iSex = 0, patterned.iBgCap = 40;  // palette index out of range paints colour 0
    const Case cases[] = {{"silks_zero", zero, 0, 0},
                          {"silks_female_whip", fem, 6001, 0},
                          {"silks_shirt_item", patterned, -1, 7001}};
    for (const Case& c : cases) {
        ErrorLines err;
        expectGolden(zrJockeyModel::Compose(false, &c.silks, c.whip, c.cloth), c.golden);
        EXPECT_TRUE(err.lines.empty()) << c.golden << ": " << (err.lines.empty() ? "" : err.lines[0]);
    }
}

// A documents folder holding copies of the layers, some replaced.
class PatchedLayers : public Composition {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders,
        // and remove_all clears what an earlier run with the same id left.
        dir = fs::temp_directory_path() / ("zr_layers_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(plat::test::repoRoot() + "/assets/textures", dir, fs::copy_options::recursive);
        fs::remove_all(dir / "golden");
        Composition::SetUp();
        // Has to follow the base SetUp, which points the manager at the repository's folder. What
        // Create_Tex loaded there stays in use, and only layers read from now on come from the
        // copy.
        Use_Docs(dir.string());
    }
    void TearDown() override {
        Composition::TearDown();
        fs::remove_all(dir);
    }
    void writePng(const std::string& name, int w, int h) {
        // Opaque white throughout, so only the size is out of the ordinary. The cast to size_t
        // comes first so that the product is not computed in int.
        plat::Image img{w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255)};
        const auto png = plat::EncodePng(img);
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    fs::path dir;
};

TEST_F(PatchedLayers, WrongSizedLayerIsSkippedCleanly) {
    writePng("Texture/Horse/Hair/hair_0001.png", 300, 140);  // declared 256 x 128
    writePng("Texture/Jockey/Cap/cap_p01.png", 60, 60);      // declared 129 x 108
    zrHorseData h = fullHorse();
    zrHorseModel m = model(true);
    m.Set_EQ(h.ItemEQ);
    ErrorLines err;
    auto coat = m.Mix_Texture(false, true, 3, &h, "test");
    ASSERT_TRUE(coat);
    // The size in the line is the pixel count of the decoded picture: 300 x 140 = 42000, where 256
    // x 128 = 32768 is needed.
    EXPECT_TRUE(err.has("BltA source size error size=42000 iWidth=256 iHeight=128")) << err.lines.size();
    EXPECT_EQ(err.lines.size(), 1u);
    zrTextureData silks;
    silks.iPaCap = 1;
    err.lines.clear();
    EXPECT_TRUE(zrJockeyModel::Compose(false, &silks, 0, 0));
    EXPECT_TRUE(err.has("Set_Color size error size=3600 iWidth=129 iHeight=108"));
    // One bad cap pattern gives two lines because tinting and blending each check the size: 60 x
    // 60 = 3600 against 129 x 108 = 13932.
    EXPECT_TRUE(err.has("BltA source size error size=3600 iWidth=129 iHeight=108"));
    EXPECT_EQ(err.lines.size(), 2u);
}

TEST_F(PatchedLayers, MissingLayersAreLeftOutWithTheirLines) {
    fs::remove(dir / "Texture/Jockey/Cap/cap_p00.png");
    fs::remove(dir / "Texture/Item/eq_6001.png");
    zrTextureData silks;
    ErrorLines err;
    auto t = zrJockeyModel::Compose(false, &silks, 6001, 0);
    ASSERT_TRUE(t);
    // The whole list is compared in order. The missing cap pattern is reported on loading and
    // again on blending, the missing whip only on loading.
    const std::vector<std::string> want = {
        "Load " + (dir / "Texture/Jockey/Cap/cap_p00.png").string() + " error",
        "BltA SrcCol == null || _bgTex == null",
        "Load " + (dir / "Texture/Item/eq_6001.png").string() + " error"};
    EXPECT_EQ(err.lines, want);
    // The fills are still painted: the cap's top row shows background colour 0.
    const plat::Color c = t->GetPixel(157 + 5, 511 - 404), want0 = tm.Get_Color(0);
    EXPECT_EQ(plat::Color::ToByte(c.r), plat::Color::ToByte(want0.r));
    EXPECT_EQ(plat::Color::ToByte(c.b), plat::Color::ToByte(want0.b));

    // The skin is the picture the coat is painted on, so without it there is no coat at all,
    // unlike a missing overlay.
    fs::remove(dir / "Texture/Horse/Skin/skin_1001.png");
    zrHorseData h = fullHorse();
    zrHorseModel m;
    err.lines.clear();
    EXPECT_FALSE(m.Mix_Texture(false, false, 0, &h, "t"));
    EXPECT_TRUE(err.has("Mix_Texture Create texture Texture/Horse/Skin/skin_1001.png error"));
}

TEST_F(PatchedLayers, MissingBaseStopsTheJockeySetAndMakesNoSilks) {
    fs::remove(dir / "Texture/Jockey/Shirt/shirt_pshadow_m.png");
    // A set of its own, apart from the one tm loaded during SetUp.
    zrTextureJockey set;
    ErrorLines err;
    EXPECT_FALSE(set.Create());
    EXPECT_TRUE(err.has("Load file Texture/Jockey/Shirt/shirt_pshadow_m.png error"));
    EXPECT_TRUE(set.Get_ShCap());
    EXPECT_FALSE(set.Get_ShFShirt());  // later arrays stay unloaded

    fs::remove(dir / "Texture/Jockey/jockey_m.png");
    // tm still holds the base loaded before the file was removed, so it has to load again to miss
    // it.
    tm.Create_Tex();
    err.lines.clear();
    zrTextureData male;
    EXPECT_FALSE(zrJockeyModel::Compose(false, &male, 0, 0));
    EXPECT_TRUE(err.has("Tex == null"));
}

}  // namespace
