/*
 * Checks scene text as a way to declare UI. The text goes through two steps: parsing makes a
 * document of node declarations, and building turns that into live nodes and refuses bad
 * properties. The first tests cover the sample scene's range of kinds and the way back from live
 * nodes to text; the others check what built nodes do, such as playing sprite frames, reporting
 * triggers and being duplicated as rows.
 */
#include <gtest/gtest.h>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/SceneFile.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiKinds.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPlayTween.h"
#include "platform/ui/UiRows.h"
#include "platform/ui/UiSprite.h"
#include "tests/support/LookupAuditFixture.h"

namespace plat::test {
namespace {

class UiScene : public LookupAuditTest {};

TEST_F(UiScene, FileDeclaresEveryKind) {
    SceneDoc doc;
    SceneError err;
    ASSERT_TRUE(loadSceneFile(repoRoot() + "/assets/ui-test/AllKinds.scene", doc, err)) << err.text();
    std::set<std::string> used;
    // The walk calls itself for the children, which a lambda held in a plain auto variable cannot
    // do by name; hence std::function.
    std::function<void(const SceneNodeDecl&)> walk = [&](const SceneNodeDecl& n) {
        for (auto& c : n.components) used.insert(c.kind);
        for (auto& ch : n.children) walk(ch);
    };
    for (auto& r : doc.roots) walk(r);
    // The check goes from the list of kinds to the file, so a kind added to uiKindNames fails here
    // until it is registered and used in AllKinds.scene.
    for (const auto& k : uiKindNames()) {
        EXPECT_TRUE(ComponentKinds::has(k)) << k;
        EXPECT_TRUE(used.count(k)) << "AllKinds.scene lacks " << k;
    }
}

TEST_F(UiScene, BuiltPanelDumpRoundTrips) {
    ASSERT_TRUE(Load("AllKinds.scene"));
    Node* panel = E().find<Node>("IT_00900");
    ASSERT_TRUE(panel);
    // Change state at run time so the dump carries more than the file did.
    panel->findChild("LA_00901")->getComponent<UiLabel>()->iValue = 42;
    H().frame(3);

    std::string first = dumpScene(captureScene({panel}));
    SceneDoc doc;
    SceneError err;
    ASSERT_TRUE(parseScene(first, "dump", doc, err)) << err.text() << "\n" << first;
    std::vector<Node*> built;
    ASSERT_TRUE(buildScene(E(), doc, nullptr, false, built, err)) << err.text();
    ASSERT_EQ(built.size(), 1u);
    // Equal dumps show that nothing written was lost or changed, but state that the dump leaves
    // out would go unnoticed. The checks below therefore read some values from the rebuilt nodes.
    EXPECT_EQ(dumpScene(captureScene({built[0]})), first);

    auto* l = built[0]->findChild("LA_00901")->getComponent<UiLabel>();
    EXPECT_EQ(l->getText(), "[ff0000]03/12[-]");
    EXPECT_EQ(l->iValue, 42);
    auto* s = built[0]->findChild("PN_00901")->getComponent<UiSprite>();
    EXPECT_TRUE(s->isValid());
    auto* b = built[0]->findChild("BU_00902")->getComponent<UiButton>();
    EXPECT_EQ(b->hover, 0x666666ffu);
    // The lowest byte is the alpha, so a value that is not fully opaque has to survive the round
    // trip as well.
    EXPECT_EQ(b->pressed, 0x333333ccu);
    EXPECT_EQ(built[0]->findChild("BU_00901")->getComponent<UiButton>()->hover, 0xffffffffu);
}

TEST_F(UiScene, SpriteFrameAnimationRestartsFromTheFirstFrame) {
    ASSERT_TRUE(Load("AllKinds.scene"));
    H().frame();
    auto* anim = E().find<Node>("PN_00902")->getComponent<UiSpriteAnimation>();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->getFrames(), (std::vector<std::string>{"fx_1", "fx_2", "fx_3"}));
    H().advance(150);
    EXPECT_EQ(Driver().Sprite("PN_00902"), "fx_2");
    H().advance(500);
    EXPECT_EQ(Driver().Sprite("PN_00902"), "fx_3");  // no loop: stays on the last frame
    EXPECT_FALSE(anim->isPlaying());
    anim->Restart();
    // No frame runs between the restart and this check, so Restart itself has to put the first
    // frame on the sprite.
    EXPECT_EQ(Driver().Sprite("PN_00902"), "fx_1");
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(UiScene, BadPropertiesNameTheLine) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"panel IT_1\n  label LA_1 font=big\n", "inline:2"},
        {"panel IT_1\n  label LA_1 colour=red\n", "colour"},
        {"panel IT_1\n  grid G arrangement=diagonal\n", "horizontal/vertical"},
        {"panel IT_1\n  widget W\n    +clips clips=open\n", "name:seconds"},
        {"panel IT_1\n  button BU_1 sparkle=true\n", "unknown property sparkle"},
    };
    for (const auto& c : cases) {
        SceneDoc doc;
        SceneError err;
        // The texts are well formed as scenes and go wrong in their properties, so parsing must
        // succeed and building must fail.
        ASSERT_TRUE(parseScene(c.text, "inline", doc, err)) << c.text;
        std::vector<Node*> built;
        EXPECT_FALSE(buildScene(E(), doc, nullptr, false, built, err)) << c.text;
        EXPECT_NE(err.text().find(c.says), std::string::npos) << err.text();
    }
}

