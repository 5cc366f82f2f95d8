// The sector strip: reading records, the lookups and their order, and the
// per-sector geometry (inside, rail ratio zones, rail attraction).
#include "race/zrMapSector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr float W = 10;  // track width
constexpr float L = 5;   // sector length

// A straight strip along +x: inner rail at y = 0, outer rail at y = W; sector i
// spans x from i * L to (i + 1) * L.
std::vector<uint8_t> Strip(int n, float angle = 0) {
    std::vector<uint8_t> out;
    auto put = [&out](float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        for (int b = 0; b < 4; ++b) out.push_back(uint8_t(u >> (8 * b)));
    };
    for (int i = 0; i < n; ++i) {
        const float x0 = float(i) * L, x1 = x0 + L;
        for (float f : {x1, W, x1, 0.0f, x0, W, x0, 0.0f, (x0 + x1) / 2, W / 2, x1, W / 2, 1.0f, 0.0f, x0,
                        angle, 0.0f, 0.0f, 2.5f})
            put(f);
    }
    return out;
}

TEST(zrMapSector, RecordsAndEmptyStrips) {
    zrMapSector m;
    std::vector<uint8_t> hundred = Strip(2);
    hundred.resize(100);
    m.Set_Data(&hundred);
    ASSERT_EQ(m.Get_NumSector(), 1u) << "a remainder of 24 bytes is ignored";
    const zrSector* s = m.Get_Sector(0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Get_Point()[0], L);
    EXPECT_EQ(s->Get_Point()[1], W);
    EXPECT_EQ(s->Get_SectorCenter()[1], W / 2);
    EXPECT_EQ(s->Get_SectorCenter2()[0], L);
    EXPECT_EQ(s->Get_Forward()[0], 1.0f);
    EXPECT_EQ(s->Get_Height(), 2.5f);
    m.Set_Data(nullptr);
    EXPECT_EQ(m.Get_NumSector(), 1u) << "null changes nothing";

    const std::vector<uint8_t> empty;
    m.Set_Data(&empty);
    EXPECT_EQ(m.Get_NumSector(), 0u);
    EXPECT_EQ(m.Get_SectorID(1, 1), -1);
    EXPECT_EQ(m.Get_SectorID(0, 1, 1), -1);
    EXPECT_EQ(m.Get_ForwardSectorID(0, 8, 1, 1), -1);
    EXPECT_EQ(m.Get_BackwardSectorID(0, 16, 1, 1), -1);
}

TEST(zrMapSector, IndicesOutsideTheStripAnswerNone) {
    zrMapSector m;
    const auto d = Strip(3);
    m.Set_Data(&d);
    for (int64_t i : {int64_t(-1), int64_t(3), int64_t(1) << 40}) {
        EXPECT_EQ(m.Get_Sector(i), nullptr) << i;
        EXPECT_EQ(m.Get_Point(i), nullptr);
        EXPECT_EQ(m.Get_Forward(i), nullptr);
        EXPECT_EQ(m.Get_SectorCenter2(i), nullptr);
        EXPECT_EQ(m.Get_Angle(i), 0.0f);
        EXPECT_FALSE(m.Get_InSector(i, 1, 1));
        EXPECT_FALSE(m.Get_IsInner(i, 1, 1.5f));
        EXPECT_FALSE(m.Get_IsOuter(i, 1, 9));
        EXPECT_EQ(m.Attract_ToEdgeForce(i, {1, 5}), (std::array<float, 2>{0, 0}));
        EXPECT_EQ(m.Cross_ProductSign(i, 0, 0, 0, 1, 2, 3), 0);
        EXPECT_EQ(m.Get_SectorID(i, 1, 1), -1);
    }
    EXPECT_EQ(m.Get_ForwardSectorID(-2, 3, 1, 1), 0) << "tries outside the strip are skipped";
}

