// Race cameras on the virtual clock in a small scene: the intro's last path
// and its slot shift, late joins and missing paths still reaching the finished
// handler, the chase camera's vectors, hold and stiffening, the spectator's
// goal and the dummy's catch-up.
#include "race/zrCameraManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
#include "race/zrAiBoid.h"
#include "race/zrAiFlock.h"
#include "race/zrPathList.h"
#include "tests/support/Harness.h"

namespace {

using plat::Vec3;

// Each path has a single point with its own x (1, 2, 4 and 5), so the x where MainCamera comes to
// rest tells which path ran last. Path1 names Path3 as its successor; the others name none, so the
// step to Path4 or Path5 has to come from the camera manager. Dummy starts inactive, which makes
// the handover to it visible.
const char* kIntro =
    "node MainCamera\n"
    "node Dummy active=false\n"
    "node \"Camera Path1\"\n"
    "  +cameraPath duration=0.1 next=\"Camera Path3\"\n"
    "  +pathAnimator target=MainCamera\n"
    "  node p0 pos=1,0,0\n"
    "node \"Camera Path3\"\n"
    "  +cameraPath duration=0.1\n"
    "  +pathAnimator target=MainCamera\n"
    "  node p0 pos=2,0,0\n"
    "node \"Camera Path4\"\n"
    "  +cameraPath duration=0.1\n"
    "  +pathAnimator target=MainCamera\n"
    "  node p0 pos=4,0,0\n"
    "node \"Camera Path5\"\n"
    "  +cameraPath duration=0.1\n"
    "  +pathAnimator target=MainCamera\n"
    "  node p0 pos=5,0,0\n";

std::shared_ptr<zrPathInfo> Layout(float fGateRotation, int32_t iTotal = 1000) {
    auto p = std::make_shared<zrPathInfo>();
    p->fGateRotation = fGateRotation;
    p->iTotalDistance = iTotal;
    return p;
}

// Collects log lines through the global tap, whose callback holds this object's address. The
// destructor therefore clears the tap, and two of these must not overlap: the second would take
// over the first one's lines, and the first to go would silence both.
struct Errors {
    std::vector<std::string> lines;
    Errors() {
        zrObjectManager::Tap.Line = [this](const char*, const std::string& l) { lines.push_back(l); };
    }
    ~Errors() { zrObjectManager::Tap = {}; }
    // Matches a whole line, not a part of it.
    bool Has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
};

TEST(zrCameraManager, RiderIntroEndsOnThePathOfTheGateShiftedByTheSlot) {
    // Rotation 90 ends on Path5 (x 5), while 89.9 already ends on Path4 (x 4), so the limit lies
    // at 90 itself. The slot shift shows in z: -11 for zero and positive rotations, 0 for the
    // negative one. Skipping the intro has to leave the camera at the same point.
    struct Case {
        float rotation;
        bool skip;
        float x, z;  // where the intro leaves MainCamera: the last path's point
    } cases[] = {
        {90, false, 5, -11}, {89.9f, false, 4, -11}, {-90, false, 4, 0},
        {0, false, 4, -11},  {90, true, 5, -11},
    };
    for (const Case& c : cases) {
        plat::test::Harness h;
        h.build(kIntro);
        zrCameraManager cm;
        cm.Set_Layout(Layout(c.rotation));
        cm.Create();
        cm.Start_Race(c.skip);
        plat::Node* cam = zrObjectManager::Find<plat::Node>("MainCamera").get();
        // _Camera turns true in the finished handler, so it marks the end of the intro; the limit
        // keeps a handler that never fires from hanging the test.
        h.runUntil([&] { return bool(cm.Get_Camera()->_Camera); }, 30);
        ASSERT_TRUE(cm.Get_Camera()->_Camera) << "finished handler, rotation " << c.rotation;
        EXPECT_NEAR(cam->position().x, c.x, 1e-4) << c.rotation;
        EXPECT_NEAR(cam->position().z, c.z, 1e-4) << c.rotation;
        // Negative rotation: the chase starts turned by -90 from the camera.
        EXPECT_NEAR(cm.Get_Camera()->_fy, c.rotation < 0 ? -90 : 90, 1e-3);
    }
}

TEST(zrCameraManager, MissingIntroPathsStillReachTheFinishedHandlers) {
    for (const char* drop : {"\"Camera Path1\"", "\"Camera Path3\""}) {
        plat::test::Harness h;
        h.build(kIntro);
        // The names carry their quotes for the trace output. Dropping the first character and
        // keeping twelve turns "Camera Path1" in quotes into the bare node name.
        h.engine().destroyImmediate(zrObjectManager::Find<plat::Node>(std::string(drop).substr(1, 12)).get());
        Errors err;
        zrCameraManager cm;
        cm.Set_Layout(Layout(0));
        cm.Create();
        cm.Start_Race(false);
        // The clock has not been advanced since Start_Race, so a missing path must lead to the
        // finished handler within the call itself.
        EXPECT_TRUE(cm.Get_Camera()->_Camera) << drop;
        EXPECT_TRUE(err.Has(std::string(drop) == "\"Camera Path1\"" ? "Find Camera Path1 error"
                                                                    : "Find Camera Path error"));
    }
}

TEST(zrCameraManager, SpectatorIntroHandsOverToTheDummy) {
    for (bool skip : {false, true}) {
        plat::test::Harness h;
        h.build(kIntro);
        zrCameraManager cm;
        // No layout is set here: the spectator's intro has to work without one.
        cm.Create();
        plat::Node* cam = zrObjectManager::Find<plat::Node>("MainCamera").get();
        plat::Node* dummy = zrObjectManager::Find<plat::Node>("Dummy").get();
        EXPECT_TRUE(cam->activeSelf());
        cm.Start_Viewer(skip);
        EXPECT_TRUE(h.runUntil([&] { return dummy->activeSelf(); }, 30)) << skip;
        EXPECT_FALSE(cam->activeSelf());
    }
}

TEST(zrFollowCamera, PositionsAtTheThreeDistances) {
    plat::test::Harness h;
    auto nodes = h.build("node MainCamera\nnode Runner pos=10,0,20\n");
    zrFollowCamera c;
    c.Set_Target(nodes[1]);
    c.Set_Camera(false);
    // 0.0174533 turns degrees into radians, for a camera pitched by 10 degrees. The arm is a fifth
    // of the set distance: 30 gives 6 units, so at yaw 0 the camera sits at y 2.8 + 1.04 and z 20
    // - 5.91.
    const float s = std::sin(10 * 0.0174533f), co = std::cos(10 * 0.0174533f);
    // The runner stands at (10, 0, 20). The look-at point is 2.8 above and 2.3 ahead of it, ahead
    // being +z at yaw 0 and +x at yaw 90. At distance 0 the camera moves in front of the runner,
    // 1.3 ahead, instead of behind.
    struct Case {
        float dist, yaw;
        Vec3 cam, tar;
    } cases[] = {
        {0, 0, {10, 2.8f, 21.3f}, {10, 2.8f, 22.3f}},
        {30, 0, {10, 2.8f + 6 * s, 20 - 6 * co}, {10, 2.8f, 22.3f}},
        {80, 0, {10, 2.8f + 16 * s, 20 - 16 * co}, {10, 2.8f, 22.3f}},
        {30, 90, {10 - 6 * co, 2.8f + 6 * s, 20}, {12.3f, 2.8f, 20}},
    };
    for (const Case& k : cases) {
        c.Set_CamDist(k.dist);
        c._fy = k.yaw;
        c.Cal_Position();
        for (auto [got, want] : {std::pair{c._NewCamPos, k.cam}, std::pair{c._NewTarPos, k.tar}}) {
            EXPECT_NEAR(got.x, want.x, 1e-3) << k.dist << " / " << k.yaw;
            EXPECT_NEAR(got.y, want.y, 1e-3) << k.dist << " / " << k.yaw;
            EXPECT_NEAR(got.z, want.z, 1e-3) << k.dist << " / " << k.yaw;
        }
    }
}

TEST(zrFollowCamera, HoldsOneStepAndStiffensUpToItsCap) {
    plat::test::Harness h;
    auto nodes = h.build("node MainCamera pos=0,5,-20\nnode Runner pos=0,0,0\n");
    zrFollowCamera c;
    c.Set_Target(nodes[1]);
    c.Set_Camera(false);
    const Vec3 start = c._OldCamPos;
    c.Fixed_Update();
    EXPECT_EQ(c._OldCamPos, start) << "nothing before the race starts";
    c.Set_Started(true);
    c.Set_Froce(true);
    c.Fixed_Update();
    EXPECT_EQ(c._OldCamPos, start) << "held one step";
    c.Fixed_Update();
    EXPECT_NE(c._OldCamPos, start) << "then eases on";
    // The runner stands still, so the wanted position is fixed and the easing can converge; 300
    // steps are enough for the smoothing to reach its cap too.
    for (int k = 0; k < 300; ++k) c.Fixed_Update();
    EXPECT_FLOAT_EQ(c._fSmooth, zrFollowCamera::SMOOTH_MAX);
    // With the cap reached the camera has settled on the wanted position.
    EXPECT_NEAR(Vec3::distance(c._OldCamPos, c._NewCamPos), 0, 1e-3);
    EXPECT_NEAR(Vec3::distance(nodes[0]->position(), c._OldCamPos), 0, 1e-4);
}

// Members are built in the order they are declared, so flock has to come before leader, which is
// constructed from it.
struct Field {
    zrAiFlock flock{nullptr, nullptr};
    zrAiBoid leader{0, flock};
};

TEST(zrViewerCamera, FinishViewUnder170MetresAndJumpsPast200Degrees) {
    plat::test::Harness h;
    h.build(
        "node Camera_Finish pos=100,0,0\nnode Camera_Viewer\nnode Camera_Viewer1 pos=0,0,10\n"
        "node Camera_Viewer2 pos=0,0,20\nnode Camera_Viewer3\nnode Camera_Viewer4 rot=0,250,0\n");
    Field f;
    zrViewerCamera v;
    v.Init(1000);
    plat::Node* cam = v._Viewer.get();
    ASSERT_TRUE(cam);
    f.leader.Set_Distance(830);  // 170 m left: the viewpoint (index 1)
    v.Fixed_Update(&f.leader);
    // The camera starts at the origin and covers 13 percent of the way to Camera_Viewer2 at z 20
    // in one step, which gives 2.6. Index 1 thus means Camera_Viewer2.
    EXPECT_NEAR(cam->position().z, 20 * 0.13f, 1e-4);
    f.leader.Set_Distance(831);  // 169 m left: the finish view
    const Vec3 before = cam->position();
    v.Fixed_Update(&f.leader);
    // The finish view eases more slowly, by 6 percent of the remaining x per step. The starting
    // point is read just before the step because the earlier one has already moved the camera.
    EXPECT_NEAR(cam->position().x, before.x + (100 - before.x) * 0.06f, 1e-3);
    v.Set_Index(3);  // yaw 250 from 0: a jump
    // Puts 900 m back between leader and finish; otherwise the finish view would win over the
    // chosen index.
    f.leader.Set_Distance(100);
    v.Fixed_Update(&f.leader);
    EXPECT_NEAR(cam->eulerAngles().y, 250, 1e-2);
    // Exact equality is the point: a turn of more than 200 degrees places the camera on the
    // viewpoint at once, where easing would leave it on the way.
    EXPECT_EQ(cam->position(), v._Viewer4->position());
    v.Fixed_Update(nullptr);  // no leader: nothing
    // A leader a position packet threw far past any int: the finish view (from
    // yaw 250 to 0, a jump).
    f.leader.Set_Distance(3e38f);
    v.Fixed_Update(&f.leader);
    EXPECT_EQ(cam->position(), v._Finish->position());
}

TEST(zrViewerCamera, MissingCamerasAreLoggedInOrder) {
    plat::test::Harness h;
    h.build("node Camera_Finish\nnode Camera_Viewer\nnode Camera_Viewer1\n");
    Errors err;
    zrViewerCamera v;
    // Camera_Viewer2, 3 and 4 are all absent, yet one line is expected: the search reports the
    // first missing camera and no later one. The lookup happens in the constructor, so the error
    // collector has to exist before it.
    EXPECT_EQ(err.lines, std::vector<std::string>{"Find Camera_Viewer2 == null"});
}

TEST(zrRaceDummy, CatchesUpOrFallsBackForAtMostTenSteps) {
    // Has to come before the build, as the scene text uses the pathDefinition kind.
    zrPathDefinition::Register_Kind();
    plat::test::Harness h;
    h.build(
        "node Dummy\n"
        "pathDefinition ViewA\n"
        "  node P0 pos=0,0,0\n"
        "    node Out pos=100,0,0\n"
        "  node P1 pos=300,0,0\n"
        "    node In pos=-100,0,0\n");
    auto info = Layout(0, 1000);
    info->stViewName = "ViewA";
    Field f;
    zrRaceDummy d(0, 0, info);
    ASSERT_TRUE(d.Get_Object());
    // The flock's step (0.3, 0.4) has length 0.5. Far behind, the dummy covers 0.5 * 1.03 = 0.515
    // and the catch-up count is set to ten, of which this step uses one, leaving 9.
    struct Case {
        float leaderX;
        float factor;  // of the flock's step
        int count;     // catch-up steps left
    } cases[] = {
        {50, 1.03f, 9},  // far behind the leader: catch up
        {1, 1.0f, 0},    // within 2 units: the flock's pace
    };
    for (const Case& c : cases) {
        // The dummy is shared by the cases. Without this reset the 9 steps left over from the
        // first case would still speed up the second.
        d._iCount = 0;
        d._fDist = 0;
        d.Get_Object()->setLocalPosition({0, 0, 0});
        f.leader.Set_Position(c.leaderX, 0, false);
        d.Flock(&f.leader, 0.3f, 0.4f);
        EXPECT_NEAR(d._fDist, 0.5f * c.factor, 1e-5) << c.leaderX;
        EXPECT_EQ(d._iCount, c.count) << c.leaderX;
    }
    // Ahead of the leader: falls back while far and for ten steps once it came
    // within sqrt(12), then keeps the pace.
    d._iCount = 0;
    d._fDist = 100;
    f.leader.Set_Position(0, 0, false);
    int slowed = 0;
    for (int k = 0; k < 15; ++k) {
        // Step 0 is 50 units ahead and starts the count of ten. From step 1 on the dummy is 3
        // ahead, inside sqrt(12) (9 < 12), so the count runs out: steps 0 to 9 are slowed to 0.49
        // and the last five move by 0.5.
        d.Get_Object()->setLocalPosition({k == 0 ? 50.0f : 3.0f, 0, 0});
        const float before = d._fDist;
        d.Flock(&f.leader, 0.3f, 0.4f);
        const float step = d._fDist - before;
        if (std::abs(step - 0.5f * 0.98f) < 1e-4f) ++slowed;
    }
    EXPECT_EQ(slowed, 10);
    // Too close to the finish: the pace times 1.01.
    f.leader.Set_Distance(900);
    const float before = d._fDist;
    d.Flock(&f.leader, 0.3f, 0.4f);
    EXPECT_NEAR(d._fDist - before, 0.5f * 1.01f, 1e-4);
    d.Reset_Position(&f.leader);
    // Reset_Position takes over the leader's distance exactly, dropping whatever the dummy had
    // built up itself.
    EXPECT_EQ(d._fDist, 900);
    // A leader thrown far past any int counts as close to the finish too.
    f.leader.Set_Distance(3e38f);
    // The dummy's own distance is set far from the finish, so the factor 1.01 can come from the
    // leader's distance alone.
    d._fDist = 100;
    d.Flock(&f.leader, 0.3f, 0.4f);
    EXPECT_NEAR(d._fDist - 100, 0.5f * 1.01f, 1e-4);
}

}  // namespace
