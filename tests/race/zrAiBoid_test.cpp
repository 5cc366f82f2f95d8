// Boids of a flock on a straight test strip: placement in the gate, the
// ability setters and running-style set-up, the player's inputs, and the
// speed and energy model of one step (AI and player).
#include "race/zrAiBoid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "core/CommonMessages.h"
#include "core/zrHorseData.h"
#include "core/zrObjectManager.h"
#include "core/zrSetting.h"
#include "race/zrAiFlock.h"
#include "race/zrMapSector.h"
#include "race/zrPathList.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/Harness.h"

namespace {

constexpr float W = 10;  // track width; inner rail at y = 0, outer at y = W
constexpr float SL = 5;  // sector length

// A straight strip along +x; sector i spans x from i * SL to (i + 1) * SL.
std::vector<uint8_t> Strip(int n) {
    // Writes 19 floats, or 76 bytes, for each sector. The 20 sectors used by Race are 1520 bytes
    // and cover x from 0 to 100.
    std::vector<uint8_t> out;
    auto put = [&out](float f) {
        uint32_t u;
        // Copies the bit pattern of the float and sends it out lowest byte first, so the bytes are
        // the same whatever the byte order of the host.
        std::memcpy(&u, &f, 4);
        for (int b = 0; b < 4; ++b) out.push_back(uint8_t(u >> (8 * b)));
    };
    for (int i = 0; i < n; ++i) {
        const float x0 = float(i) * SL, x1 = x0 + SL;
        // The four corners come first, the front edge before the back one and the outer rail
        // before the inner, then two points on the centre line. Sector 0 begins 5, 10, 5, 0, 0,
        // 10, 0, 0, 2.5, 5, 5, 5. The order is a fixed layout, so values can't be swapped or left
        // out.
        for (float f : {x1, W, x1, 0.0f, x0, W, x0, 0.0f, (x0 + x1) / 2, W / 2, x1, W / 2, 1.0f, 0.0f, x0,
                        0.0f, 0.0f, 0.0f, 0.0f})
            put(f);
    }
    return out;
}

// Boids draw random values when they are created and when their style is set; a fixed seed makes
// those draws repeat.
plat::test::Harness::Options Seeded(uint32_t seed) {
    plat::test::Harness::Options o;
    o.randomSeed = seed;
    return o;
}

// A race of n runners and length L whose gate starts at (sx, sy), slots 1 apart
// toward the outer rail.
class Race {
public:
    // Builds the flock without the race scene. Set_Data is given the address of the byte vector,
    // so it has to be filled first and must stay in place for the life of the object.
    Race(int32_t L, uint32_t n = 1, float sx = 2, float sy = 3) : bytes(Strip(20)) {
        strip.Set_Data(&bytes);
        auto p = std::make_shared<zrPathInfo>();
        p->iTotalDistance = L;
        p->StartPos = {sx, sy, 0};
        // The step from one slot to the next is (0, 1): with the default start, boid 0 stands at
        // (2, 3), boid 1 at (2, 4) and boid 2 at (2, 5).
        p->fStartNextX = 0;
        p->fStartNextY = 1;
        p->fStartBoidDir = 0;
        info = p;
        flock = std::make_unique<zrAiFlock>(info, &strip, &setting);
        flock->Create_Boid(n);
    }
    // Get_Boid returns null for an index out of range and this dereferences it unchecked, so i
    // must be below the n given to the constructor.
    zrAiBoid& B(int i = 0) { return *flock->Get_Boid(i); }
    zrAiBoidData& D(int i = 0) { return B(i).Get_BoidData(); }
    // One steered step with no steering.
    void Step(int i = 0) { B(i).Change_Velocity({0, 0}); }

