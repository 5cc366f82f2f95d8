// Bezier paths: the arc-length table, distance to path time and the walk of
// an object along a path built in a headless scene; the authoring tools on
// them: the follow preview and the sector strip between two rails.
#include "race/zrPathMove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "race/zrFollowPath.h"
#include "race/zsPathDefinition.h"
#include "tests/support/Harness.h"

namespace {

using plat::Vec3;

struct Pt {
    Vec3 p, in, out;
    bool hasIn = true, active = true;
};

std::string v3(const Vec3& v) {
    std::ostringstream s;
    s << v.x << "," << v.y << "," << v.z;
    return s.str();
}

// The engine console's lines while it lives, errors marked "error: ".
struct Console {
    std::vector<std::string> lines;
    plat::LogSink old;
    Console() {
        old = plat::setLogSink([this](plat::LogLevel lv, const std::string& l) {
            lines.push_back((lv == plat::LogLevel::Error ? "error: " : "") + l);
        });
    }
    ~Console() { plat::setLogSink(old); }
};

struct Paths {
    plat::test::Harness h;
    Paths() {
        zrPathDefinition::Register_Kind();
        zrFollowPath::Register_Kind();
        h.setFrameMicros(20000);  // one fixed step a frame
    }
    // A path of points given in world coordinates; control points as children.
    zrPathDefinition* Build(const std::vector<Pt>& pts, const std::string& name = "View") {
        std::string text = "pathDefinition " + name + "\n";
        for (size_t k = 0; k < pts.size(); ++k) {
            const Pt& q = pts[k];
            text +=
                "  node P" + std::to_string(k) + " pos=" + v3(q.p) + (q.active ? "" : " active=false") + "\n";
            if (q.hasIn) text += "    node In pos=" + v3(q.in - q.p) + "\n";
            text += "    node Out pos=" + v3(q.out - q.p) + "\n";
        }
        auto roots = h.build(text);
        return roots.empty() ? nullptr : roots[0]->getComponent<zrPathDefinition>();
    }
};

// A straight segment from a to b with its control points at the thirds.
std::vector<Pt> straight(std::vector<Vec3> at) {
    std::vector<Pt> pts;
    for (size_t k = 0; k < at.size(); ++k) {
        Pt q{at[k], at[k], at[k]};
        if (k > 0) q.in = Vec3::lerp(at[k - 1], at[k], 2.0f / 3);
        if (k + 1 < at.size()) q.out = Vec3::lerp(at[k], at[k + 1], 1.0f / 3);
        pts.push_back(q);
    }
    return pts;
}

TEST(zrPathMove, TableLengthIsHorizontal) {
    const float k = 0.5523f * 10;  // a quarter circle of radius 10
    std::vector<Pt> arc = {{{0, 0, 0}, {}, {k, 0, 0}}, {{10, 0, 10}, {10, 0, 10 - k}, {}}};
    std::vector<Pt> hilly = straight({{0, 0, 0}, {30, 0, 40}});
    hilly[0].out.y = 100;
    hilly[1].p.y = 20;
    struct Case {
        const char* what;
        std::vector<Pt> pts;
        float length, tolerance;
    } cases[] = {
        {"chord", straight({{0, 0, 0}, {30, 0, 40}}), 50, 0.001f},
        {"heights ignored", hilly, 50, 0.001f},
        {"two segments", straight({{0, 0, 0}, {10, 0, 0}, {10, 0, 20}}), 30, 0.001f},
        {"arc", arc, 15.708f, 0.01f},
    };
    for (const Case& c : cases) {
        Paths s;
        zrPathMove m;
        ASSERT_TRUE(m.Create(0, s.Build(c.pts), s.h.engine().createNode("Dummy")));
        EXPECT_NEAR(m.Total(), c.length, c.tolerance) << c.what;
        ASSERT_EQ(m._List[0].Section.size(), 40u);
        EXPECT_EQ(m._List[0].Section.back().fTotal, m._List[0].fTotal) << c.what;
    }
}

TEST(zrPathMove, DistanceToTimeAndItsEnds) {
    Paths s;
    zrPathMove m;
    ASSERT_TRUE(
        m.Create(0, s.Build(straight({{0, 0, 0}, {10, 0, 0}, {30, 0, 0}})), s.h.engine().createNode("D")));
    const float total = m.Total();
    struct Case {
        float dist, T;
    } cases[] = {
        {0, 0},  // the very start
        {5, 0.5f},
        {10.5f, 1.025f},
        {20, 1.5f},
        {total, 0},                  // exactly the length: nothing found
        {total + 1, 3 - 1.000001f},  // past the end: the end of the last segment
    };
    for (const Case& c : cases) EXPECT_NEAR(m._Dist_ToTime(c.dist), c.T, 2e-4f) << "dist " << c.dist;
    EXPECT_EQ(m._Dist_ToTime(total + 1), 3 - 1.000001f);
}

TEST(zrPathMove, SetLocationPlacesAndTurnsOrLeavesTheObject) {
    Paths s;
    plat::Node* dummy = s.h.engine().createNode("Dummy");
    zrPathMove m;
    m._fAngle = 180;
    ASSERT_TRUE(m.Create(2, s.Build(straight({{0, 0, 0}, {10, 0, 0}, {10, 0, 20}})), dummy));
    m.Set_Location(3);  // start offset 2: 5 m along x
    EXPECT_NEAR(dummy->position().x, 5, 1e-3);
    EXPECT_NEAR(dummy->eulerAngles().y, 270, 1e-2);  // heading 90 plus the offset
    m.Set_Location(100);                             // past the end: the last point, heading along z
    EXPECT_NEAR(dummy->position().z, 20, 1e-3);
    EXPECT_NEAR(dummy->eulerAngles().y, 180, 1e-2);
    const Vec3 end = dummy->position();
    for (float d : {m.Total() - 2, -2.0f, -3.0f}) {  // exactly the length, distance 0, before the start
        m.Set_Location(d);
        EXPECT_EQ(dummy->position(), end) << d;
        EXPECT_EQ(m.Get_Position(d), Vec3{}) << d;
    }
    EXPECT_NEAR(m.Get_Position(13).z, 5, 1e-3);
}

TEST(zrPathMove, PointsAreActiveChildrenAndMissingControlsAreZero) {
    Paths s;
    std::vector<Pt> pts = straight({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    pts[0].hasIn = false;
    pts[0].in = {};
    pts[1].active = false;
    zrPathDefinition* path = s.Build(pts);
    auto list = path->Get_PointList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].In, Vec3{});
    EXPECT_EQ(list[1].Point, (Vec3{10, 0, 0}));
    // Points on top of each other: no division by a zero length, T stays finite.
    Paths same;
    zrPathMove m;
    ASSERT_TRUE(m.Create(0, same.Build({{{}, {}, {}}, {{}, {}, {}}}), same.h.engine().createNode("D")));
    EXPECT_EQ(m.Total(), 0);
    EXPECT_TRUE(std::isfinite(m._Dist_ToTime(-1)));
    // A missing path or object builds nothing.
    zrPathMove none;
    EXPECT_FALSE(none.Create(0, nullptr, same.h.engine().createNode("E")));
    EXPECT_FALSE(none.Create(0, path, nullptr));
    none.Set_Location(5);
    EXPECT_EQ(none.Get_Position(5), Vec3{});
}

TEST(zsPathDefinition, StripBetweenTwoRails) {
    Paths s;
    Console console;
    auto rail = [&](float z, int n, const std::string& name) {
        std::vector<Vec3> at;
        for (int k = 0; k < n; ++k) at.push_back({float(10 * k), 0, z});
        return s.Build(straight(at), name);
    };
    zsPathDefinition strip;
    strip.Steps = 4;
    strip.Path1 = "R1";
    EXPECT_TRUE(strip.Build_Sectors().empty());  // no rails
    rail(0, 10, "R1");
    rail(5, 11, "R2");
    strip.Path2 = "R2";
    EXPECT_TRUE(strip.Build_Sectors().empty());
    EXPECT_EQ(console.lines, std::vector<std::string>{"error: Count = 10, 11 error"});
    // Two curved segments of four samples: every sample but the first closes a sector.
    zrPathDefinition* c1 = rail(0, 3, "C1");
    rail(5, 3, "C2");
    strip.Path1 = "C1", strip.Path2 = "C2";
    auto sectors = strip.Build_Sectors();
    ASSERT_EQ(sectors.size(), 7u);
    EXPECT_EQ(sectors[0].LB, (Vec3{0, 0, 0}));
    EXPECT_NEAR(sectors[0].RB.x, 2.5f, 1e-4);
    EXPECT_NEAR(sectors[0].LT.z, 5, 1e-4);
    // A straight mark on point 1: a closing sector, then one for the whole segment.
    s.h.build("node Line", c1->node()->child(1));
    sectors = strip.Build_Sectors();
    ASSERT_EQ(sectors.size(), 5u);
    EXPECT_NEAR(sectors[3].RB.x, 7.5f, 1e-4);  // from the last curved sample
    EXPECT_EQ(sectors[3].LB, (Vec3{10, 0, 0}));
    EXPECT_EQ(sectors[4].RB, (Vec3{20, 0, 0}));
    EXPECT_EQ(sectors[4].RT, (Vec3{20, 0, 5}));
    // The overlay from sector 3 on, even red and odd yellow.
    strip.Start = 3;
    const std::string text = strip.Overlay();
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "sector 3 yellow LB=10,0,0 RB=7.500001,0,0 LT=10,0,5 RT=7.500001,0,5");
    EXPECT_EQ(text.substr(text.find('\n') + 1), "sector 4 red LB=10,0,0 RB=20,0,0 LT=10,0,5 RT=20,0,5\n");
}