TEST(zrMapSector, LookupsInTheirOrder) {
    zrMapSector m;
    const auto d = Strip(8);
    m.Set_Data(&d);
    const float edge = 2 * L;  // shared edge of sectors 1 and 2
    const struct {
        const char* what;
        int got;
        int expect;
    } cases[] = {
        {"full scan: first sector holding the edge", m.Get_SectorID(edge, 5), 1},
        {"full scan: outside", m.Get_SectorID(-1, 5), -1},
        {"full scan: on the outer rail", m.Get_SectorID(7, W), 1},
        {"local: the given index first", m.Get_SectorID(2, edge, 5), 2},
        {"local: then the next", m.Get_SectorID(0, edge, 5), 1},
        {"local: then the previous", m.Get_SectorID(3, edge, 5), 2},
        {"local: no further", m.Get_SectorID(4, edge, 5), -1},
        {"backward from 0 tests 0 and 1", m.Get_BackwardSectorID(0, 16, 7, 5), 1},
        {"backward from 0 sees no further", m.Get_BackwardSectorID(0, 16, 12, 5), -1},
        {"backward over steps", m.Get_BackwardSectorID(7, 3, 22, 5), 4},
        {"backward: steps run out", m.Get_BackwardSectorID(7, 2, 17, 5), -1},
        {"forward over steps", m.Get_ForwardSectorID(0, 3, 17, 5), 3},
        {"forward: steps run out", m.Get_ForwardSectorID(0, 3, 22, 5), -1},
        {"forward past the end", m.Get_ForwardSectorID(6, 8, 39, 5), 7},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.expect) << c.what;
}

TEST(zrSector, RailZonesAndAttraction) {
    zrMapSector m;
    const auto d = Strip(1, float(M_PI / 2));
    m.Set_Data(&d);
    // The centre is W / 2 from the inner rail: ratio = y / 5.
    const struct {
        float y;
        bool inner, outer;
    } zones[] = {
        {0, false, false},  // on the inner rail: ratio 0
        {0.5f, false, false}, {0.6f, true, false},
        {2.4f, true, false},  {2.5f, false, false},  // ratio 0.5 exactly
        {2.6f, false, true},  {10, false, true},
    };
    for (auto& z : zones) {
        EXPECT_EQ(m.Get_IsInner(0, 2, z.y), z.inner) << z.y;
        EXPECT_EQ(m.Get_IsOuter(0, 2, z.y), z.outer) << z.y;
    }
    EXPECT_EQ(m.Attract_ToEdgeForce(0, {2, 0.7f}), (std::array<float, 2>{0, 0})) << "ratio 0.14";
    const auto f = m.Attract_ToEdgeForce(0, {2, 0.8f});  // ratio 0.16: towards the inner rail
    EXPECT_NEAR(f[0], 0, 1e-6);
    EXPECT_NEAR(f[1], -1, 1e-6);
    zrMapSector straight;
    const auto s = Strip(1, 0);
    straight.Set_Data(&s);
    EXPECT_EQ(straight.Attract_ToEdgeForce(0, {2, 5}), (std::array<float, 2>{0, 0})) << "angle 0";
}

TEST(zrSector, InsideCrossSignAndLineDistance) {
    zrMapSector m;
    const auto d = Strip(1);
    m.Set_Data(&d);
    EXPECT_TRUE(m.Get_InSector(0, 0, 0)) << "a corner counts";
    EXPECT_TRUE(m.Get_InSector(0, 2.5f, 5));
    EXPECT_FALSE(m.Get_InSector(0, 2.5f, -0.01f));
    EXPECT_FALSE(m.Get_InSector(0, 5.01f, 5));
    EXPECT_EQ(zrSector::Cross_ProductSign(0.f, 0.f, 1.f, 0.f, 0.f, 1.f), 1);
    EXPECT_EQ(zrSector::Cross_ProductSign(0.f, 0.f, 0.f, 1.f, 1.f, 0.f), -1);
    EXPECT_EQ(zrSector::Cross_ProductSign(0.f, 0.f, 1.f, 1.f, 2.f, 2.f), 0);
    // Corners 3 (rear inner, 0,0) and 1 (front inner, 5,0) seen from (2, 3).
    EXPECT_EQ(m.Cross_ProductSign(0, 2, 3, 6, 7, 2, 3), 1);
    EXPECT_EQ(zrSector::Point_ToLineDistance(4, 9, 1, 0, 1, 5), 3.0f) << "vertical line";
    EXPECT_NEAR(zrSector::Point_ToLineDistance(0, 2, 0, 0, 2, 2), std::sqrt(2.0f), 1e-6);
    const auto lines = m.Get_Sector(0)->Draw_Line();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[4].bInner);
    EXPECT_EQ(lines[4].x1, 0);
    EXPECT_EQ(lines[4].x2, L);
    EXPECT_EQ(m.Draw_Line().size(), 5u);
}

