// Camera paths on the virtual clock: the run, the next path and the finished event.
#include "platform/engine/CameraPath.h"

#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "tests/support/Harness.h"

using namespace plat;
using plat::test::Harness;

namespace {

// Camera Path3 has uneven segments of 4 and 6 units, so equal speed over 1 s gives x = 5 at half
// time, where equal time per segment would give 4. Camera Path5 begins where it ends and covers 20
// units in 2 s, so both run at 10 units/s.
const char* kScene =
    "node MainCamera\n"
    "node \"Camera Path3\"\n"
    "  +cameraPath duration=1\n"
    "  +pathAnimator target=MainCamera\n"
    "  node p0 pos=0,0,0\n"
    "  node p1 pos=4,0,0\n"
    "  node p2 pos=10,0,0\n"
    "node \"Camera Path5\"\n"
    "  +cameraPath duration=2\n"
    "  +pathAnimator target=MainCamera\n"
    "  node p0 pos=10,0,0\n"
    "  node p1 pos=10,0,20\n";

// The listeners capture this, so a Rig has to stay where it was built. The lookups can leave null
// pointers, which the tests assert before use.
struct Rig {
    Harness h;
    Node* cam = nullptr;
    CameraPathAnimator *a3 = nullptr, *a5 = nullptr;
    int fired3 = 0, fired5 = 0;
    Rig() {
        h.setFrameMicros(100000);
        h.build(kScene);
        Engine& e = h.engine();
        cam = e.find<Node>("MainCamera");
        a3 = CameraPathAnimator::find(e, "Camera Path3");
        a5 = CameraPathAnimator::find(e, "Camera Path5");
        if (a3) a3->addFinishedListener([this] { ++fired3; });
        if (a5) a5->addFinishedListener([this] { ++fired5; });
    }
};

TEST(CameraPath, RunsAtEqualSpeedAndFinishesOnce) {
    Rig r;
    ASSERT_TRUE(r.cam && r.a3 && r.a5);
    r.h.frame();
    r.a3->play();
    // play() puts the camera on the first point at once, without waiting for a frame.
    EXPECT_EQ(r.cam->position(), (Vec3{0, 0, 0}));
    r.h.frame(5);  // half of 1 s
    EXPECT_NEAR(r.cam->position().x, 5.0f, 1e-4);
    r.h.frame(5);
    EXPECT_NEAR(r.cam->position().x, 10.0f, 1e-4);
    EXPECT_EQ(r.fired3, 1);
    EXPECT_FALSE(r.a3->isPlaying());
    r.h.frame(5);
    EXPECT_EQ(r.fired3, 1) << "nothing more after the end";
    r.a3->play();  // again from the start
    EXPECT_NEAR(r.cam->position().x, 0.0f, 1e-4);
    r.h.frame(10);
    EXPECT_EQ(r.fired3, 2);
}

TEST(CameraPath, NextPathTakesTheRunOnAndOnlyTheLastFires) {
    Rig r;
    ASSERT_TRUE(r.cam && r.a3 && r.a5);
    Engine& e = r.h.engine();
    CameraPath* p3 = CameraPath::find(e, "Camera Path3");
    CameraPath* p5 = CameraPath::find(e, "Camera Path5");
    ASSERT_TRUE(p3 && p5);
    p3->setNextPath(p5);
    r.h.frame();
    r.a3->play();
    r.h.frame(10);
    EXPECT_TRUE(r.a5->isPlaying()) << "the next path's animator took over";
    EXPECT_FALSE(r.a3->isPlaying());
    // The first 10 frames used up Camera Path3's 1 s, so these belong to the second path: z = 20 *
    // 1/2 = 10, while x stays at 10.
    r.h.frame(10);  // 1 s of the 2 s path
    EXPECT_NEAR(r.cam->position().x, 10.0f, 1e-4);
    EXPECT_NEAR(r.cam->position().z, 10.0f, 1e-4);
    EXPECT_EQ(r.fired3 + r.fired5, 0);
    r.h.frame(10);
    EXPECT_EQ(r.fired5, 1);
    EXPECT_EQ(r.fired3, 0);
    EXPECT_NEAR(r.cam->position().z, 20.0f, 1e-4);
    r.h.frame(30);
    EXPECT_EQ(r.fired5, 1);
}

// With duration 0 and itself as the next path, each handover is due immediately, so following the
// chain without a limit would never return. What is expected is one finished event and the camera
// on the path's single point.
TEST(CameraPath, ChainThatLoopsOnItselfDoesNotHang) {
    Harness h;
    h.build("node C\nnode Loop\n  +cameraPath duration=0\n  +pathAnimator target=C\n  node p pos=1,0,0\n");
    CameraPath* p = CameraPath::find(h.engine(), "Loop");
    CameraPathAnimator* a = CameraPathAnimator::find(h.engine(), "Loop");
    ASSERT_TRUE(p && a);
    p->setNextPath(p);
    int fired = 0;
    a->addFinishedListener([&] { ++fired; });
    a->play();
    h.frame(2);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(h.engine().find<Node>("C")->position(), (Vec3{1, 0, 0}));
}

}  // namespace
