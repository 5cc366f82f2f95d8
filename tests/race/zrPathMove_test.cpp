// Bezier paths: the arc-length table, distance to path time and the walk of
// an object along a path built in a headless scene.
#include "race/zrPathMove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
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

struct Paths {
    plat::test::Harness h;
    Paths() { zrPathDefinition::Register_Kind(); }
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
    std::vector<std::string> errors;
    zrObjectManager::Tap.Line = [&](const char* type, const std::string& l) {
        if (std::string(type) == "ERROR") errors.push_back(l);
    };
    auto rail = [&](float z, int n, const std::string& name) {
        std::vector<Vec3> at;
        for (int k = 0; k < n; ++k) at.push_back({float(10 * k), 0, z});
        return s.Build(straight(at), name);
    };
    zsPathDefinition strip;
    strip.Steps = 4;
    strip.Path1 = rail(0, 10, "R1");
    strip.Path2 = rail(5, 11, "R2");
    EXPECT_TRUE(strip.Build_Sectors().empty());
    EXPECT_EQ(errors, std::vector<std::string>{"Count = 10, 11 error"});
    // Two curved segments of four samples: every sample but the first closes a sector.
    strip.Path1 = rail(0, 3, "C1");
    strip.Path2 = rail(5, 3, "C2");
    auto sectors = strip.Build_Sectors();
    ASSERT_EQ(sectors.size(), 7u);
    EXPECT_EQ(sectors[0].LB, (Vec3{0, 0, 0}));
    EXPECT_NEAR(sectors[0].RB.x, 2.5f, 1e-4);
    EXPECT_NEAR(sectors[0].LT.z, 5, 1e-4);
    // A straight mark on point 1: a closing sector, then one for the whole segment.
    s.h.build("node Line", strip.Path1->node()->child(1));
    sectors = strip.Build_Sectors();
    ASSERT_EQ(sectors.size(), 5u);
    EXPECT_NEAR(sectors[3].RB.x, 7.5f, 1e-4);  // from the last curved sample
    EXPECT_EQ(sectors[3].LB, (Vec3{10, 0, 0}));
    EXPECT_EQ(sectors[4].RB, (Vec3{20, 0, 0}));
    EXPECT_EQ(sectors[4].RT, (Vec3{20, 0, 5}));
    zrObjectManager::Tap = {};
}

}  // namespace