TEST_F(UiScene, ScenePlacedTriggersReportCodeMadeOnesDoNot) {
    Node* p = Build("panel IT_1\n  widget WI_1\n    +playTween\n");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->findChild("WI_1")->getComponent<UiPlayTween>()->report);
    // The report flag is what keeps triggers made in code, such as the temporary ones that open
    // forms, out of the sink's events.
    EXPECT_FALSE(p->addComponent<UiPlayTween>()->report);
}

TEST_F(UiScene, DuplicatedRowKeepsTemplateActiveState) {
    Node* p = Build(
        "panel IT_1\n"
        "  widget WI_1P active=false\n"
        "    label LA_1 text=a\n"
        "  widget WI_2P\n"
        "    label LA_2 active=false\n");
    ASSERT_TRUE(p);
    struct Case {
        const char* tmpl;
        bool active;
    } cases[] = {{"WI_1P", false}, {"WI_2P", true}};
    for (const auto& c : cases) {
        Node* t = p->findChild(c.tmpl);
        // The template is scaled so that the check for a scale of 1 shows that a duplicate does
        // not take over its template's scale.
        t->setLocalScale({2, 2, 2});
        Node* row = uiDuplicate(t, 5, -98);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->parent(), p);
        EXPECT_EQ(row->activeSelf(), c.active) << c.tmpl;
        EXPECT_EQ(row->localPosition(), (Vec3{5, -98, 0}));
        EXPECT_EQ(row->localScale(), (Vec3{1, 1, 1}));
        ASSERT_EQ(row->childCount(), 1u);
        // Children keep their own state: LA_2 stays inactive inside the active row made from
        // WI_2P.
        EXPECT_EQ(row->child(0)->activeSelf(), t->child(0)->activeSelf());
        // The first four characters leave out the final P, so WI_1P gives a row WI_1, which
        // uiHideTemplates below does not take for a template.
        row->setName(std::string(c.tmpl, 4));  // callers name rows after their widget
    }
    EXPECT_EQ(uiDuplicate(nullptr, 0, 0), nullptr);
    // WI_1P was already inactive and still counts, so the result is the number of templates found,
    // not of those switched off.
    EXPECT_EQ(uiHideTemplates(p), 2);
    EXPECT_FALSE(p->findChild("WI_2P")->activeSelf());
}

}  // namespace
}  // namespace plat::test
