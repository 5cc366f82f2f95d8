/*
 * Checks the scene text format from parsing to live nodes and back, then loading from an assets
 * folder on disk. The first tests parse text into a SceneDoc, build nodes from it, capture and
 * dump them, and compare documents, so a loss in either direction shows up as an inequality. A
 * table of malformed inputs pins the reported file, line and message. The last fixture writes its
 * files before the engine starts and steps frames by hand, because a scene load finishes over
 * several frames rather than inside the call.
 */
#include "platform/engine/SceneFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/Harness.h"

using namespace plat;
using plat::test::Harness;
using plat::test::Probe;

namespace {

// Two roots result: Main and "UI Root". The deeper "+probe" line adds a second Probe to LA_00300
// instead of a child node, and the comment and blank line must not end the Panel block or disturb
// the indentation of Empty.
const char* kScene = R"(# a bit of everything
@scene skybox="Skyboxes/Sky One"
node Main persistent=true
  +entry MainMode=1
probe "UI Root" layer=5 text="two words" count=3
  node Panel active=false pos=1.5,-2,0 rot=0,90,0 scale=2,2,1 tag=Menu
    probe LA_00300 text="say \"hi\"\nthen go"
      +probe count=7
  # a comment between siblings

  probe Empty text=""
)";

// Parses and builds in one go, so err may come from either stage. The build runs only after a
// successful parse, and on a parse error the returned list is empty.
std::vector<Node*> buildText(Engine& e, const std::string& text, SceneError& err) {
    SceneDoc doc;
    std::vector<Node*> built;
    if (parseScene(text, "t.scene", doc, err)) buildScene(e, doc, nullptr, false, built, err);
    return built;
}