    // The flock is given pointers to setting and strip and is declared last, so it is destroyed
    // before them. Tests change setting after construction and the boids use the new values.
    zrSetting setting;
    std::vector<uint8_t> bytes;
    zrMapSector strip;
    std::shared_ptr<const zrPathInfo> info;
    std::unique_ptr<zrAiFlock> flock;
};

// Angle from the +x axis in radians, positive toward the outer rail. Get_Dir has a different zero,
// so the two can't be compared.
float Heading(const zrAiBoid::Vec2& v) {
    return std::atan2(v[1], v[0]);
}

class AiBoid : public ::testing::Test {
protected:
    // The harness is set up before a test body creates its first boid, so that the random draws
    // already come from the seeded engine.
    plat::test::Harness h{Seeded(7)};
    zr::test::ErrorLines errors;
};

TEST_F(AiBoid, PlacedInTheGateFromTheLayout) {
    Race r(1600, 3, 2, 3);
    ASSERT_EQ(r.flock->Get_NumBoid(), 3u);
    for (int k = 0; k < 3; ++k) {
        zrAiBoid& b = r.B(k);
        EXPECT_EQ(b.Get_Index(), uint32_t(k));
        EXPECT_EQ(b.Get_PosX(), 2.0f);
        EXPECT_EQ(b.Get_PosY(), 3.0f + float(k));
        EXPECT_EQ(b.Get_NextPosition(), b.Get_Position());
        EXPECT_EQ(b.Get_AddX(), 0.0f) << "the gate position is its own target";
        // The energy at the start is 0.8 per metre of the race: 1600 m give 1280, and the 2400 m
        // race further down gives 1920.
        EXPECT_EQ(r.D(k).Get_MaxEnergy(), 1280.0f);
        EXPECT_EQ(r.D(k).Get_CurEnergy(), 1280.0f);
        EXPECT_FLOAT_EQ(b.Get_SectionLength(), 1600.0f / 12);
        EXPECT_EQ(b.Get_SID(), 0u);
        EXPECT_EQ(b.Get_StartSID(), 0u);
        EXPECT_EQ(b.Get_Velocity(), (zrAiBoid::Vec2{1, 0}));
        EXPECT_GE(b.Get_VRand(), 0);
        EXPECT_LT(b.Get_VRand(), 100);
        EXPECT_GE(b.Get_NumHitFreq(), 26);
        EXPECT_LE(b.Get_NumHitFreq(), 35);
    }
    // One past the end and a negative index both give null; the first is also checked for its log
    // line.
    EXPECT_EQ(r.flock->Get_Boid(3), nullptr);
    EXPECT_EQ(r.flock->Get_Boid(-1), nullptr);
    EXPECT_TRUE(errors.has("Get_Boid error index = 3"));

    // A start further along the strip: every boid measures from boid 0's sector.
    Race s(1600, 2, 12, 3);
    // x = 12 lies in sector 2, which spans 10 to 15. Boid 1 takes the same start sector, so that
    // distances in the flock have one origin.
    EXPECT_EQ(s.B(0).Get_SID(), 2u);
    EXPECT_EQ(s.B(1).Get_StartSID(), 2u);
}

TEST_F(AiBoid, EngineDrawsRepeatWithTheSeed) {
    auto draws = [](uint32_t seed) {
        // Each call builds its own harness, so the draws begin afresh from the seed and don't
        // depend on what an earlier call has used up.
        plat::test::Harness e{Seeded(seed)};
        Race r(1600, 4);
        std::vector<float> out;
        for (int k = 0; k < 4; ++k) {
            // Setting the style draws the spurt jitter, so the order of the calls is part of the
            // sequence. Moving this out of the loop would change the values that a seed gives.
            r.B(k).Set_RunType(uint32_t(k));
            out.insert(out.end(),
                       {float(r.B(k).Get_VRand()), float(r.B(k).Get_NumHitFreq()), r.B(k).Get_SpurtDist()});
        }
        return out;
    };
    EXPECT_EQ(draws(3), draws(3));
    EXPECT_NE(draws(3), draws(4));
}

TEST_F(AiBoid, AbilitySetters) {
    Race r(1200);
    zrAiBoidData& d = r.D();
    struct Case {
        // Power is held between 0.2 and 1, and the speed gain per step is 0.00135 + 0.0015 *
        // power: 0.00165 at 0.2, 0.0021 at 0.5 and 0.00285 at 1.
        float power, storedPower, inc;
    } powers[] = {{0.1f, 0.2f, 0.00165f}, {2, 1, 0.00285f}, {0.5f, 0.5f, 0.0021f}};
    for (auto c : powers) {
        EXPECT_TRUE(r.B().Set_Power(c.power));
        EXPECT_FLOAT_EQ(d.Get_Power(), c.storedPower) << c.power;
        EXPECT_FLOAT_EQ(d.fIncSpeed, c.inc) << c.power;
    }
    // Temper is held between 0.5 and 1, a higher floor than that of power.
    for (auto [in, out] : {std::pair{0.3f, 0.5f}, {1.2f, 1.0f}, {0.8f, 0.8f}}) {
        EXPECT_TRUE(r.B().Set_Temper(in));
        EXPECT_FLOAT_EQ(d.Get_Temper(), out) << in;
    }
    // Not-finite abilities are refused and change nothing.
    for (float bad : {NAN, INFINITY}) {
        EXPECT_FALSE(r.B().Set_Power(bad));
        EXPECT_FALSE(r.B().Set_Temper(bad));
        EXPECT_FALSE(r.B().Set_MaxEnergy(bad));
        EXPECT_FALSE(d.Set_MaxSpeed(bad));
        EXPECT_FALSE(r.B().Add_CurSpeed(bad));
    }
    // The values are those of the last accepted calls, 0.5 for power and 0.8 for temper, which
    // shows that the refused ones left no trace.
    EXPECT_FLOAT_EQ(d.Get_Power(), 0.5f);
    EXPECT_FLOAT_EQ(d.Get_Temper(), 0.8f);
    EXPECT_FLOAT_EQ(d.Get_Brave(), 1.2f);

    // The start bonus never passes the base maximum; a negative one is logged and applied.
    d.Set_CurSpeed(0.4f);
    d.Set_MaxSpeed(0.7f);
    // 0.4 + 0.5 would be 0.9, so the speed stops at the maximum of 0.7, and that is not logged.
    r.B().Add_CurSpeed(0.5f);
    EXPECT_EQ(d.Get_CurSpeed(), 0.7f);
    EXPECT_FALSE(errors.has("Add_CurSpeed"));
    r.B().Add_CurSpeed(-0.1f);
    EXPECT_FLOAT_EQ(d.Get_CurSpeed(), 0.6f);
    EXPECT_TRUE(errors.has("Add_CurSpeed error -0.1"));

    // Falling back from 100 to 41 is a loss of 59 and passes in silence; from 100 to 39 it is 61
    // and is logged. The logged distance is stored all the same, so the log line doesn't mean the
    // value was refused.
    r.B().Set_Distance(100);
    r.B().Set_Distance(41);
    EXPECT_FALSE(errors.has("Set dist error"));
    r.B().Set_Distance(100);
    r.B().Set_Distance(39);
    EXPECT_TRUE(errors.has("Set dist error 100, 39"));
    EXPECT_EQ(r.B().Get_Distance(), 39.0f);
    // The gap is the given distance less the boid's own 39 m: 39.5 would give 0.5 and is raised to
    // 1, while 79 gives 40.
    r.B().Cal_BetweenDistance(39.5f);
    EXPECT_EQ(r.B().Get_BetweenDistance(), 1.0f) << "at least 1";
    r.B().Cal_BetweenDistance(79);
    EXPECT_EQ(r.B().Get_BetweenDistance(), 40.0f);

    // A server position: increments over the flock's steps per packet.
    r.B().Set_NextPosition(14, 9);
    EXPECT_FLOAT_EQ(r.B().Get_AddX(), 1.0f);
    EXPECT_FLOAT_EQ(r.B().Get_AddY(), 0.5f);
    r.flock->Set_RSFPS(6);
    r.B().Set_NextPosition(14, 9);
    EXPECT_FLOAT_EQ(r.B().Get_AddX(), 2.0f);
    EXPECT_EQ(r.B().Get_AddPos(), (zrAiBoid::Vec2{1.0f, 0.5f})) << "the previous increment is kept";
}

TEST_F(AiBoid, FilledFromTheHorseRecord) {
    Race r(1600);
    zrHorseData h;
    h.id = 4711;
    h.fPower = 0.1f;
    // A not-finite temper is refused by its setter, so the boid keeps 0.7 and one error line is
    // written. The remaining fields are still taken over.
    h.fTemper = NAN;
    h.fCurSpeed = 0.45f, h.fMinSpeed = 0.6f, h.fMaxSpeed = 0.75f, h.fMaxEnergy = 1500;
    h.iRunType = 1;
    // The record's style is 1 and the item moves it to 3, so the boid also gets the gap of style
    // 3, which is 6.
    h.ItemEQ.iOther = 9002;  // two styles further back
    r.B().Set_HorseData(h);
    const zrAiBoidData& d = r.D();
    EXPECT_EQ(d.iHorID, 4711);
    EXPECT_FLOAT_EQ(d.Get_Power(), 0.2f);
    EXPECT_FLOAT_EQ(d.Get_Temper(), 0.7f) << "kept";
    EXPECT_TRUE(errors.has("Set_HorseData temper error index = 0"));
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(d.Get_CurSpeed(), 0.45f);
    EXPECT_EQ(d.Get_MinSpeed(), 0.6f);
    EXPECT_EQ(d.Get_MaxSpeed(), 0.75f);
    EXPECT_EQ(d.Get_MaxEnergy(), 1500.0f);
    EXPECT_EQ(d.Get_CurEnergy(), 1500.0f);
    EXPECT_EQ(d.Get_RunType(), 3u);
    EXPECT_EQ(d.fGrDist, 6.0f);
}

TEST_F(AiBoid, DerivedValues) {
    Race r(1200);
    zrAiBoid& b = r.B();
    struct Case {
        float vx, vy, dir;
    } dirs[] = {{1, 0, -1.5707964f}, {-1, 0, 1.5707964f}, {0, 1, 0},          {0, -1, -3.1415927f},
                {0, 0, -3.1415927f}, {1, 1, -2.3561945f}, {-1, 1, 2.3561945f}};
    // The zero vector has to give a finite angle, here -pi, because a boid outside the strip has
    // no velocity.
    for (auto c : dirs) {
        b.Set_Velocity(c.vx, c.vy);
        EXPECT_FLOAT_EQ(b.Get_Dir(), c.dir) << c.vx << "," << c.vy;
    }
    b.Set_Position(2, 3, false);
    // The target lies straight along +y, which Get_DirEx gives in degrees, 90, while Get_Dir above
    // works in radians. Get_Vector3 puts the track's y in the third component and 0 in the second.
    b.Set_NextPosition(2, 13);
    EXPECT_FLOAT_EQ(b.Get_DirEx(), 90.0f);
    EXPECT_EQ(b.Get_Vector3(), (std::array<float, 3>{2, 0, 3}));
    EXPECT_FLOAT_EQ(zrAiBoid::_lerp(2, 4, 0.25f), 2.5f);
    // The weight is held between 0 and 1, so 3 gives the upper end and -1 the lower one, never a
    // value beyond them.
    EXPECT_EQ(zrAiBoid::_lerp(2, 4, 3), 4.0f);
    EXPECT_EQ(zrAiBoid::_lerp(2, 4, -1), 2.0f);
    // The test for zero is exact: negative zero counts, but a number as small as 1e-40 does not,
    // so there is no tolerance to rely on.
    EXPECT_TRUE(zrAiBoid::_Is_Zero(-0.0f));
    EXPECT_FALSE(zrAiBoid::_Is_Zero(1e-40f));
}

// Spurt distances, spare whips, last stretch and section factors by length and style.
TEST_F(AiBoid, RunningStyleSetUp) {
    // The lengths sit on the edges of the tables: 1200 m still uses the first and 1201 m the
    // second, 1999 m the third and 2000 m the fourth. The last stretch grows from 400 to 600 m at
    // 1500 m. The last two rows differ only in the AI flag, which changes the third and fourth
    // section factors.
    struct Case {
        int32_t L;
        uint32_t style;
        bool ai;
        float spurtBase;  // thousands mark the table: 1 su_dist1 .. 4 su_dist4
        int32_t spare;
        float hitDist;
        std::array<float, 4> sections;
        float grDist;
    } cases[] = {
        {1200, 0, true, 1000, 1, 400, {1.00855f, 1, 1, 1.0029f}, 4},
        {1201, 1, true, 2001, 1, 400, {0.999f, 1, 1.009f, 1.0128f}, 4},
        {1499, 2, false, 2002, 1, 400, {1, 1.0015f, 1.01355f, 1.01405f}, 4},
        {1500, 3, true, 2003, 1, 600, {0.9999f, 1.0035f, 1.0135f, 1.0139f}, 6},
        {1600, 0, false, 3000, 2, 600, {1.00855f, 0.99985f, 0.99999f, 1.0012f}, 4},
        {1999, 3, false, 3003, 2, 600, {0.9999f, 1.0035f, 1.0105f, 1.0119f}, 6},
        {2000, 0, true, 4000, 3, 600, {1.00855f, 1, 1, 1.0049f}, 4},
        {2400, 3, true, 4003, 3, 600, {0.9999f, 1.0035f, 1.0135f, 1.0146f}, 6},
        {2400, 3, false, 4003, 3, 600, {0.9999f, 1.0035f, 1.0105f, 1.012f}, 6},
    };
    const int jitter[4] = {25, 30, 35, 40};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.L) + " m, style " + std::to_string(c.style));
        Race r(c.L);
        // Each cell gets its own value, so the result shows which one was read: a spurt near 2003
        // can only come from table 2, style 3. The steps of 1000 are far wider than the jitter of
        // at most 40.
        for (int k = 0; k < 4; ++k) {
            r.setting.fSuDist1[k] = 1000.0f + float(k);
            r.setting.fSuDist2[k] = 2000.0f + float(k);
            r.setting.fSuDist3[k] = 3000.0f + float(k);
            r.setting.fSuDist4[k] = 4000.0f + float(k);
            r.setting.iSpHit1[k] = 1, r.setting.iSpHit2[k] = 2, r.setting.iSpHit3[k] = 3;
        }
        r.B().Set_AiBoid(c.ai);
        r.B().Set_Power(0.5f);
        // A marker that no style sets by itself. Style 0 must leave it at 2, while the others
        // replace it with 4 or 6.
        r.D().fGrDist = 2;
        r.B().Set_RunType(c.style);
        EXPECT_EQ(r.D().Get_RunType(), c.style);
        // What is left after taking off the table value is the random jitter, a whole number from
        // -jitter up to but not including +jitter, wider for the styles further back.
        const float off = r.B().Get_SpurtDist() - c.spurtBase;
        EXPECT_GE(off, float(-jitter[c.style]));
        EXPECT_LT(off, float(jitter[c.style]));
        EXPECT_EQ(off, std::floor(off)) << "an integer jitter";
        EXPECT_EQ(r.D().iSpHit, c.spare);
        EXPECT_EQ(r.B().Get_HitDist(), c.hitDist);
        EXPECT_EQ(r.B().Get_Sections(), c.sections);
        EXPECT_EQ(r.D().fGrDist, c.style == 0 ? 2.0f : c.grDist) << "a front-runner keeps its offset";
        EXPECT_FLOAT_EQ(r.D().fNoAirSpeed, 400 / ((r.setting.fNoAir[c.style] - 0.1f) * 20));
    }
    Race r(1600);
    r.B().Set_Power(0.5f);
    r.B().Set_RunType(0);
    EXPECT_FLOAT_EQ(r.B().Get_R0Seed(), 0.768f);
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(AiBoid, StyleOutsideTheTableIsLoggedAndRunsWithoutFactors) {
    Race r(1600);
    r.D().fGrDist = 2;
    r.D().Set_MaxSpeed(0.8f);
    r.B().Set_RunType(7);
    EXPECT_TRUE(errors.has("Set_RunType type=7 error"));
    EXPECT_TRUE(errors.has("Get_SuDist type=7 error"));
    EXPECT_EQ(r.D().Get_RunType(), 7u);
    // Only the style with the widest jitter is assumed here, so the bounds of 40 hold whichever
    // row the fallback uses.
    EXPECT_GE(r.B().Get_SpurtDist(), 200.0f - 40) << "the first spurt distance of the table";
    EXPECT_LT(r.B().Get_SpurtDist(), 200.0f + 40);
    EXPECT_EQ(r.D().fGrDist, 2.0f);
    EXPECT_EQ(r.B().Get_Sections(), (std::array<float, 4>{0.9999f, 1.0035f, 1.0135f, 1.0143f}));
    // At 1500 m of 1600 the last section applies, so a valid style would be multiplied by its
    // factor. The unchanged 0.8 shows that the factors stored above are not used for a style
    // outside the table.
    r.B().Set_Distance(1500);
    EXPECT_EQ(r.B()._Cal_MaxSpeed(), 0.8f) << "no seed and no section factor";
}

