// Scene lookups by name (Find, FindEx) and asset unloading of the object manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/zrCacheManager.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "tests/support/Harness.h"

namespace {

// Exactly one node of the fixture, the LA_Name below Bottom, gets this component, so a lookup
// typed to it has to pass over the LA_Name that was made earlier.
class Marker : public plat::Cloneable<Marker> {};

// Panel
//   A            (inactive)
//     LA_Name    (first in pre-order)
//     X
//   Bottom
//     LA_Name    (carries a Marker)
//     Deep
//       BU_Ok
//   X            (a direct child: found before A/X)
class ObjectManagerFind : public ::testing::Test {
public:
    // Creation order is part of the fixture: aName is made before bName and aX before x. Find is
    // expected to return the node made first, while FindEx from the panel must return x although
    // aX is older, so reordering these lines would change what the tests prove.
    void SetUp() override {
        zrObjectManager::Set_ThreadName("Main");
        om = std::make_unique<zrObjectManager>();
        om->Set_LogPath(::testing::TempDir() + "zrLog_find.txt");
        plat::Engine& e = h.engine();
        panel = e.createNode("Panel");
        a = e.createNode("A", panel);
        a->setActive(false);
        aName = e.createNode("LA_Name", a);
        aX = e.createNode("X", a);
        bottom = e.createNode("Bottom", panel);
        bName = e.createNode("LA_Name", bottom);
        bName->addComponent<Marker>();
        deep = e.createNode("Deep", bottom);
        ok = e.createNode("BU_Ok", deep);
        x = e.createNode("X", panel);
    }
    // Ends the object manager while the harness and its engine still exist. A test may already
    // have reset om itself; resetting an empty pointer does nothing.
    void TearDown() override { om.reset(); }

    // Declared before om, so it is destroyed after it.
    plat::test::Harness h;
    std::unique_ptr<zrObjectManager> om;
    // Plain pointers into the engine's tree. Once a test destroys a or deep, the pointers to that
    // node and to the nodes below it must not be followed again.
    plat::Node *panel, *a, *aName, *aX, *bottom, *bName, *deep, *ok, *x;
};

// The X rows separate the two search steps. A plain pre-order walk from Panel would enter A first
// and return aX; the expected x shows that the name is tried as a child path of the start before
// the subtrees are entered. Deep/BU_Ok is no path from Panel itself, but it is one from Bottom, so
// it is found one level down.
TEST_F(ObjectManagerFind, FindExSearchesItselfThenTheChildPathThenEachSubtree) {
    struct Case {
        plat::Node* ObjectManagerFind::*from;
        const char* name;
        plat::Node* ObjectManagerFind::*want;  // null: nothing
    } cases[] = {
        {&ObjectManagerFind::panel, "Panel", &ObjectManagerFind::panel},
        {&ObjectManagerFind::panel, "LA_Name", &ObjectManagerFind::aName},  // under an inactive node
        {&ObjectManagerFind::bottom, "LA_Name", &ObjectManagerFind::bName},
        {&ObjectManagerFind::panel, "X", &ObjectManagerFind::x},  // the direct child comes first
        {&ObjectManagerFind::a, "X", &ObjectManagerFind::aX},
        {&ObjectManagerFind::panel, "Bottom/Deep/BU_Ok", &ObjectManagerFind::ok},
        {&ObjectManagerFind::panel, "Deep/BU_Ok", &ObjectManagerFind::ok},  // a path below a child
        {&ObjectManagerFind::panel, "BU_Ok", &ObjectManagerFind::ok},
        {&ObjectManagerFind::panel, "Missing", nullptr},
        {&ObjectManagerFind::panel, "", nullptr},
        {&ObjectManagerFind::bottom, "A", nullptr},  // never above or beside the start
        {&ObjectManagerFind::deep, "LA_Name", nullptr},
    };
    for (const auto& c : cases) {
        plat::Node* from = this->*c.from;
        SCOPED_TRACE(from->name() + " / " + c.name);
        plat::Handle<plat::Node> got = zrObjectManager::FindEx(c.name, from);
        // A null member pointer cannot be applied with ->*, so want is tested before it is
        // resolved.
        EXPECT_EQ(got.get(), c.want ? this->*c.want : nullptr);
    }
}

TEST_F(ObjectManagerFind, FindExOfNoneOrADestroyedNodeIsNone) {
    EXPECT_FALSE(zrObjectManager::FindEx("Panel", nullptr));
    // The handle is taken before the node is destroyed, so the next lookup starts from a handle
    // whose node is gone. BU_Ok went with its parent Deep and cannot be reached from the panel
    // either, while LA_Name, a sibling of Deep, is still found.
    plat::Handle<plat::Node> held = deep->handle();
    h.engine().destroyImmediate(deep);
    EXPECT_FALSE(zrObjectManager::FindEx("BU_Ok", held));
    EXPECT_FALSE(zrObjectManager::FindEx("BU_Ok", panel));
    EXPECT_EQ(zrObjectManager::FindEx("LA_Name", bottom).get(), bName);
}

TEST_F(ObjectManagerFind, FindTakesTheFirstLoadedObjectOfTheType) {
    EXPECT_EQ(zrObjectManager::Find("LA_Name").get(), aName);  // inactive, made first
    EXPECT_EQ(zrObjectManager::Find<plat::Node>("BU_Ok").get(), ok);
    // The typed form returns the component, not the node, and node() leads back to its owner. A
    // node with the right name but no Marker does not count, which is why Panel gives nothing
    // below.
    plat::Handle<Marker> m = zrObjectManager::Find<Marker>("LA_Name");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->node(), bName);
    EXPECT_FALSE(zrObjectManager::Find<Marker>("Panel"));
    EXPECT_FALSE(zrObjectManager::Find("Missing"));
    EXPECT_FALSE(zrObjectManager::Find("la_name"));  // exact names only
    // Destroying A takes aName with it, so the same name now resolves to the next node that has
    // it, bName.
    h.engine().destroyImmediate(a);
    EXPECT_EQ(zrObjectManager::Find("LA_Name").get(), bName);
}

