/*
 * Checks the live node tree: lookup by name, tag and path, destruction and cloning, component
 * hooks, and transforms. The lookup tests share one small tree whose creation order matters,
 * because that order decides which of several matches comes first. Lifecycle tests attach a
 * journal to probes, step frames and compare the recorded calls. Transform and rotation tests
 * compare with tolerances, since their results come from float trigonometry. Frames advance only
 * when a test asks, so state between a call and the next frame can be examined.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneFile.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/Harness.h"

using namespace plat;
using plat::test::Harness;
using plat::test::Probe;

namespace {

// Root
//   A (inactive)
//     B            active self, inactive in the hierarchy
//     D tag=T1     inactive in the hierarchy
//   C tag=T1 (Probe)
// plus the asset template "Tpl" (not in the scene).
class Lookup : public ::testing::Test {
protected:
    // Creation order is Root, A, B, D, C, then Tpl and Inner. Lists with several matches are
    // expected in this order, so moving a line here changes results below.
    void SetUp() override {
        test::registerProbeKind();
        root = e.createNode("Root");
        a = e.createNode("A", root);
        b = e.createNode("B", a);
        d = e.createNode("D", a);
        d->setTag("T1");
        a->setActive(false);
        c = e.createNode("C", root);
        c->setTag("T1");
        c->addComponent<Probe>();
        SceneDoc doc;
        SceneError err;
        ASSERT_TRUE(parseScene("node Tpl tag=T1\n  probe Inner\n", "tpl", doc, err)) << err.text();
        std::vector<Node*> built;
        // The true argument builds the nodes as assets, which find can see but tag lookups skip.
        ASSERT_TRUE(buildScene(e, doc, nullptr, true, built, err)) << err.text();
        tpl = built[0];
    }
    Harness h;
    // Must stay below h, because members are initialized in declaration order and this reference
    // is taken from the harness.
    Engine& e = h.engine();
    Node *root, *a, *b, *c, *d, *tpl;
};

TEST_F(Lookup, FindByNameAndType) {
    struct Case {
        const char* name;
        // The lower-case "b" expects nothing because names are matched by exact case.
        Node* want;
    } cases[] = {{"Root", root}, {"A", a}, {"B", b}, {"Tpl", tpl}, {"Nope", nullptr}, {"b", nullptr}};
    for (auto& k : cases) EXPECT_EQ(e.find<Node>(k.name), k.want) << k.name;
    // Typed: only objects of the type count; components carry their node's name.
    EXPECT_EQ(e.find<Probe>("C"), c->getComponent<Probe>());
    EXPECT_EQ(e.find<Probe>("A"), nullptr);
    ASSERT_NE(e.find<Probe>("Inner"), nullptr);  // inside the asset
    EXPECT_TRUE(e.find<Probe>("Inner")->node()->isAsset());
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(b->activeSelf());
}

// The index by name: creation order whatever the order of the renames,
// inactive objects and assets kept, a node's components moved with it, the
// destroyed dropped. After each step the name's list is what a walk of the
// whole registry finds, and find takes its first node.
TEST_F(Lookup, NameIndexFollowsRenamesAndDestroys) {
    Probe* pc = c->getComponent<Probe>();
    Node* inner = tpl->findChild("Inner");
    // Filled by a later step. The table's lambdas capture it by reference, so they see the node
    // once it has been created.
    Node* fresh = nullptr;
    std::shared_ptr<Object> held;
    // The slow reference answer: it scans the registered objects without using the name index, so
    // an index that has gone stale disagrees with it.
    auto walk = [&](const std::string& name) {
        std::vector<Object*> out;
        for (Object* o : e.findAll<Object>())
            if (o->name() == name) out.push_back(o);
        return out;
    };
    using List = std::vector<Object*>;
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* name;
        // A function instead of a ready list, because it must be evaluated after act, when nodes
        // such as fresh exist.
        std::function<List()> want;
    };
    // The steps build on each other and must stay in order. For example, "A" holds a, c and pc
    // after c is renamed, gains root at the front although root was renamed last, and drops to
    // root and a when c moves on to "Q".
    const Step steps[] = {
        {"inactive in the hierarchy", [] {}, "B", [&] { return List{b}; }},
        {"inside an asset", [] {}, "Inner",
         [&] {
             return List{inner, inner->getComponent<Probe>()};
         }},
        {"a later node takes an earlier one's name", [&] { c->setName("A"); }, "A",
         [&] {
             return List{a, c, pc};
         }},
        {"its component left the old name", [] {}, "C", [] { return List{}; }},
        {"an earlier node joins a later one's name", [&] { root->setName("A"); }, "A",
         [&] {
             return List{root, a, c, pc};
         }},
        {"renamed through its component", [&] { pc->setName("Q"); }, "Q",
         [&] {
             return List{c, pc};
         }},
        {"the same name again", [&] { c->setName("Q"); }, "Q",
         [&] {
             return List{c, pc};
         }},
        {"what stays under the old name", [] {}, "A",
         [&] {
             return List{root, a};
         }},
        {"a destroyed node, held elsewhere and renamed, stays out",
         [&] {
             // The shared pointer keeps b's memory alive after its parent a is destroyed, so the
             // rename that follows acts on a valid object that is no longer registered.
             held = b->shared_from_this();
             e.destroyImmediate(a);
             b->setName("Z");
         },
         "Z", [] { return List{}; }},
        {"a destroyed node leaves", [] {}, "A", [&] { return List{root}; }},
        {"its children went with it", [] {}, "D", [] { return List{}; }},
        {"a freed name taken by a new node", [&] { fresh = e.createNode("D", root); }, "D",
         [&] { return List{fresh}; }},
        {"a deferred destroy waits for the frame's end", [&] { e.destroy(c); }, "Q",
         [&] {
             return List{c, pc};
         }},
        {"and then leaves", [&] { h.frame(); }, "Q", [] { return List{}; }},
    };
    for (const Step& s : steps) {
        s.act();
        const List want = s.want();
        EXPECT_EQ(e.named(s.name), want) << s.what;
        EXPECT_EQ(e.named(s.name), walk(s.name)) << s.what;
        // A name's list mixes nodes and components, so the cast skips the latter. With no node in
        // the list this stays null, which is what find must return too.
        Node* first = nullptr;
        for (Object* o : want)
            if ((first = dynamic_cast<Node*>(o))) break;
        EXPECT_EQ(e.find<Node>(s.name), first) << s.what;
    }
    // A final sweep over the names still in use catches changes to lists that the steps did not
    // ask about.
    for (Object* o : e.findAll<Object>()) EXPECT_EQ(e.named(o->name()), walk(o->name())) << o->name();
}

// Three other nodes share the tag with C, but D sits under the inactive A and Tpl is an asset, so
// C is the single match at first.
TEST_F(Lookup, TagsFindActiveSceneNodesOnly) {
    EXPECT_EQ(e.findWithTag("T1"), c);
    EXPECT_EQ(e.findAllWithTag("T1"), std::vector<Node*>{c});
    // D itself was active the whole time; waking its parent is enough to make it visible, and it
    // comes before C because it was created earlier.
    a->setActive(true);
    EXPECT_EQ(e.findAllWithTag("T1"), (std::vector<Node*>{d, c}));  // creation order
    EXPECT_EQ(e.findWithTag("none"), nullptr);
}

// Paths start at direct children and do not search deeper: "B" fails from Root although "A/B"
// works. An empty path or a trailing slash matches nothing.
TEST_F(Lookup, ChildPaths) {
    struct Case {
        const char* path;
        Node* want;
    } cases[] = {{"A", a},         {"A/B", b},         {"A/D", d},    {"C", c},       {"B", nullptr},
                 {"A/X", nullptr}, {"A/B/C", nullptr}, {"", nullptr}, {"A/", nullptr}};
    for (auto& k : cases) EXPECT_EQ(root->findChild(k.path), k.want) << k.path;
}

// Compares the two ways to destroy: the immediate one empties the handle and updates the parent's
// child count at once, the deferred one takes effect after a frame.
TEST_F(Lookup, DestroyedObjectsReadNone) {
    Handle<Node> hb(b), hc(c);
    Handle<Probe> hp(c->getComponent<Probe>());
    e.destroyImmediate(b);
    EXPECT_FALSE(hb);
    EXPECT_EQ(e.find<Node>("B"), nullptr);
    EXPECT_EQ(a->childCount(), 1u);

    e.destroy(c);  // deferred: still there until the frame ends
    EXPECT_TRUE(hc);
    EXPECT_EQ(e.find<Node>("C"), c);
    h.frame();
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hp);  // its components went with it
    EXPECT_EQ(hc.get(), nullptr);
    EXPECT_EQ(e.find<Probe>("C"), nullptr);
}

TEST_F(Lookup, CloneKeepsActiveStatesAndIsAFreshObject) {
    // The source is inactive, and the copy must be inactive as well, while B inside it keeps its
    // own active flag.
    Node* clone = e.instantiate(*a, root);
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->activeSelf());
    ASSERT_EQ(clone->childCount(), 2u);
    EXPECT_TRUE(clone->findChild("B")->activeSelf());
    EXPECT_EQ(clone->findChild("D")->tag(), "T1");
    EXPECT_NE(clone->findChild("B"), b);
    EXPECT_EQ(e.find<Node>("A"), a);  // the original was made first
    // A clone of an asset is a scene object; its components are copies.
    Node* t = e.instantiate(*tpl);
    EXPECT_FALSE(t->isAsset());
    EXPECT_TRUE(t->activeInHierarchy());
    // The D inside the first clone also carries the tag, but its parent copy is inactive, so only
    // C and the new asset clone count.
    EXPECT_EQ(e.findAllWithTag("T1"), (std::vector<Node*>{c, t}));
    Probe* inner = t->findChild("Inner")->getComponent<Probe>();
    ASSERT_NE(inner, nullptr);
    // Find returns the asset's probe, which was created first, so a different pointer shows that
    // the clone has its own component.
    EXPECT_NE(inner, e.find<Probe>("Inner"));
    EXPECT_TRUE(inner->isActiveAndEnabled());
}

// Awake and OnEnable come from activating the node, Start and Update from the next frame. While
// the probe is disabled, a whole frame adds nothing.
TEST(Lifecycle, HooksFollowActiveAndEnabledStates) {
    std::vector<std::string> log;
    Harness h;
    Engine& e = h.engine();
    h.setFrameMicros(20000);  // one fixed step per frame
    Node* n = e.createNode("N");
    n->setActive(false);
    Probe* p = n->addComponent<Probe>();
    p->log = &log;
    h.frame();
    EXPECT_TRUE(log.empty());  // nothing while inactive
    n->setActive(true);
    h.frame();
    p->setEnabled(false);
    h.frame();
    // Focus is injected while the probe is still disabled, yet the hook is logged after OnEnable:
    // the event is delivered during the next frame, not by this call.
    e.injectFocus(false);
    p->setEnabled(true);
    h.frame();
    e.destroyImmediate(n);
    // The frame after the destruction must add nothing to the journal.
    h.frame();
    std::vector<std::string> want = {"N.Awake",     "N.OnEnable",  "N.Start",          "N.Update",
                                     "N.OnDisable", "N.OnEnable",  "N.OnFocus(false)", "N.FixedUpdate",
                                     "N.Update",    "N.OnDisable", "N.OnDestroy"};
    // Frame 2 (first active) runs a fixed step before Start, which skips the component.
    EXPECT_EQ(log, want);
}

TEST(Lifecycle, BuiltTreeWakesParentsFirstAndOnlyActiveParts) {
    test::registerProbeKind();
    std::vector<std::string> log;
    Harness h;
    auto roots = h.build("probe Top\n  probe Mid active=false\n    probe Low\n  probe Side\n");
    ASSERT_EQ(roots.size(), 1u);
    // The journal is attached after the build, so the first Awake and OnEnable calls are not in
    // it. Passing true includes the inactive Mid and Low, whose hooks are needed later.
    for (Probe* p : roots[0]->getComponentsInChildren<Probe>(true)) p->log = &log;
    h.frame();
    // Starts for the whole tree come before the first Update, with parents ahead of children.
    EXPECT_EQ(log, (std::vector<std::string>{"Top.Start", "Side.Start", "Top.Update", "Side.Update"}));
    log.clear();
    roots[0]->findChild("Mid")->setActive(true);
    // No frame runs in between, so these hooks are called inside setActive. Mid finishes both of
    // its hooks before Low begins, and Low was active itself but held back by its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"Mid.Awake", "Mid.OnEnable", "Low.Awake", "Low.OnEnable"}));
}

TEST(Lifecycle, ParentMovesAndPersistence) {
    Harness h;
    Engine& e = h.engine();
    Node* p = e.createNode("P");
    Node* q = e.createNode("Q");
    Node* n = e.createNode("N", p);
    n->setParent(q);
    EXPECT_EQ(n->parent(), q);
    EXPECT_EQ(p->childCount(), 0u);
    // N is already a child of Q, so accepting this would make Q its own ancestor.
    q->setParent(n);  // a cycle is refused
    EXPECT_EQ(q->parent(), nullptr);
    n->setPersistent(true);  // marks the root
    EXPECT_TRUE(q->persistent());
    // The persistent Q is listed ahead of P, although P was created first.
    EXPECT_EQ(e.roots(), (std::vector<Node*>{q, p}));
}

struct XformCase {
    const char* name;
    // The expected world position is the child's offset scaled, then rotated, then moved by the
    // parent. In scaled_yaw, (1,0,0) becomes (2,0,0), a yaw of 90 turns it to (0,0,-2), and adding
    // (10,0,0) gives (10,0,-2).
    Vec3 parentPos, parentEuler, parentScale, childLocal, wantWorld;
};

class Transforms : public ::testing::TestWithParam<XformCase> {};

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_P(Transforms, WorldAndBack) {
    const XformCase& c = GetParam();
    Harness h;
    Node* p = h.engine().createNode("P");
    p->setLocalPosition(c.parentPos);
    p->setLocalEulerAngles(c.parentEuler);
    p->setLocalScale(c.parentScale);
    Node* n = h.engine().createNode("N", p);
    n->setLocalPosition(c.childLocal);
    expectNear(n->position(), c.wantWorld);
    // Setting a world position under a rotated or scaled parent needs the inverse of that
    // calculation, so reading the same value back checks both directions.
    n->setPosition(c.wantWorld + Vec3{1, 1, 1});
    expectNear(n->position(), c.wantWorld + Vec3{1, 1, 1});
    // Re-parenting keeps the world position.
    n->setParent(nullptr);
    // Without a parent, local and world space are the same, so the local position must now hold
    // the world value.
    expectNear(n->localPosition(), c.wantWorld + Vec3{1, 1, 1});
}

INSTANTIATE_TEST_SUITE_P(
    Table, Transforms,
    ::testing::Values(XformCase{"plain", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 2, 3}},
                      XformCase{"yaw_90", {10, 0, 0}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {10, 0, -1}},
                      XformCase{"scaled_yaw", {10, 0, 0}, {0, 90, 0}, {2, 2, 2}, {1, 0, 0}, {10, 0, -2}},
                      XformCase{"pitch_90", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, -1, 0}},
                      XformCase{"roll_90", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rotation, EulerRoundTripAndOrder) {
    Vec3 cases[] = {{0, 0, 0},    {30, 0, 0},     {0, 45, 0},    {0, 0, 60},
                    {10, 20, 30}, {80, 170, 350}, {300, 10, 200}};
    for (const Vec3& e : cases) {
        Vec3 back = Quat::euler(e).eulerAngles();
        // Same rotation, and for pitch within (-90, 90) the same angles.
        EXPECT_LT(Quat::angle(Quat::euler(back), Quat::euler(e)), 0.01f);
        // Pitch comes back in the range 0 to 360, so 300 stands for -60 and the upper bound lets
        // it through.
        if (e.x < 90 || e.x > 270) expectNear(back, e, 0.01f);
    }
    // z first, then x, then y.
    Quat q = Quat::euler({90, 90, 0});
    // A pitch of 90 takes (0,0,1) to (0,-1,0), and the yaw leaves that alone. Yaw first would give
    // (1,0,0), which the pitch would not change, so this vector tells the two orders apart.
    expectNear(q * Vec3{0, 0, 1},
               Quat::angleAxis(90, {0, 1, 0}) * (Quat::angleAxis(90, {1, 0, 0}) * Vec3{0, 0, 1}));
}

TEST(Rotation, LookAt) {
    Harness h;
    Node* n = h.engine().createNode("Cam");
    n->setPosition({0, 0, 0});
    // Unrotated nodes face +z, so facing +x is a yaw of 90.
    n->lookAt(Vec3{5, 0, 0});
    expectNear(n->forward(), {1, 0, 0});
    EXPECT_NEAR(n->eulerAngles().y, 90, 1e-3);
    n->lookAt(Vec3{0, 5, 5});
    expectNear(n->forward(), Vec3{0, 1, 1}.normalized());
    // Looking 45 degrees upward tips the up vector backward by the same amount, which a check of
    // forward alone would not show if the node had also rolled.
    expectNear(n->up(), Vec3{0, 1, -1}.normalized());
    Quat before = n->rotation();
    n->lookAt(n->position());  // no direction: unchanged
    EXPECT_LT(Quat::angle(before, n->rotation()), 1e-3f);
}

}  // namespace