TEST_F(AiBoid, PlayerInputs) {
    Race r(1600, 2);
    zrAiBoid& ai = r.B(0);
    zrAiBoid& pl = r.B(1);
    pl.Set_AiBoid(false);
    pl.Set_RunType(1);
    ASSERT_EQ(pl.Get_BoidData().fGrDist, 4.0f);
    for (int id : {Common::ZRI_BOID_HIT, Common::ZRI_BOID_MOVE_LEFT, Common::ZRI_BOID_MOVE_RIGHT,
                   Common::ZRI_BOID_MOVE_FORWARD, Common::ZRI_BOID_MOVE_DOWNWARD}) {
        // An AI boid reports the input as handled but ignores it, which the unchanged state below
        // confirms. Checking only the return value would miss an input that took effect.
        EXPECT_TRUE(ai.On_RecvMsg(uint16_t(id), 0, 0, nullptr)) << id << " is consumed on an AI boid";
    }
    EXPECT_EQ(ai.Get_ControlDir(), 0);
    EXPECT_FALSE(ai.Get_Hit());
    EXPECT_EQ(ai.Get_BeLimit(), 0);
    EXPECT_EQ(ai.Get_SlowDown(), 0);
    EXPECT_EQ(ai.Get_BoidData().fGrDist, 4.0f);
    // Ids that are not inputs return false even on the player's boid.
    for (int id : {1004, 1006, 1008, 1010, 1012})
        EXPECT_FALSE(pl.On_RecvMsg(uint16_t(id), 1, 0, nullptr)) << id;

    pl.On_RecvMsg(Common::ZRI_BOID_MOVE_LEFT, 1, 0, nullptr);
    EXPECT_EQ(pl.Get_ControlDir(), 1);
    // The later request replaces the earlier one, 1 for left and 2 for right; they don't add up or
    // cancel.
    pl.On_RecvMsg(Common::ZRI_BOID_MOVE_RIGHT, 1, 0, nullptr);
    EXPECT_EQ(pl.Get_ControlDir(), 2);
    pl.On_RecvMsg(Common::ZRI_BOID_HIT, 1, 0, nullptr);
    EXPECT_TRUE(pl.Get_Hit());

    // Each push takes 1 off the gap, so three bring it from 4 to 1. The push time is set to 9 each
    // time and not added up, as the single push in the last stretch shows by bringing it down to
    // 6.
    for (int i = 0; i < 3; ++i) pl.On_RecvMsg(Common::ZRI_BOID_MOVE_FORWARD, 1, 0, nullptr);
    EXPECT_EQ(pl.Get_BoidData().fGrDist, 1.0f);
    EXPECT_EQ(pl.Get_BeLimit(), 9);
    // 1 - 20 would be -19; the gap stops at -8.
    for (int i = 0; i < 20; ++i) pl.On_RecvMsg(Common::ZRI_BOID_MOVE_FORWARD, 1, 0, nullptr);
    EXPECT_EQ(pl.Get_BoidData().fGrDist, -8.0f);
    // For 1600 m the last stretch is 600 m, so 1001 m is the first whole metre inside it.
    pl.Set_Distance(1600 - 600 + 1);  // in the last stretch
    pl.On_RecvMsg(Common::ZRI_BOID_MOVE_FORWARD, 1, 0, nullptr);
    EXPECT_EQ(pl.Get_BeLimit(), 6);

    pl.Get_BoidData().fGrDist = 0;
    // Thirteen eases from 0 stop at 12, the upper limit of the gap.
    for (int i = 0; i < 13; ++i) pl.On_RecvMsg(Common::ZRI_BOID_MOVE_DOWNWARD, 1, 0, nullptr);
    EXPECT_EQ(pl.Get_BoidData().fGrDist, 12.0f);
    EXPECT_EQ(pl.Get_BeLimit(), 0) << "an ease ends the push";
    EXPECT_EQ(pl.Get_SlowDown(), 6);

    // Animation flags are read once; a push is not shown over a whip.
    ai.Set_SpeedUp(true);
    EXPECT_TRUE(ai.Get_SpeedUp());
    EXPECT_TRUE(ai.Get_AiPush());
    EXPECT_FALSE(ai.Get_AiPush());
    EXPECT_FALSE(ai.Get_AiHit());
}