// A plain TEST without the fixture, so no harness makes an engine. The assertion stops the test if
// an engine is still current, since the lookups would then prove nothing.
TEST(ObjectManagerFindNoEngine, LookupsWithoutAnEngineAreNone) {
    ASSERT_EQ(plat::Engine::current(), nullptr);
    EXPECT_FALSE(zrObjectManager::Find("Panel"));
    EXPECT_FALSE(zrObjectManager::FindEx("Panel", nullptr));
}

TEST_F(ObjectManagerFind, UnloadAssetsAsksTheEngineAndLogsItsTimeWhileDebugging) {
    std::vector<std::string> lines;
    // Tap is static and outlives the test, while this hook refers to the local lines. It has to be
    // cleared before the test returns.
    zrObjectManager::Tap.Line = [&](const char*, const std::string& s) {
        if (s.rfind("Unload_Assets", 0) == 0) lines.push_back(s);
    };
    // Each timed unload takes two readings: 137 - 100 gives 37 and 200 - 200 gives 0. The second
    // pair shows that a time of zero is still logged.
    std::vector<int64_t> ticks = {100, 137, 200, 200};
    size_t next = 0;
    // The modulo wraps the index, so extra readings cannot run past the end of the list.
    om->TickHook = [&] { return ticks[next++ % ticks.size()]; };
    plat::Resources& res = h.engine().resources();
    int before = res.unloadCalls();

    om->Unload_Assets();  // debug display off: no line
    EXPECT_EQ(res.unloadCalls(), before + 1);
    EXPECT_TRUE(lines.empty());

    om->Set_Debug(true);
    // Starts the readings at 100 again, whether or not the call with debug off used some of them.
    next = 0;
    om->Unload_Assets();
    om->Unload_Assets();
    EXPECT_EQ(res.unloadCalls(), before + 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"Unload_Assets tick = 37", "Unload_Assets tick = 0"}));
    zrObjectManager::Tap = {};
}

TEST_F(ObjectManagerFind, ReleasingTheTextureCachesUnloadsThroughTheObjectManager) {
    zrCacheManager* cm = om->Get_CacheManager();
    ASSERT_NE(cm, nullptr);
    plat::Resources& res = h.engine().resources();
    // Counts are compared with this starting value, so unloads made while the managers were set up
    // do not matter.
    int before = res.unloadCalls();
    cm->Realse_Texture(true);
    EXPECT_EQ(res.unloadCalls(), before + 1);
    // The engine belongs to the harness, so res stays valid and can still be counted after the
    // object manager is gone.
    om.reset();
    zrCacheManager alone;  // no object manager runs: nothing to unload through
    alone.Create(256);
    alone.Realse_Texture(true);
    EXPECT_EQ(res.unloadCalls(), before + 1);
}

}  // namespace
