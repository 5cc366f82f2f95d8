// The side strip of the race head-up displays: mark targets behind the leader
// and from the inner rail, the blend, and the distance marker and posts as the
// leader runs a 1,700 m race.
#include "race/zrRaceStrip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UiKinds.h"
#include "platform/ui/UiLabel.h"
#include "tests/support/Harness.h"

namespace {

TEST(RaceStrip, TargetsByDistanceBehindAndFromTheInnerRail) {
    struct Case {
        bool bEndLine, bLeader;
        float fLead, fDist, fRail;
        float x, y;
    };
    for (Case c : {
             Case{false, false, 510, 500, 2, 0, 18.4f},      // 10 m behind, 2 m from the rail
             Case{false, true, 500, 500, 10, -50, -12},      // the leader, 10 m out
             Case{false, false, 500, 480, 14, 50, -14.56f},  // 14 m out
             Case{false, false, 500, 500, 70, -50, -24},     // clamped low
             Case{false, false, 500, 500, -3, -50, 26},      // clamped high
             Case{true, true, 1700, 1690, 0, -100, 26},      // after the end line: by the distance left
         }) {
        SCOPED_TRACE(c.fRail);
        const plat::Vec3 t = zrRaceStrip::Target(c.bEndLine, c.bLeader, c.fLead, c.fDist, 1700, c.fRail);
        EXPECT_NEAR(t.x, c.x, 1e-4);
        EXPECT_NEAR(t.y, c.y, 1e-4);
    }
    EXPECT_FLOAT_EQ(zrRaceStrip::Blend(120, false, 0.02f), 0.01f);
    EXPECT_FLOAT_EQ(zrRaceStrip::Blend(121, false, 0.02f), 0.02f);
    EXPECT_FLOAT_EQ(zrRaceStrip::Blend(121, true, 0.02f), 0.4f);
    EXPECT_FLOAT_EQ(zrRaceStrip::Blend(200, false, 3), 1);
}

TEST(RaceStrip, MarkerCountsDownEvery200mAndPostsPassBy) {
    plat::uiRegisterKinds();
    plat::test::Harness h;
    auto nodes = h.build(
        "node Strip\n  label Marker text=\"\"\n  label P0 text=\"|\" pos=-150,0,0 active=false\n"
        "  label P1 text=\"|\" pos=-70,0,0 active=false\n");
    ASSERT_EQ(nodes.size(), 1u);
    plat::Node* strip = nodes[0];
    auto child = [&](const char* n) { return plat::Handle<plat::Node>(strip->findChild(n)); };
    zrRaceStrip s;
    s.Bind({}, child("Marker"), {child("P0"), child("P1")});
    s.Init(12, 1700, -1, {});
    EXPECT_EQ(s.Get_AllDist(), 1600);
    auto* marker = child("Marker")->getComponent<plat::UiLabel>();
    // The leader runs 2 m a step; each new marker value with where the leader placed it.
    std::vector<std::pair<int, std::string>> placed;
    int32_t dis = s.Get_DisDist();
    int posts = 0;
    for (int d = 2; d <= 1678; d += 2) {
        s.Set_CurDist(float(d));
        EXPECT_FALSE(s.Refresh_Line());
        if (s.Get_DisDist() != dis) {
            dis = s.Get_DisDist();
            placed.push_back({d, marker->getText()});
            EXPECT_FLOAT_EQ(child("Marker")->localPosition().x, zrRaceStrip::HIDE_X);
        }
        if (d == 22) posts = child("P0")->activeSelf() + child("P1")->activeSelf();
    }
    EXPECT_EQ(posts, 1) << "the first 20 m post shows";
    ASSERT_EQ(placed.size(), 8u);
    EXPECT_EQ(placed[0], (std::pair<int, std::string>{180, "1400m"}));
    EXPECT_EQ(placed[1], (std::pair<int, std::string>{380, "1200m"}));
    EXPECT_EQ(placed[6], (std::pair<int, std::string>{1380, "200m"}));
    EXPECT_EQ(placed[7], (std::pair<int, std::string>{1580, ""}));
    EXPECT_FALSE(s.Get_EndLine());
    s.Set_CurDist(1682);
    EXPECT_TRUE(s.Refresh_Line()) << "the line 20 m before the finish";
    EXPECT_TRUE(s.Get_EndLine());
    EXPECT_FALSE(s.Refresh_Line()) << "once";
}

}  // namespace