// ---- speed and energy model ----

TEST_F(AiBoid, MaximumSpeedBySection) {
    Race r(2400);  // S = 200
    r.D().Set_MaxSpeed(0.8f);
    r.B().Set_RunType(3);
    // The seeds are changed after Set_RunType and still count, so they are read when the speed is
    // worked out and not stored with the style.
    r.setting.fCjSeed[3] = 1.5f;
    r.setting.fClSeed[3] = 2;
    struct Case {
        float d, factor;
    } cases[] = {{-5, 1},
                 {0, 1},
                 {400, 1},
                 {400.01f, 0.9999f},
                 {800.01f, 1.0035f},
                 {1400.01f, 1.0135f},
                 {1800.01f, 1.0146f},
                 {2500, 1.0146f},
                 // On each section line the section below; NaN and infinity.
                 {800, 0.9999f},
                 {1400, 1.0035f},
                 {1800, 1.0135f},
                 {std::numeric_limits<float>::quiet_NaN(), 1},
                 {std::numeric_limits<float>::infinity(), 1.0146f},
                 {-std::numeric_limits<float>::infinity(), 1}};
    for (auto c : cases) {
        r.B().Set_Distance(c.d);
        EXPECT_FLOAT_EQ(r.B()._Cal_MaxSpeed(), 0.8f * c.factor * 1.5f) << c.d;
    }
    // The seed array by kind of runner.
    r.B().Set_Client(true);
    EXPECT_EQ(r.B()._Get_Seed(), r.setting.fClSeed);
    r.B().Set_Client(false);
    // Being a computer character decides the seed before the AI flag is looked at, so clearing
    // that flag changes nothing until Set_ComChar(false).
    r.B().Set_ComChar(true);
    EXPECT_EQ(r.B()._Get_Seed(), r.setting.fAiSeed);
    r.B().Set_AiBoid(false);
    EXPECT_EQ(r.B()._Get_Seed(), r.setting.fAiSeed) << "a computer character keeps its seed";
    r.B().Set_ComChar(false);
    EXPECT_EQ(r.B()._Get_Seed(), r.setting.fPlSeed);
}