TEST(SceneFile, ParseBuildDumpParseKeepsTheTree) {
    test::registerProbeKind();
    Harness h;
    SceneError err;
    auto built = buildText(h.engine(), kScene, err);
    ASSERT_EQ(built.size(), 2u) << err.text();
    SceneDoc declared, reread;
    // The declared document is checked separately because captureScene is given just the nodes,
    // which leaves the @scene settings outside the later live comparison.
    ASSERT_TRUE(parseScene(kScene, "t.scene", declared, err));
    EXPECT_EQ(declared.settings, (PropertyList{{"skybox", "Skyboxes/Sky One"}}));
    ASSERT_TRUE(parseScene(dumpScene(declared), "dump", reread, err)) << dumpScene(declared);
    EXPECT_EQ(reread, declared);  // the settings line read back too

    // From here the source is the live tree, so values have passed through the setters and
    // dumpProperties, not just through the parser.
    SceneDoc live = captureScene(built);
    std::string text = dumpScene(live);
    SceneDoc again;
    ASSERT_TRUE(parseScene(text, "dump", again, err)) << err.text() << "\n" << text;
    EXPECT_EQ(again, live) << text;

    // Building the dump gives the same live tree once more.
    Harness h2;
    std::vector<Node*> built2;
    ASSERT_TRUE(buildScene(h2.engine(), again, nullptr, false, built2, err)) << err.text();
    EXPECT_EQ(captureScene(built2), live);

    // And the values survived.
    Node* panel = built2[1]->findChild("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->tag(), "Menu");
    EXPECT_EQ(built2[1]->name(), "UI Root");
    EXPECT_EQ(built2[1]->layer(), 5);
    // The angle is compared with a tolerance, while the position can be compared exactly because
    // 1.5, -2 and 0 have exact float values.
    EXPECT_NEAR(panel->localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(panel->localPosition(), (Vec3{1.5f, -2, 0}));
    auto probes = panel->findChild("LA_00300")->getComponents<Probe>();
    // One probe comes from the node's own line and one from the "+" line, in that order.
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->text, "say \"hi\"\nthen go");
    EXPECT_EQ(probes[1]->count, 7);
    EXPECT_TRUE(built2[0]->persistent());
    EXPECT_EQ(built2[1]->findChild("Empty")->getComponent<Probe>()->text, "");
}

TEST(SceneFile, DumpQuotesKindsSoTheyReadBack) {
    // Kinds a plain word would not carry, on the node's line and on "+" lines.
    const char* kinds[] = {"two words", "a=b",   "#hash",     "quo\"te", "back\\slash",
                           "node",      "+plus", "tab\there", "@scene",  ""};
    // An unquoted "node" would read back as a node without a component, "#hash" as a comment and
    // "@scene" as a settings line; an empty kind would vanish.
    for (const char* k : kinds) {
        SceneDoc doc;
        SceneNodeDecl n;
        n.name = "N";
        // The first component's kind stands on the node's line and the second on a "+" line. The
        // added x keeps the two kinds different, so swapping them would break the equality, and
        // turns the empty kind into a plain word for comparison.
        n.components = {{k, {{"text", "v"}}, 0}, {std::string(k) + "x", {}, 0}};
        doc.roots.push_back(n);
        const std::string text = dumpScene(doc);
        SceneDoc again;
        SceneError err;
        ASSERT_TRUE(parseScene(text, "dump", again, err)) << k << ": " << err.text() << "\n" << text;
        EXPECT_EQ(again, doc) << k << "\n" << text;
    }
}

struct BadCase {
    const char* name;
    const char* text;
    // Counted from 1 with blank and comment lines included: bad_value has an empty second line and
    // therefore expects 3.
    int line;
    const char* message;  // part of the message
};

class Malformed : public ::testing::TestWithParam<BadCase> {};

TEST_P(Malformed, ReportsFileAndLine) {
    test::registerProbeKind();
    const BadCase& c = GetParam();
    Harness h;
    SceneError err;
    auto built = buildText(h.engine(), c.text, err);
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(err.line, c.line);
    EXPECT_NE(err.text().find("t.scene:" + std::to_string(c.line) + ": "), std::string::npos) << err.text();
    EXPECT_NE(err.message.find(c.message), std::string::npos) << err.text();
    EXPECT_EQ(h.engine().objectCount(), 0u);  // nothing half built stays
}

// In root_indent, the third line is indented by 1 while the open levels are 0 and 2, so it belongs
// to neither. indent_mismatch does the same with 2 between 0 and 4. The case names become part of
// the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, Malformed,
    ::testing::Values(BadCase{"tab", "node A\n\tnode B\n", 2, "tab"},
                      BadCase{"unterminated", "node A\n  probe B text=\"open\n", 2, "unterminated"},
                      BadCase{"no_name", "node A\nnode\n", 2, "missing node name"},
                      BadCase{"bare_word", "node A extra\n", 1, "expected key=value"},
                      BadCase{"duplicate", "node A\n  node B tag=x tag=y\n", 2, "duplicate key"},
                      BadCase{"indent_mismatch", "node A\n    node B\n  node C\n", 3, "indentation"},
                      BadCase{"root_indent", "node A\n  node B\n node C\n", 3, "indentation"},
                      BadCase{"orphan_component", "+probe count=1\n", 1, "outside a node"},
                      BadCase{"node_with_component_key", "node A text=x\n", 1, "unknown node property"},
                      BadCase{"unknown_kind", "node A\n  widget B\n", 2, "unknown component kind 'widget'"},
                      BadCase{"bad_value", "node A\n\n  probe B count=many\n", 3, "probe count"},
                      BadCase{"unknown_prop", "probe A colour=red\n", 1, "unknown property 'colour'"},
                      BadCase{"bad_vector", "node A\n  node B pos=1,2\n", 2, "pos"},
                      BadCase{"bad_layer", "node A layer=40\n", 1, "layer"},
                      BadCase{"persistent_child", "node A\n  node B persistent=true\n", 2, "root nodes only"},
                      BadCase{"indented_settings", "node A\n  @scene skybox=x\n", 2, "must not be indented"},
                      BadCase{"unknown_setting", "@scene sky=x\n", 1, "unknown scene setting 'sky'"},
                      BadCase{"settings_bare_word", "@scene x\n", 1, "expected key=value"},
                      BadCase{"settings_twice", "@scene skybox=a\nnode A\n@scene skybox=b\n", 3,
                              "duplicate key 'skybox'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Scene files, templates and bundles from an assets folder of the test's own.
class AssetFiles : public test::AssetFolder {
protected:
    // The files have to exist before the harness is constructed, so opts() writes them while
    // producing its argument. It is static because no member is alive at that point.
    AssetFiles() : h(opts()) {}
    static Harness::Options opts() {
        test::registerProbeKind();
        // The process id keeps test processes running at the same time out of each other's
        // folders. The root must be set before the first write.
        root() =
            (std::filesystem::temp_directory_path() / ("zr-assets-" + std::to_string(::getpid()))).string();
        write("scenes/One.scene", "@scene skybox=Sky/One\nnode Keep persistent=true\nprobe Panel text=one\n");
        write("scenes/Two.scene", "probe Panel text=two\n");
        write("scenes/Broken.scene", "probe Panel text=two\n  probe X count=oops\n");
        write("resources/Interface/IT_03600.tpl", "probe IT_03600\n  node Row\n");
        write("resources/Sky.tpl", "@scene skybox=Sky/One\nprobe Sky\n");
        // The explicit length keeps the zero byte and what follows; built from the literal alone,
        // the string would end after one byte.
        write("resources/Random.bytes", std::string("\x01\x00\x02", 3));
        write("bundle.scene", "node equipment\n  probe Item\nnode other\n");
        Harness::Options o;
        o.assetsRoot = root();
        return o;
    }
    ~AssetFiles() override { std::filesystem::remove_all(root()); }
    Harness h;
};

// Both scenes have a node called Panel, so the handle shows that the old one died, while the
// lookup by name at the end shows the new one.
TEST_F(AssetFiles, SceneLoadReplacesAllButPersistentNodes) {
    Engine& e = h.engine();
    ASSERT_TRUE(h.boot("One"));
    EXPECT_EQ(e.sceneSetting("skybox"), "Sky/One");
    e.setSceneSetting("skybox", "Sky/Changed");
    EXPECT_EQ(e.sceneSetting("skybox"), "Sky/Changed");
    Handle<Node> keep(e.find<Node>("Keep")), panel(e.find<Node>("Panel"));
    auto op = e.loadScene("Two");
    // The load takes two frames here: after the first it reports some progress but has changed
    // nothing, after the second the swap is complete.
    h.frame();
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_TRUE(e.isLoading());
    EXPECT_TRUE(panel);  // the old scene stays until the load completes
    h.frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(e.sceneName(), "Two");
    EXPECT_EQ(e.sceneSetting("skybox"), "");  // the new scene names none
    EXPECT_TRUE(keep);
    EXPECT_FALSE(panel);
    EXPECT_EQ(e.find<Probe>("Panel")->text, "two");
}

// Requests one scene with no file and one with a bad property value. Both operations must end as
// done and failed, with scene One and its Panel intact.
TEST_F(AssetFiles, FailedLoadsKeepTheSceneAndSayWhy) {
    Engine& e = h.engine();
    ASSERT_TRUE(h.boot("One"));
    std::vector<std::string> errors;
    // The sink captures a local vector by reference, so the previous sink has to be restored
    // before that vector goes out of scope.
    auto old = setLogSink([&](LogLevel, const std::string& m) { errors.push_back(m); });
    auto missing = e.loadScene("Nowhere");
    auto broken = e.loadScene("Broken");
    h.frame(4);
    setLogSink(old);
    EXPECT_TRUE(missing->isDone() && missing->failed());
    EXPECT_TRUE(broken->isDone() && broken->failed());
    EXPECT_NE(broken->error().find("Broken.scene:2:"), std::string::npos) << broken->error();
    EXPECT_EQ(e.sceneName(), "One");
    EXPECT_EQ(e.find<Probe>("Panel")->text, "one");
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(AssetFiles, TemplatesBytesAndBundles) {
    Engine& e = h.engine();
    Resources& r = e.resources();
    Node* tpl = r.loadTemplate("Interface/IT_03600");
    ASSERT_NE(tpl, nullptr);
    EXPECT_TRUE(tpl->isAsset());
    EXPECT_EQ(r.loadTemplate("Interface/IT_03600"), tpl);  // cached
    // Lookup by name reaches assets too, so the template's probe is found before any instance
    // exists.
    EXPECT_EQ(e.find<Probe>("IT_03600"), tpl->getComponent<Probe>());
    Node* made = e.instantiate(*tpl);
    EXPECT_TRUE(made->activeInHierarchy());

    auto bytes = r.loadBytes("Random");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, std::string("\x01\x00\x02", 3));
    std::vector<std::string> errors;
    auto old = setLogSink([&](LogLevel, const std::string& m) { errors.push_back(m); });
    EXPECT_FALSE(r.loadBytes("zrLanguage").has_value());  // missing: silent
    EXPECT_EQ(r.loadTemplate("Interface/IT_99999"), nullptr);
    EXPECT_EQ(r.loadBundle(root() + "/nothing"), nullptr);
    EXPECT_EQ(r.loadTemplate("Sky"), nullptr);  // scene settings in a template
    setLogSink(old);
    // Three of the four failed calls are logged: the missing template, the missing bundle and the
    // template with settings. Missing bytes add nothing.
    EXPECT_EQ(errors.size(), 3u);

    AssetBundle* b = r.loadBundle(root() + "/bundle.scene");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->names(), (std::vector<std::string>{"equipment", "other"}));
    Node* eq = b->load("equipment");
    ASSERT_NE(eq, nullptr);
    Node* inst = e.instantiate(*eq);
    b->unload();
    // The bundle's own node was created before the instance and would be found first, so getting
    // the instance back shows that the bundle's copy is gone.
    EXPECT_EQ(e.find<Node>("equipment"), inst);  // instances stay
    // This one was never instantiated, so after the unload no node carries its name.
    EXPECT_EQ(e.find<Node>("other"), nullptr);
}

}  // namespace
