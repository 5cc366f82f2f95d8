/*
 * Loads material files from a temporary assets folder and checks the resulting Material, the error
 * text for malformed files, and the skybox a scene names. The fixture writes its files before the
 * engine harness starts, and tests add broken ones as they go. loadMaterial() takes the path below
 * resources without its extension and returns the same asset on later calls. setSkybox() takes the
 * same kind of path, and booting a scene sets or clears the skybox.
 */
#include "platform/media/MaterialAsset.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/media/Png.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/Harness.h"

namespace plat {
namespace {

// Material files and a 2x1 picture in an assets folder of the test's own.
class MaterialFiles : public test::AssetFolder {
protected:
    // opts() runs before h is constructed, so the files exist when the engine starts. It is static
    // because no member is ready at that point.
    MaterialFiles() : h(opts()) {}
    ~MaterialFiles() override { std::filesystem::remove_all(root()); }
    static test::Harness::Options opts() {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root() = (std::filesystem::temp_directory_path() / ("zr-mat-" + std::to_string(::getpid()))).string();
        // Two RGBA pixels: opaque red on the left, opaque blue on the right.
        Image img{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
        const auto png = EncodePng(img, true);
        write("textures/Sky/two.png", std::string(png.begin(), png.end()));
        write("resources/Sky/Clear.mat",
              "# a sky\nmaterial \"Clear Sky\" texture=Sky/two offset=0.5,0 tiling=2,1 color=1,1,1,0.5\n");
        write("resources/Sky/Plain.mat", "material Plain\n");
        write("scenes/Course.scene", "@scene skybox=Sky/Clear\nnode A\n");
        write("scenes/Bare.scene", "node A\n");
        test::Harness::Options o;
        o.assetsRoot = root();
        return o;
    }
    test::Harness h;
};

TEST_F(MaterialFiles, ReadsTextureOffsetScaleAndTintOnce) {
    Engine& e = h.engine();
    MaterialAsset* a = loadMaterial(e, "Sky/Clear");
    ASSERT_NE(a, nullptr);
    const Material& m = *a->material;
    // The name is the path it was loaded by, not the "Clear Sky" written in the file.
    EXPECT_EQ(m.name(), "Sky/Clear");
    ASSERT_NE(m.mainTexture(), nullptr);
    EXPECT_EQ(m.mainTexture()->width(), 2);
    EXPECT_EQ(m.mainTextureOffset(), (TexCoord{0.5f, 0}));
    EXPECT_EQ(m.mainTextureScale(), (TexCoord{2, 1}));
    EXPECT_FLOAT_EQ(m.color().a, 0.5f);
    // u 0.1 -> 0.1 * 2 + 0.5 = 0.7: the right, blue pixel.
    EXPECT_FLOAT_EQ(m.Sample(0.1f, 0.5f).b, 1.0f);
    // Comparing pointers proves that the second call returned the same asset.
    EXPECT_EQ(loadMaterial(e, "Sky/Clear"), a);  // found again, not read again
    EXPECT_EQ(e.find<MaterialAsset>("Sky/Clear"), a);

    const Material& plain = *loadMaterial(e, "Sky/Plain")->material;  // every key left out
    EXPECT_EQ(plain.mainTexture(), nullptr);
    // Without a tiling key the scale is 1,1, so the texture would appear once at full size.
    EXPECT_EQ(plain.mainTextureScale(), (TexCoord{1, 1}));
}

TEST_F(MaterialFiles, RefusesMalformedFilesSayingWhere) {
    struct Case {
        const char* text;
        // Only a part of the message has to match; the file name is checked separately below.
        const char* why;
    } cases[] = {
        {"material A texture=Sky/none\n", "Sky/none.png does not load"},
        {"material A offset=1\n", "offset: expected x,y, got '1'"},
        {"material A tiling=1,2,\n", "tiling: expected x,y"},
        {"material A color=1,1,1\n", "color: expected r,g,b,a"},
        {"material A shader=Sky\n", "unknown material key 'shader'"},
        {"material A\nmaterial B\n", "expected one material line"},
        {"node A\n", "expected one material line"},
        {"material A\n  node B\n", "expected one material line"},
        {"material A pos=1,2,3\n", "expected one material line"},
        {"material A \"open\n", "unterminated"},
    };
    std::vector<std::string> logged;
    // Collects the expected errors for counting and keeps them out of the test output.
    auto old = setLogSink([&](LogLevel, const std::string& m) { logged.push_back(m); });
    int k = 0;
    for (const Case& c : cases) {
        // A new path for each case (Bad/M0, Bad/M1 and so on) keeps the cases apart and makes the
        // file name in the message specific.
        const std::string path = "Bad/M" + std::to_string(k++);
        write("resources/" + path + ".mat", c.text);
        std::string why;
        EXPECT_EQ(loadMaterial(h.engine(), path, &why), nullptr) << c.text;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
        EXPECT_NE(why.find(path + ".mat"), std::string::npos) << why;  // names the file
    }
    std::string why;
    EXPECT_EQ(loadMaterial(h.engine(), "Bad/Missing", &why), nullptr);
    EXPECT_NE(why.find("cannot open"), std::string::npos) << why;
    setLogSink(old);
    // Each failure logs exactly one line: ten malformed files plus the missing one make 11.
    EXPECT_EQ(logged.size(), std::size(cases) + 1);
}

TEST_F(MaterialFiles, TheSceneNamesItsSkyboxAndCodeChangesIt) {
    Engine& e = h.engine();
    ASSERT_TRUE(h.boot("Course"));
    Material* sky = skybox(e);
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->name(), "Sky/Clear");
    EXPECT_TRUE(setSkybox(e, "Sky/Plain"));
    EXPECT_EQ(skybox(e)->name(), "Sky/Plain");
    // The failure below is expected, so its message is swallowed.
    auto old = setLogSink([](LogLevel, const std::string&) {});
    EXPECT_FALSE(setSkybox(e, "Sky/Nowhere"));
    setLogSink(old);
    EXPECT_EQ(skybox(e)->name(), "Sky/Plain");  // unchanged
    ASSERT_TRUE(h.boot("Bare"));
    // Course had a skybox and Bare names none, so booting must clear the old one instead of
    // carrying it over.
    EXPECT_EQ(skybox(e), nullptr);
}

}  // namespace
}  // namespace plat