// The rear and front tests alone decide as the whole inside test wherever the
// rails' signs are positive (the collision stage's shortcut), on a skewed sector.
TEST(zrSector, RearAndFrontTestsMatchTheInsideTest) {
    std::vector<uint8_t> d;
    auto put = [&d](float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        for (int b = 0; b < 4; ++b) d.push_back(uint8_t(u >> (8 * b)));
    };
    for (float f : {7.3f, 9.1f, 6.2f, -0.4f, 0.3f, 10.7f, 0.1f, 0.2f, 3.f, 5.f, 3.f, 5.f, 1.f, 0.f, 0.f, 0.f,
                    0.f, 0.f, 0.f})
        put(f);
    zrSector s;
    ASSERT_TRUE(s.Set_Data(d, 0));
    const auto& P = s.Get_Point();
    int rearOut = 0, frontOut = 0, in = 0;
    for (float x = -1.f; x <= 9.f; x += 0.125f)
        for (float z = -1.f; z <= 12.f; z += 0.125f) {
            const bool inner = zrSector::Cross_ProductSign(x, z, P[6], P[7], P[2], P[3]) > 0;
            const bool outer = zrSector::Cross_ProductSign(x, z, P[0], P[1], P[4], P[5]) > 0;
            if (!inner || !outer) continue;
            const bool rear = s.Get_InRear(x, z), front = s.Get_InFront(x, z);
            EXPECT_EQ(s.Get_InSector(x, z), rear && front) << x << ", " << z;
            rearOut += !rear, frontOut += !front, in += rear && front;
        }
    EXPECT_GT(rearOut, 0);
    EXPECT_GT(frontOut, 0);
    EXPECT_GT(in, 0);
}

// Within(p, q, w) is Distance(p, q) < w for every point, also where the
// quotient rounds up to w from a numerator below w * den and for values that
// are not numbers or infinite.
TEST(zrSector, WithinDecidesAsTheDividedDistance) {
    const float w = 0.7f;
    int roundsUp = 0, checked = 0;
    // 2.83220148 and 5.73660326: w * den rounded to float falls below the exact product while
    // the quotient of that numerator still rounds below w.
    const float slopes[] = {0.3f, -1.7f, 2.9f, 1e-3f, 41.f, 2.83220148f, 5.73660326f, -0.83f, 1.37f, -12.25f};
    for (float slope : slopes) {
        // Through the origin: at p = 0 the numerator is |q| itself, float by float.
        zrSector::Line_Terms t;
        t.Set(0, 0, 1, slope);
        for (float p : {0.f, 3.1f}) {
            // q where the numerator is w * den, then 40 floats either side of it.
            float q = t.m * p - w * t.den;
            for (int k = 0; k < 40; ++k) q = std::nextafter(q, -INFINITY);
            for (int k = 0; k < 80; ++k, q = std::nextafter(q, INFINITY)) {
                const float a = std::fabs(t.m * p - q + t.c);
                roundsUp += double(a) < double(w) * double(t.den) && !(a / t.den < w);
                EXPECT_EQ(t.Within(p, q, w), t.Distance(p, q) < w) << slope << " " << p << " " << q;
                ++checked;
            }
        }
        for (float v : {NAN, INFINITY, -INFINITY, 1e30f, -0.f}) {
            EXPECT_EQ(t.Within(v, 0, w), t.Distance(v, 0) < w);
            EXPECT_EQ(t.Within(0, v, w), t.Distance(0, v) < w);
            EXPECT_EQ(t.Within(0, 0, v), t.Distance(0, 0) < v);
        }
    }
    zrSector::Line_Terms steep;
    steep.Set(0, 0, 0, 1);
    EXPECT_TRUE(steep.Within(0.69f, 5, w)) << "vertical line";
    EXPECT_FALSE(steep.Within(-0.7f, 5, w));
    EXPECT_GT(roundsUp, 0) << "the scan reaches quotients that round up to w";
    EXPECT_EQ(checked, int(std::size(slopes)) * 2 * 80);
}
}  // namespace
