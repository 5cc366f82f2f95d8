// The course preview tool in a headless scene: the walk along the inner rail,
// its end, and a layout the catalogue lacks.
#include "race/zrTrackManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "tests/support/Harness.h"
#include "tools/content/ContentGen.h"

namespace {

// Holds the error lines logged while it is in scope. The sink captures `this`, so the object must
// not move, and the destructor hands the previous sink back before `errors` goes away.
struct Console {
    std::vector<std::string> errors;
    plat::LogSink old;
    Console() {
        old = plat::setLogSink([this](plat::LogLevel l, const std::string& s) {
            if (l == plat::LogLevel::Error) errors.push_back(s);
        });
    }
    ~Console() { plat::setLogSink(old); }
};

// A headless world whose catalogue holds one layout, map 7 way 7. The kind is registered and the
// table written before `Build` parses the node text, so any other pair of numbers is a lookup
// miss.
struct Scene {
    plat::test::Harness h;
    Scene() {
        zrTrackManager::Register_Kind();
        h.setFrameMicros(20000);  // one fixed step per frame
        zrcontent::Json rows = zrcontent::Json::array();
        rows.push_back({{"map_no", 7}, {"way_no", 7}, {"path_name", "Path1_5"}});
        zrcontent::Write(std::filesystem::path(h.engine().app().persistentDataPath) / "zrPathInfo.bytes",
                         zrcontent::Make_Table(rows));
    }
    // Null unless exactly two roots came out, hence the `ASSERT_TRUE` in the callers; the runner
    // is the second root, after the camera node.
    zrTrackManager* Build(const std::string& props) {
        auto roots = h.build("node Cam\ntrackManager Runner " + props + "\n");
        return roots.size() == 2 ? roots[1]->getComponent<zrTrackManager>() : nullptr;
    }
};

TEST(zrTrackManager, WalksTheInnerRailToTheEndAndStays) {
    Scene s;
    zrTrackManager* t = s.Build("MapNo=7 WayNo=7 Frame=2 Camera=Cam");
    ASSERT_TRUE(t);
    const zrMapSector& m = t->Get_MapSector();
    ASSERT_GT(m.Get_NumSector(), 100u);
    s.h.frame();  // Start; the first step runs from the next frame
    // `Frame=2` spends two steps on each sector, so these two frames end on the first corner.
    s.h.frame(2);
    const float* p0 = m.Get_Point(0);
    EXPECT_NEAR(t->Get_Position()[0], p0[2], 1e-3) << "two steps reach sector 0's front inner corner";
    EXPECT_NEAR(t->Get_Position()[1], p0[3], 1e-3);
    EXPECT_NEAR(t->Get_Yaw(), 90, 1e-3) << "along +x";
    plat::Node* runner = s.h.engine().find<plat::Node>("Runner");
    plat::Node* cam = s.h.engine().find<plat::Node>("Cam");
    EXPECT_NEAR(runner->position().x, p0[2], 1e-3);
    EXPECT_NEAR(cam->position().y, 5, 1e-4) << "the camera orbits 5 m above";
    EXPECT_NEAR(plat::Vec3::distance(cam->position(), runner->position() + plat::Vec3{0, 5, 0}), 10, 1e-3);

    // Two frames a sector covers the whole course; the two steps already taken are slack, so the
    // walk has ended by here.
    s.h.frame(int(m.Get_NumSector()) * 2);
    EXPECT_FALSE(t->Get_Moving());
    const float* last = m.Get_Point(m.Get_NumSector() - 1);
    const auto end = t->Get_Position();
    EXPECT_NEAR(end[0], last[2], 1e-3);
    EXPECT_NEAR(end[1], last[3], 1e-3);
    const plat::Vec3 at = runner->position();
    s.h.frame(50);
    // Compared exactly, with no tolerance, so even a tiny drift over the 50 idle frames fails.
    EXPECT_EQ(t->Get_Position(), end) << "stays at the end";
    EXPECT_EQ(runner->position(), at);
}

TEST(zrTrackManager, DragTurnsTheOrbit) {
    Scene s;
    zrTrackManager* t = s.Build("MapNo=7 WayNo=7");
    ASSERT_TRUE(t);
    plat::Input& in = s.h.engine().input();
    // The press gets a frame of its own, so the drag is measured from x = 100: 130 - 100 turns the
    // orbit by 30. Were the drag still live after the release, the move to 200 would add 70 more.
    in.injectPointerDown(100, 10);
    s.h.frame();
    in.injectPointerMove(130, 10);
    s.h.frame();
    EXPECT_EQ(t->Get_OrbitYaw(), 30);
    in.injectPointerUp(130, 10);
    s.h.frame();
    in.injectPointerMove(200, 10);
    s.h.frame();
    EXPECT_EQ(t->Get_OrbitYaw(), 30) << "no drag after the release";
}

TEST(zrTrackManager, LayoutMissingFromTheCatalogueLeavesOnlyTheErrorLine) {
    Scene s;
    Console console;
    zrTrackManager* t = s.Build("MapNo=3 WayNo=9");
    ASSERT_TRUE(t);
    s.h.frame(5);
    EXPECT_FALSE(t->Get_Moving());
    EXPECT_EQ(t->Get_MapSector().Get_NumSector(), 0u);
    // Five frames have run and the whole vector is compared, so an error repeated per frame would
    // fail as well.
    EXPECT_EQ(console.errors, std::vector<std::string>{"Get_PathInfo error MapNo=3 WayNo=9"});
    EXPECT_EQ(s.h.engine().find<plat::Node>("Runner")->position(), (plat::Vec3{0, 0, 0}));
}

TEST(zrTrackManager, FrameMustBePositive) {
    // Needs no scene: the property is set on a bare object, and the rejected 0 leaves the default
    // of 30 in place.
    zrTrackManager t;
    std::string error;
    EXPECT_FALSE(t.setProperty("Frame", "0", error));
    EXPECT_EQ(t.Frame, 30);
    EXPECT_TRUE(t.setProperty("Frame", "3", error));
    EXPECT_EQ(t.Frame, 3);
}

}  // namespace