// The preview walks its node one unit a fixed step from distance 1, turned by
// its angle, and stops at the end; without its path it says so and stays.
TEST(zrFollowPath, WalksOneUnitAStepAndStopsAtTheEnd) {
    Paths s;
    Console console;
    s.Build(straight({{0, 0, 0}, {10, 0, 0}, {10, 0, 20}}), "Walk");
    auto* none = s.h.build("node Lost pos=1,2,3\n  +followPath path=Nowhere")[0];
    plat::Node* n = s.h.build("node Walker\n  +followPath path=Walk angle=180")[0];
    auto* f = n->getComponent<zrFollowPath>();
    s.h.frame();  // starts: one line per segment
    ASSERT_EQ(console.lines.size(), 3u);
    EXPECT_EQ(console.lines[0], "Attach the object with the script PathDefinition");
    EXPECT_EQ(console.lines[1].rfind("1. length=", 0), 0u) << console.lines[1];
    EXPECT_EQ(console.lines[2].rfind("2. length=", 0), 0u) << console.lines[2];
    EXPECT_NE(console.lines[2].find(" Total=" + plat::prop::fromFloat(f->Get_PathMove().Total())),
              std::string::npos);
    struct Case {
        int steps;  // fixed steps walked in all
        Vec3 at;
        float yaw;
    } cases[] = {
        {1, {1, 0, 0}, 270},    // distance 1, heading along x plus 180
        {15, {10, 0, 5}, 180},  // into the second segment
        {29, {10, 0, 19}, 180},
    };
    int walked = 0;
    for (const Case& c : cases) {
        s.h.frame(c.steps - walked);
        walked = c.steps;
        EXPECT_EQ(f->Get_Dist(), float(c.steps));
        EXPECT_NEAR(n->position().x, c.at.x, 1e-3) << c.steps;
        EXPECT_NEAR(n->position().z, c.at.z, 1e-3) << c.steps;
        EXPECT_NEAR(n->eulerAngles().y, c.yaw, 1e-2) << c.steps;
    }
    const Vec3 last = n->position();
    s.h.frame(5);  // past the end: no time found, the node stays
    EXPECT_EQ(f->Get_Time(), 0);
    EXPECT_EQ(n->position(), last);
    EXPECT_EQ(none->position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(console.lines.size(), 3u);
}

TEST(zrFollowPath, TracesWhereTheWalkCrossesTheMarkedColumns) {
    struct Case {
        float x0;
        const char* mark;
    } cases[] = {
        {149.5f, "Path6B_1"},  // x 152.5 at distance 3
        {-50.5f, "Path6B_2"},  // x -47.5 at distance 3
        {0, nullptr},
    };
    for (const Case& c : cases) {
        Paths s;
        Console console;
        s.Build(straight({{c.x0, 0, 150}, {c.x0 + 10, 0, 150}}), "P");
        s.h.build("node Walker\n  +followPath path=P");
        s.h.frame(8);
        std::vector<std::string> marks;
        for (const auto& l : console.lines)
            if (l.rfind("Path6B", 0) == 0) marks.push_back(l);
        if (!c.mark) {
            EXPECT_TRUE(marks.empty()) << c.x0;
            continue;
        }
        ASSERT_EQ(marks.size(), 1u) << c.x0;
        EXPECT_EQ(marks[0].rfind(std::string(c.mark) + "  t=0.", 0), 0u) << marks[0];
        EXPECT_EQ(marks[0].substr(marks[0].size() - 8), "  dist=3") << marks[0];
    }
}

}  // namespace
