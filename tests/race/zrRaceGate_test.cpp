// The starting gate: placed and turned for a layout, opened by its trigger,
// and the failures that leave a race without it; the region marker kind.
#include "race/zrRaceGate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/SceneFile.h"
#include "race/zrPathList.h"
#include "tests/core/MainBootFixture.h"
#include "tests/support/ErrorLines.h"

namespace {

class RaceGate : public zr::test::MainBootFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Boot_Main()); }
    static zrPathInfo Layout(float r) {
        zrPathInfo p;
        p.fGateRotation = r;
        p.GatePos = {30, -4, 2.5f};  // course x, course y, height
        return p;
    }
    zr::test::ErrorLines errors;
};

TEST_F(RaceGate, TurnedAndPlacedForTheLayout) {
    h->build(
        "node StartingGate pos=0,0,10 active=false\n"
        "  +animator controller=\"Base Layer:closed,open/1@start\"\n"
        "node Start pos=0,0,10\n");
    zrRaceGate gate;
    const zrPathInfo p = Layout(90);
    errors.lines.clear();
    ASSERT_TRUE(gate.Create(&p));
    auto* g = gate.Get_Gate().get();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->activeSelf());
    // A quarter turn about the vertical axis: forward becomes +x.
    const auto f = g->forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.y, 0, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    auto start = zrObjectManager::Find<plat::Node>("Start");
    ASSERT_TRUE(start);
    const auto s = start->position();
    EXPECT_FLOAT_EQ(s.x, 30);
    EXPECT_FLOAT_EQ(s.y, 2.5f);  // the layout's height
    EXPECT_FLOAT_EQ(s.z, -4);
    EXPECT_TRUE(errors.lines.empty());

    auto* a = g->getComponent<plat::Animator>();
    gate.Start();
    EXPECT_TRUE(a->isTriggerSet("start"));
    h->frame();
    EXPECT_EQ(a->currentStateName(0), "Base Layer.open");
}

TEST_F(RaceGate, FailuresAreLogged) {
    zrRaceGate gate;
    EXPECT_FALSE(gate.Create(nullptr));
    EXPECT_TRUE(errors.has("PathInfo == null"));
    const zrPathInfo p = Layout(0);
    EXPECT_FALSE(gate.Create(&p));
    EXPECT_TRUE(errors.has("Find StartingGate == null"));
    gate.Start();  // nothing to open

    h->build("node StartingGate\n");
    EXPECT_FALSE(gate.Create(&p));
    EXPECT_TRUE(errors.has("GetComponent Animator error"));
    EXPECT_TRUE(gate.Get_Gate());  // still there for the controller to hide
    gate.Start();
}

TEST_F(RaceGate, RegionKindKeepsItsNumber) {
    auto nodes = h->build("node Marker\n  +region Region=3\n");
    ASSERT_FALSE(nodes.empty());
    auto* r = nodes[0]->getComponent<zrRegion>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Region, 3);
    plat::PropertyList props;
    r->dumpProperties(props);
    EXPECT_EQ(props, (plat::PropertyList{{"Region", "3"}}));
}

}  // namespace