// The speed caps and the exhausted, whip and push cases of one step.
TEST_F(AiBoid, SpeedCases) {
    const float inc = 0.0021f;  // power 0.5
    // A whip gains more than a plain step, and power adds to it: at 0.5 the factor is 1 + 0.5 /
    // 2.5 = 1.2, which makes 0.00252.
    const float hit = inc * (1 + 0.5f / 2.5f);
    struct Case {
        const char* what;
        bool ai;
        float energy;
        float cur;
        int input;  // 0 none, or the input id
        int spare;
        float curAfter;
        float energyAfter;  // NAN: not checked
    };
    const float MS = 0.7f;  // before 2S: no section factor
    // The caps are multiples of MS: 0.728 for a push, 0.742 for an AI spurt and 0.756 for a whip.
    // Without energy the speed falls by 0.002 a step down to the floor of 0.557. A whip then gives
    // 0.005 back, for a net 0.603 from 0.6, unless a spare whip is left, which gives the full
    // gain.
    const Case cases[] = {
        {"AI spurt with energy caps at MS x 1.06", true, 50, MS * 1.06f - 0.001f, 0, 0, MS * 1.06f, NAN},
        {"AI exhausted decays to the floor", true, 0, 0.556f, 0, 0, 0.557f, 0},
        {"AI exhausted keeps above the floor", true, 0, 0.6f, 0, 0, 0.598f, 0},
        {"player whip with energy", false, 50, 0.6f, Common::ZRI_BOID_HIT, 0, 0.6f + hit,
         50 - 0.5f - (0.6f + hit)},
        {"player whip at the cap", false, 50, MS * 1.08f, Common::ZRI_BOID_HIT, 0, MS * 1.08f, NAN},
        {"player whip without energy or spare whips", false, 0, 0.6f, Common::ZRI_BOID_HIT, 0,
         0.6f - 0.002f + 0.005f, 0},
        {"player whip without energy, a spare whip left", false, 0, 0.6f, Common::ZRI_BOID_HIT, 1, 0.6f + hit,
         0},
        {"push below MS x 1.04 adds", false, 50, MS * 1.04f - 2 * inc, Common::ZRI_BOID_MOVE_FORWARD, 0,
         MS * 1.04f - inc, NAN},
        {"push near MS x 1.04 stops adding", false, 50, MS * 1.04f - inc / 2, Common::ZRI_BOID_MOVE_FORWARD,
         0, MS * 1.04f - inc / 2, NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Race r(1600);
        // Must come before Set_RunType, which reads the spurt distance. 1600 m uses the third
        // table, and 3000 is longer than the race.
        r.setting.fSuDist3[2] = 3000;  // the AI spurts from the start
        r.B().Set_AiBoid(c.ai);
        r.B().Set_Power(0.5f);
        r.D().Set_MaxSpeed(MS);
        r.B().Set_RunType(2);
        // Has to follow Set_RunType, which works out this floor itself and would overwrite the
        // value.
        r.D().Set_NoAirSpeed(0.557f);
        r.D().fCurEnergy = c.energy;
        r.D().iSpHit = c.spare;
        r.D().Set_CurSpeed(c.cur);
        r.B().Set_LimitDistance(0);
        r.B().Set_Distance(100);
        if (c.input) r.B().On_RecvMsg(uint16_t(c.input), 0, 0, nullptr);
        r.Step();
        EXPECT_FLOAT_EQ(r.D().Get_CurSpeed(), c.curAfter);
        // A NAN in the table means the energy isn't checked; NAN compares unequal to itself, so
        // isnan is needed.
        if (!std::isnan(c.energyAfter)) {
            EXPECT_NEAR(r.D().Get_CurEnergy(), c.energyAfter, 1e-5);
        }
        EXPECT_FLOAT_EQ(r.B().Get_SqrtVelocity(), c.curAfter) << "the velocity follows the speed";
        // Holds for each case: the rows with no spare whip stay at 0, and the one with a spare has
        // used it up.
        EXPECT_EQ(r.D().iSpHit, 0);
        EXPECT_FALSE(r.B().Get_Hit()) << "a whip lives for one step";
    }

    // Repeated whips never pass MS x 1.08; an AI spurt never passes MS x 1.06.
    Race r(1600, 2);
    r.B(1).Set_AiBoid(false);
    for (int i : {0, 1}) {
        r.D(i).Set_MaxSpeed(MS);
        r.B(i).Set_RunType(2);
        // 1500 m is in the last section, so the cap there carries the factor too: 0.7 * 1.01405 *
        // 1.08 is about 0.7666 for the whip.
        r.B(i).Set_Distance(1500);
    }
    for (int s = 0; s < 300; ++s) {
        r.B(1).On_RecvMsg(Common::ZRI_BOID_HIT, 1, 0, nullptr);
        r.Step(0), r.Step(1);
        ASSERT_LE(r.D(0).Get_CurSpeed(), MS * 1.01405f * 1.06f);
        ASSERT_LE(r.D(1).Get_CurSpeed(), MS * 1.01405f * 1.08f);
    }
    EXPECT_FLOAT_EQ(r.D(0).Get_CurSpeed(), 1.01405f * MS * 1.06f);
    EXPECT_FLOAT_EQ(r.D(1).Get_CurSpeed(), 1.01405f * MS * 1.08f);
}

TEST_F(AiBoid, AiWhipsEveryIntervalInTheSpurt) {
    Race r(1600);
    r.B().Set_RunType(2);
    r.B().Set_Distance(1500);
    // A whip shows on the step two after the drawn interval: with 26 it falls on steps 28, 56 and
    // 84. The distance stays at 1500 m, so the boid remains in its spurt for the whole count.
    const int every = r.B().Get_NumHitFreq() + 2;
    std::vector<int> at;
    for (int s = 1; s <= 3 * every; ++s) {
        r.Step();
        // Reading the flag clears it, so it is read once a step; a second read would find nothing.
        if (r.B().Get_AiHit()) at.push_back(s);
    }
    EXPECT_EQ(at, (std::vector<int>{every, 2 * every, 3 * every}));
}

// The style rules inside their windows, straight from the examples.
TEST_F(AiBoid, EnergyByStyle) {
    // The loss is the speed plus the penalty. Kind 1 marks too fast or too close, 2 too slow or
    // too far back, 0 none. Once the sum is past its limit (300 before the step), the penalty is
    // still reported but no longer charged. A stalker or closer without a penalty pays 0.8 % less
    // before the window closes: 0.7 * 0.992 = 0.6944.
    struct Case {
        const char* what;
        uint32_t style;
        bool push;
        float d, cur, behind, sumBefore;
        float rsub;
        int kind, slowDown;
        float energyLoss;
        bool startSection;
    } cases[] = {
        {"front-runner too fast", 0, false, 1000, 0.9f, 1, 0, 0.335f, 1, 2, 0.9f + 0.335f, false},
        {"front-runner too fast in a push", 0, true, 1000, 0.9f, 1, 0, 0.335f, 1, 0, 0.9f + 0.335f, false},
        {"front-runner past the penalty limit", 0, false, 1000, 0.9f, 1, 300, 0.335f, 1, 2, 0.9f, false},
        {"front-runner in its pace band", 0, false, 1000, 0.75f, 1, 0, 0, 0, 0, 0.75f, false},
        {"front-runner too slow", 0, false, 1000, 0.63f, 1, 0, 0.268f, 2, 0, 0.63f + 0.268f, false},
        {"closer 40 behind, capped", 3, false, 1000, 0.7f, 40, 0, 0.3f, 2, 0, 0.7f + 0.3f, false},
        {"closer too close", 3, false, 1000, 0.7f, 9, 0, 0.27f, 1, 1, 0.7f + 0.27f, false},
        {"closer inside its gap", 3, false, 1000, 0.7f, 20, 0, 0, 0, 0, 0.7f * 0.992f, false},
        {"stalker 1 behind", 1, false, 1000, 0.7f, 1, 0, 0.2f, 1, 1, 0.7f + 0.2f, false},
        {"mid-pack 40 behind", 2, false, 1000, 0.7f, 40, 0, 0.21f, 2, 0, 0.7f + 0.21f, false},
        {"stalker before its window", 1, false, 100, 0.7f, 1, 0, 0, 0, 0, 0.7f * 0.992f, true},
        {"mid-pack after its window", 2, false, 1500, 0.7f, 1, 0, 0, 0, 0, 0.7f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Race r(1600);  // S = 133.3
        zrAiBoid& b = r.B();
        // The push rows need a player's boid, since an AI boid ignores the input. A push keeps the
        // penalty but sets no slow-down.
        b.Set_AiBoid(!c.push);
        b.Set_RunType(c.style);
        if (c.push) b.On_RecvMsg(Common::ZRI_BOID_MOVE_FORWARD, 0, 0, nullptr);
        b.Set_Distance(c.d);
        // The gap is measured from the boid's own distance, so Set_Distance has to come first;
        // passing c.d + c.behind then gives exactly c.behind.
        b.Cal_BetweenDistance(c.d + c.behind);
        b.fSumSub = c.sumBefore;
        r.D().Set_CurSpeed(c.cur);
        // Starting from 100 lets the loss be read off directly. _Cal_Energy is called alone,
        // without a full step, so the speed stays as set.
        r.D().fCurEnergy = 100;
        b._Cal_Energy();
        EXPECT_FLOAT_EQ(b.Get_RSub(), c.rsub);
        EXPECT_EQ(b.Get_RSubType(), c.kind);
        EXPECT_EQ(b.Get_SlowDown(), c.slowDown);
        EXPECT_NEAR(100 - r.D().Get_CurEnergy(), c.energyLoss, 1e-4);
        EXPECT_EQ(b.Get_StSection(), c.startSection);
    }
    // The sums keep the uncapped penalty by kind and the capped one in total.
    Race r(1600);
    r.B().Set_RunType(3);
    r.B().Set_Distance(1000);
    // A gap of 40 m is too far for this style. The raw penalty of 1.05 goes into the sum for its
    // kind, while only 0.3 is charged and added to the total.
    r.B().Cal_BetweenDistance(1040);
    r.B()._Cal_Energy();
    EXPECT_FLOAT_EQ(r.B().fNeSub, 1.05f);
    EXPECT_FLOAT_EQ(r.B().fSumSub, 0.3f);
    EXPECT_EQ(r.B().fPrSub, 0.0f);
    // An AI front-runner below its urge speed is urged on; the player is not.
    Race u(1600, 2);
    u.B(1).Set_AiBoid(false);
    for (int i : {0, 1}) {
        // Both boids get the same style, distance and speed, so the AI flag is the one difference
        // between them.
        u.B(i).Set_RunType(0);
        u.B(i).Set_Distance(1000);
        u.D(i).Set_CurSpeed(0.75f);
        u.B(i)._Cal_Energy();
    }
    EXPECT_TRUE(u.B(0).Get_SpeedUp());
    EXPECT_FALSE(u.B(1).Get_SpeedUp());
}

// The style rule's debug line, for the player's boid only and not outside the window.
TEST_F(AiBoid, DebugPrintOfTheStyleRule) {
    zrObjectManager om;
    const std::string path = h.tempDir() + "/boid-log.txt";
    om.Set_LogPath(path);
    Race r(1600, 2);
    zrAiBoid& ai = r.B(0);
    zrAiBoid& pl = r.B(1);
    pl.Set_AiBoid(false);
    for (zrAiBoid* b : {&ai, &pl}) {
        b->Set_Log(true);
        b->Set_RunType(0);
        b->Get_BoidData().Set_CurSpeed(0.9f);
        b->Get_BoidData().fCurEnergy = 100;
        // This call still costs 0.9 energy, although it prints nothing. The next one costs 0.9 +
        // 0.335, so the line expected below shows 100 - 0.9 - 1.235 = 97.865.
        b->Set_Distance(50);  // before the window: no line
        b->_Cal_Energy();
        b->Set_Distance(1000.25f);
        b->_Cal_Energy();
    }
    r.B(1).Set_RunType(1);
    r.B(1)._Cal_Energy();
    // The log is closed before it is read, so that the lines are in the file.
    zrObjectManager::Close_Msg();
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("index:1  First RunSub:0.335  distance:1000.25  speed:0.9  energy:97.865"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("index:1 Front RunSub:0"), std::string::npos) << text;
    EXPECT_EQ(text.find("index:0"), std::string::npos) << "no line for an AI boid";
    EXPECT_EQ(text.find("distance:50"), std::string::npos) << "no line outside the window";
}

TEST_F(AiBoid, CollisionsCostEnergyUpToTheLimit) {
    Race r(1600);
    r.setting.iColMax = 2;
    // All three collisions are counted, but only the first two cost 0.09 each, which leaves
    // 1279.82.
    for (int i = 0; i < 3; ++i) r.B().Add_Collide();
    EXPECT_EQ(r.B().Get_Collide(), 3);
    EXPECT_FLOAT_EQ(r.D().Get_CurEnergy(), 1280 - 2 * 0.09f);
}

// The turn formula: inverse cosine and sine of the angle, 0.7 only for left turns.
TEST_F(AiBoid, TurnsAndTheRailLookAhead) {
    auto turned = [](int input, bool wide) {
        Race r(1600, 1, 2, 5);
        // Only a player's boid takes the turn input, so without this the boid would run straight
        // on.
        r.B().Set_AiBoid(false);
        r.B().Set_NeedTurn(wide);
        r.B().Set_RunType(1);
        r.B().On_RecvMsg(uint16_t(input), 0, 0, nullptr);
        r.Step();
        EXPECT_EQ(r.B().Get_ControlDir(), 0) << "a turn request lives for one step";
        return Heading(r.B().Get_Velocity());
    };
    // The expected heading from (1, 0) at temper 0.7.
    auto expect = [](float angle, float k) {
        const float c = std::acos(angle), s = std::asin(angle);
        const float vx = 1 + (1 * c - 0 * s) * k;
        // The y part uses the vx already changed on the line above. Working out both from the old
        // velocity gives another heading, so the order belongs to the formula.
        const float vy = 0 + (vx * s + 0 * c) * k;
        return std::atan2(vy, vx);
    };
    // At temper 0.7 the strength is 0.69, and a left turn takes 0.7 of it, 0.483. The angles are 6
    // degrees with the wide flag and 4 without, in radians.
    const float k = 0.7f - 1.01f + 1;
    EXPECT_FLOAT_EQ(turned(Common::ZRI_BOID_MOVE_LEFT, true), expect(0.10471976f, k * 0.7f));
    EXPECT_FLOAT_EQ(turned(Common::ZRI_BOID_MOVE_LEFT, false), expect(0.06981317f, k * 0.7f));
    EXPECT_FLOAT_EQ(turned(Common::ZRI_BOID_MOVE_RIGHT, true), expect(-0.10471976f, k));
    const float left = turned(Common::ZRI_BOID_MOVE_LEFT, true);
    const float right = turned(Common::ZRI_BOID_MOVE_RIGHT, true);
    EXPECT_GT(left, 0) << "left is away from the inner rail";
    EXPECT_LT(right, 0);
    // The right turn is stronger both by lacking the 0.7 and by its sign: the inverse cosine of a
    // negative angle is larger.
    EXPECT_GT(-right, left) << "a right turn bends more";

    // Heading for the inner rail within five steps: the boid turns left once.
    Race r(1600, 1, 2, 1);
    r.B().Set_RunType(1);
    r.B().Set_Velocity(1, -1);
    r.D().Set_CurSpeed(0.6f);
    r.Step();
    // The same formula as in expect, written out for a velocity of (1, -1), which is why the signs
    // of the second terms change.
    const float c = std::acos(0.10471976f), s = std::asin(0.10471976f), kk = k * 0.7f;
    const float vx = 1 + (1 * c + 1 * s) * kk;
    const float vy = -1 + (vx * s - 1 * c) * kk;
    EXPECT_FLOAT_EQ(Heading(r.B().Get_Velocity()), std::atan2(vy, vx));
    // Far from the rail nothing turns.
    Race far(1600, 1, 2, 8);
    // The heading and speed are those of the case above; only the start differs, y = 8 in place of
    // 1, so the look-ahead doesn't reach the rail.
    far.B().Set_RunType(1);
    far.B().Set_Velocity(1, -1);
    far.D().Set_CurSpeed(0.6f);
    far.Step();
    EXPECT_FLOAT_EQ(Heading(far.B().Get_Velocity()), std::atan2(-1.0f, 1.0f));

    EXPECT_TRUE(zrAiBoid::_Get_Intersection(0, 1, 3, -1, 0, 0, 5, 0));
    EXPECT_FALSE(zrAiBoid::_Get_Intersection(0, 1, 3, 0.5f, 0, 0, 5, 0)) << "short of the rail";
    EXPECT_FALSE(zrAiBoid::_Get_Intersection(0, 1, 3, 1, 0, 0, 5, 0)) << "parallel";
    EXPECT_TRUE(zrAiBoid::_Get_Intersection(0, 1, 0, 0, 0, 0, 5, 0)) << "ends included";
    // A rail starting a hair off the ray: its quotient, below 0, rounds to -0 and counts.
    const float tiny = std::numeric_limits<float>::denorm_min();
    EXPECT_TRUE(zrAiBoid::_Get_Intersection(0, 0, 1, 0, 0, tiny, 0, 1e20f));
    EXPECT_FALSE(zrAiBoid::_Get_Intersection(0, 0, 1, 0, 0, 1e-20f, 0, 1e20f)) << "a quotient below 0";
    EXPECT_TRUE(zrAiBoid::_Get_Intersection(0, 0, 3, 0, 3, -1, 3, 1)) << "a quotient of exactly 1";
    // A point that isn't finite never counts as crossing, so a broken position can't start a turn.
    EXPECT_FALSE(zrAiBoid::_Get_Intersection(0, 0, NAN, 0, 0, -1, 0, 1));
    EXPECT_FALSE(zrAiBoid::_Get_Intersection(0, 0, INFINITY, 0, 1, -1, 1, 1));
}

// A lone AI front-runner on the straight before 2S: the series computed by hand.
TEST_F(AiBoid, FrontRunnerSeriesOnTheStraight) {
    Race r(2400, 1, 2, 5);  // S = 200
    zrAiBoid& b = r.B();
    b.Set_Power(0.5f);
    b.Set_Temper(1);
    r.D().Set_MaxSpeed(0.7f);
    b.Set_RunType(0);
    // The expected values are followed with plain floats next to the boid. Step 0 goes from 0.4 to
    // 0.4021, then 0.001 is added as the boid is within 30 m and below the floor, which makes
    // 0.4031; the energy falls by the same amount to 1919.5969.
    const float inc = 0.0021f, MS = 0.7f, minS = 0.59f;
    float cur = 0.4f, E = 1920, d = 0;
    bool begin = true;
    int passed = 0, down = 0;
    for (int step = 0; step < 300; ++step) {
        // Change_Velocity doesn't move the boid along the race, so the test hands it the distance
        // summed up so far before each step.
        b.Set_Distance(d);
        r.Step();
        // Once a further gain would pass 0.665 the speed drops by 0.0002 instead, until a gain
        // fits again. It therefore saws up and down just below that line and doesn't settle.
        if (cur + inc > MS - 0.035f) {
            cur -= 0.0002f;
            ++down;
        } else {
            cur += inc;
        }
        cur = std::min(cur, MS);
        if (d < 30 && cur < minS) cur += 0.001f;
        if (begin && cur >= minS) begin = false;
        // The floor holds only after it has been reached once; applied from the start it would
        // lift the speed from 0.4 to 0.59 at once.
        if (!begin) cur = std::max(cur, minS);
        E -= cur;
        ASSERT_FLOAT_EQ(r.D().Get_CurSpeed(), cur) << "step " << step;
        ASSERT_FLOAT_EQ(r.D().Get_CurEnergy(), E) << "step " << step;
        ASSERT_FLOAT_EQ(b.Get_SqrtVelocity(), cur);
        ASSERT_TRUE(b.Get_StSection());
        if (down) {
            ++passed;
            // The lowest point is a single drop taken just after a gain no longer fits, about
            // 0.665 - 0.0021 - 0.0002 = 0.6627.
            EXPECT_GT(cur, MS - 0.035f - inc - 0.0002f) << "step " << step;
            EXPECT_LE(cur, MS - 0.035f + 0.0002f) << "step " << step;
        }
        d += cur;
    }
    // The whole run has to stay short of 2S = 400 m, as the expected speeds include no section
    // factor.
    EXPECT_LT(d, 400.0f);
    EXPECT_GT(passed, 100) << "the band was reached early";
    EXPECT_GT(down, 50);
    EXPECT_FLOAT_EQ(Heading(b.Get_Velocity()), 0) << "straight on";
}

TEST_F(AiBoid, StartOutsideEverySectorStaysFinite) {
    // y = -50 is far outside the strip, so no sector is found. The boids fall back to sector 0 and
    // have no direction of travel.
    Race r(1600, 2, 2, -50);
    EXPECT_TRUE(errors.has("Get_SectorID error  x = 2"));
    for (int i : {0, 1}) {
        EXPECT_EQ(r.B(i).Get_SID(), 0u);
        EXPECT_EQ(r.B(i).Get_Velocity(), (zrAiBoid::Vec2{0, 0}));
    }
    r.B(1).Set_AiBoid(false);
    // The construction has already logged errors, so the check at the end counts from here. Both
    // boids run 100 steps and add just one line between them.
    const size_t before = errors.lines.size();
    float d = 0;
    for (int s = 0; s < 100; ++s) {
        for (int i : {0, 1}) {
            r.B(i).Set_Distance(d);
            // The past position is saved before the velocity changes, and the move comes last; the
            // checks after it thus see the state of a complete step.
            r.B(i).Change_PastPosition();
            r.Step(i);
            r.B(i).Change_Position1();
            const zrAiBoidData& x = r.D(i);
            // With a velocity of zero, a division by its length would give NaN and spread to the
            // position and energy, so each value is checked on each step and not just at the end.
            for (float f : {r.B(i).Get_Velocity()[0], r.B(i).Get_Velocity()[1], r.B(i).Get_PosX(),
                            r.B(i).Get_PosY(), x.Get_CurSpeed(), x.Get_CurEnergy(), r.B(i).Get_Dir()})
                ASSERT_TRUE(std::isfinite(f)) << "step " << s;
        }
        d += 0.6f;
    }
    ASSERT_EQ(errors.lines.size(), before + 1) << "one line for the race";
    EXPECT_TRUE(errors.has("Boid velocity error index = 0"));
}

}  // namespace
