// The flock step on small test strips: runner collisions, the turn limit, the
// glide toward server positions, rail corrections, paused steps, the player's
// turn guards, finishes, places, group gaps, the end of steering, and a whole
// steered race with its invariants.
#include "race/zrAiFlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

#include "core/CommonMessages.h"
#include "core/zrSetting.h"
#include "race/zrMapSector.h"
#include "race/zrPathList.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/Harness.h"

namespace {

using Vec2 = zrAiBoid::Vec2;

constexpr float W = 10;  // track width; inner rail at y = 0, outer at y = W
constexpr float SL = 5;  // sector length

// A straight strip of n sectors along +x (sector i spans x from i * SL); with
// `flip` it is turned half round, running along -x; `angle` is every sector's bend angle.
std::vector<uint8_t> Strip(int n, bool flip = false, float angle = 0) {
    std::vector<uint8_t> out;
    const float k = flip ? -1.0f : 1.0f;
    auto put = [&out](float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        for (int b = 0; b < 4; ++b) out.push_back(uint8_t(u >> (8 * b)));
    };
    for (int i = 0; i < n; ++i) {
        const float x0 = float(i) * SL, x1 = x0 + SL;
        const float xy[12] = {x1, W, x1, 0, x0, W, x0, 0, (x0 + x1) / 2, W / 2, x1, W / 2};
        for (float f : xy) put(k * f);
        for (float f : {k, 0.0f, x0, angle, 0.0f, 0.0f, 0.0f}) put(f);
    }
    return out;
}

struct Race {
    explicit Race(uint32_t n, int32_t L = 60, float fx = 70, bool flip = false, int sectors = 30)
        : bytes(Strip(sectors, flip)) {
        strip.Set_Data(&bytes);
        auto p = std::make_shared<zrPathInfo>();
        p->iTotalDistance = L;
        const float k = flip ? -1.0f : 1.0f;
        p->StartPos = {k * 2, k * 3, 0};
        p->fStartNextX = 0;
        p->fStartNextY = k;
        p->FinishPos = {fx, 0, 0};
        info = p;
        flock = std::make_unique<zrAiFlock>(info, &strip, &setting);
        flock->Create_Boid(n);
    }
    zrAiBoid& B(int i) { return *flock->Get_Boid(i); }
    void Put(int i, float x, float y, float vx = 1, float vy = 0) {
        B(i).Set_Position(x, y, true);
        B(i).Set_Velocity(vx, vy);
        B(i).Set_NextVelocity(vx, vy);
        B(i).Change_PastPosition();
        B(i).Set_SID(uint32_t(std::max(0.0f, std::fabs(x)) / SL));
    }

    zrSetting setting;
    std::vector<uint8_t> bytes;
    zrMapSector strip;
    std::shared_ptr<const zrPathInfo> info;
    std::unique_ptr<zrAiFlock> flock;
};

plat::test::Harness::Options Seeded(uint32_t seed) {
    plat::test::Harness::Options o;
    o.randomSeed = seed;
    return o;
}

class AiFlock : public ::testing::Test {
protected:
    plat::test::Harness h{Seeded(11)};
    zr::test::ErrorLines errors;
};

TEST_F(AiFlock, RunnersThatOverlapArePushedApart) {
    struct Case {
        const char* name;
        Vec2 p0, p1;  // slot 0, slot 1; both heading +x
        Vec2 want0;   // slot 0 afterwards (slot 1 never moves here)
        bool hit0;    // slot 0 ran into slot 1's back
    } cases[] = {
        {"rear runner has the lower slot", {10, 5}, {12, 5}, {9.5f, 5}, true},
        {"front runner has the lower slot", {12, 5}, {10, 5}, {12.5f, 5}, false},
        {"beside the body line", {11.8f, 5.8f}, {10, 5}, {11.8f, 5.8f}, false},
        {"far apart", {10, 5}, {13, 5}, {10, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Race r(2);
        r.Put(0, c.p0[0], c.p0[1]);
        r.Put(1, c.p1[0], c.p1[1]);
        const float e0 = r.B(0).Get_BoidData().Get_CurEnergy();
        r.flock->Flock_All();  // not started: no steering, only collisions and rails
        EXPECT_NEAR(r.B(0).Get_PosX(), c.want0[0], 1e-5);
        EXPECT_NEAR(r.B(0).Get_PosY(), c.want0[1], 1e-5);
        EXPECT_EQ(r.B(1).Get_Position(), c.p1);
        EXPECT_EQ(r.B(0).Get_HitHead(), c.hit0);
        EXPECT_FALSE(r.B(1).Get_HitHead());
        EXPECT_NEAR(e0 - r.B(0).Get_BoidData().Get_CurEnergy(), c.hit0 ? r.setting.fColSub : 0.0f, 1e-4);
        EXPECT_EQ(r.B(0).Get_NextPosition(), c.p0) << "the received position is kept";
    }
}

// A pack of n runners (rows of five, 1.1 apart, rows 1.3 apart, heading +x) pushed apart
// by the step, whose reach tests read the step's lanes, and by the same stages called
// one by one outside it, which read the runners: the same positions bit for bit, for
// fields of one group of lanes, whole and part groups, and past sixteen.
TEST_F(AiFlock, PackPushedApartAlikeByLanesAndByRunners) {
    for (const uint32_t n : {1u, 3u, 4u, 5u, 8u, 11u, 12u, 13u, 16u, 17u, 20u}) {
        SCOPED_TRACE(n);
        Race step(n), one(n);
        for (Race* r : {&step, &one})
            for (uint32_t k = 0; k < n; ++k)
                r->Put(int(k), 10 + float(k % 5) * 1.1f, 1 + float(k / 5) * 1.3f);
        step.flock->Flock_All();  // not started: the glide, then the collision stage
        for (uint32_t k = 0; k < n; ++k) {
            zrAiBoid& b = one.B(int(k));
            b.Change_Velocity();
            b.Change_PastPosition();
            b.Change_Position2();
            b.Set_HitHead(false);
        }
        for (uint32_t k = 0; k < n; ++k) {
            one.flock->_Correct_HorseCollision(k);
            one.flock->_Collision_Correction(k);
        }
        int moved = 0;
        for (uint32_t k = 0; k < n; ++k) {
            const Vec2 p = step.B(int(k)).Get_Position();
            EXPECT_EQ(std::memcmp(&p, &one.B(int(k)).Get_Position(), sizeof p), 0)
                << "slot " << k << ": " << p[0] << "," << p[1] << " against " << one.B(int(k)).Get_PosX()
                << "," << one.B(int(k)).Get_PosY();
            EXPECT_EQ(step.B(int(k)).Get_HitHead(), one.B(int(k)).Get_HitHead()) << "slot " << k;
            moved += p != Vec2{10 + float(k % 5) * 1.1f, 1 + float(k / 5) * 1.3f};
        }
        if (n > 1) {
            EXPECT_GT(moved, 0) << "the pack is close enough to push";
        }
    }
}

TEST_F(AiFlock, TurnIsCutToThirtyDegreesKeepingTheLength) {
    struct Case {
        Vec2 v, acc;
        float turn;  // expected turn of v + acc from v, radians (ccw positive)
    } cases[] = {
        {{1, 0}, {0, 1}, 0.5235988f},     {{1, 0}, {0, -1}, -0.5235988f},
        {{1, 0}, {-2, 0.1f}, 0.5235988f}, {{-1, 0}, {0, -1}, 0.5235988f},
        {{0, 1}, {1, 0}, -0.5235988f},    {{1, 0}, {0.5f, 0.2f}, std::atan2(0.2f, 1.5f)},
    };
    for (const Case& c : cases) {
        Race r(1);
        r.Put(0, 10, 5, c.v[0], c.v[1]);
        Vec2 acc = c.acc;
        r.flock->_Limit_Angle(0, acc);
        const Vec2 w{c.v[0] + acc[0], c.v[1] + acc[1]};
        const Vec2 w0{c.v[0] + c.acc[0], c.v[1] + c.acc[1]};
        float turn = std::atan2(w[1], w[0]) - std::atan2(c.v[1], c.v[0]);
        if (turn > 3.1416f) turn -= 6.2831853f;
        if (turn < -3.1416f) turn += 6.2831853f;
        EXPECT_NEAR(turn, c.turn, 1e-5) << c.acc[0] << "," << c.acc[1];
        EXPECT_NEAR(std::hypot(w[0], w[1]), std::hypot(w0[0], w0[1]), 1e-5);
    }
    Race r(1);
    r.Put(0, 10, 5, 0, 0);
    Vec2 acc{0, 1};
    r.flock->_Limit_Angle(0, acc);
    EXPECT_EQ(acc, (Vec2{0, 1})) << "no velocity, no turn to limit";
}

// In a sharp bend the rail rule slows a fast AI runner (20 to about 12) before the turn
// limit, which then judges the turn against the slowed velocity: the steering's unit pull
// turns it by less than 30 degrees and is left alone (a heading change near 0.09 / 12 rad
// once the speed step damps it), where a cut to 30 degrees would turn it about 0.04 rad.
TEST_F(AiFlock, TurnLimitJudgesTheVelocityTheRailRuleSlowed) {
    for (const float vy : {0.0f, 2.0f, -2.0f}) {
        Race r(1);
        r.bytes = Strip(30, false, 0.35f);
        r.strip.Set_Data(&r.bytes);
        r.Put(0, 20, 5, 20, vy);
        r.flock->Set_Start(true);
        r.flock->Flock_All();
        const Vec2 v = r.B(0).Get_Velocity();
        const float turn = std::atan2(v[1], v[0]) - std::atan2(vy, 20.0f);
        EXPECT_LT(std::fabs(turn), 0.02f) << "from (20, " << vy << ") to (" << v[0] << ", " << v[1] << ")";
    }
}

TEST_F(AiFlock, GlideBlendsTheIncrementsAndStopsWithoutPackets) {
    Race r(1);
    r.Put(0, 10, 5);
    zrAiBoid& b = r.B(0);
    b.Set_NextPosition(10 + 24, 5);  // 2 per step over 12 steps
    b.Set_NextPosition(10, 5);       // the next packet: stay; the old increment fades out
    const float want[] = {1.5f, 1.0f, 0.5f, 0.0f, 0.0f};  // (1 - t) x 2 for t = 0.25 .. 1
    for (float w : want) {
        const float x = b.Get_PosX();
        b.Change_Position2();
        EXPECT_FLOAT_EQ(b.Get_PosX() - x, w);
    }

    b.Set_NextPosition(b.Get_PosX() + 12, 5);  // 1 per step
    int moved = 0;
    for (int k = 0; k < 40; ++k) {
        const float x = b.Get_PosX();
        b.Change_Position2();
        moved += b.Get_PosX() != x;
    }
    EXPECT_EQ(moved, r.setting.iRSStCnt + 1);
}

TEST_F(AiFlock, RailCrossing) {
    struct Case {
        const char* name;
        bool started;
        bool player;
        Vec2 past, pos, vel;
        Vec2 want;  // position afterwards
        Vec2 wantVel;
        uint32_t sid;
    } cases[] = {
        {"server race: only the sector follows",
         false,
         false,
         {5, 9.5f},
         {6, 10.5f},
         {1, 1},
         {6, 10.5f},
         {1, 1},
         1},
        {"steered, outer rail",
         true,
         false,
         {5.5f, 9.5f},
         {6.5f, 10.5f},
         {1, 1},
         {6, 9.2f},
         {1.4142135f, 0},
         1},
        {"steered player keeps a tenth",
         true,
         true,
         {5.5f, 9.5f},
         {6.5f, 10.5f},
         {1, 1},
         {6, 9.2f},
         {0.14142135f, 0},
         1},
        {"steered, inner rail",
         true,
         false,
         {6.5f, 0.5f},
         {7.5f, -0.5f},
         {1, -1},
         {7, 0.35f},
         {1.4142135f, 0},
         1},
        {"steered, exactly on the inner rail's line",
         true,
         false,
         {6.5f, 0.5f},
         {7.5f, 0},
         {1, -0.5f},
         {7.5f, 0.35f},
         {1.118034f, 0},
         1},
        {"steered, a position that is not a number goes back to the last one",
         true,
         false,
         {6.5f, 0.5f},
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()},
         {1, -1},
         {6.5f, 0.5f},
         {1.4142135f, 0},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Race r(1);
        r.flock->Set_Start(c.started);
        r.B(0).Set_AiBoid(!c.player);
        r.B(0).Set_Position(c.pos[0], c.pos[1], true);
        r.B(0).Set_Velocity(c.vel[0], c.vel[1]);
        r.B(0).Get_PastPosition() = c.past;
        r.B(0).Set_SID(0);
        r.flock->_Collision_Correction(0);
        EXPECT_NEAR(r.B(0).Get_PosX(), c.want[0], 1e-5);
        EXPECT_NEAR(r.B(0).Get_PosY(), c.want[1], 1e-5);
        EXPECT_NEAR(r.B(0).Get_Velocity()[0], c.wantVel[0], 1e-5);
        EXPECT_NEAR(r.B(0).Get_Velocity()[1], c.wantVel[1], 1e-5);
        EXPECT_EQ(r.B(0).Get_SID(), c.sid);
        EXPECT_EQ(r.B(0).Get_Collide(), c.started ? 1 : 0);
    }
}

TEST_F(AiFlock, RunnerLostOffTheStripKeepsItsSector) {
    Race r(1);
    r.Put(0, 300, 50);
    r.B(0).Set_SID(3);
    r.flock->_Collision_Correction(0);
    r.flock->_Collision_Correction(0);
    EXPECT_EQ(r.B(0).Get_SID(), 3u) << "keeps its last sector";
    EXPECT_EQ(r.B(0).Get_PosX(), 300.0f);
}

TEST_F(AiFlock, PausedFlockNeitherMovesNorRanks) {
    Race r(3);
    r.flock->Set_Start(true);
    r.flock->Set_Push(true);
    std::vector<Vec2> before;
    for (int k = 0; k < 3; ++k) before.push_back(r.B(k).Get_Position());
    r.B(2).Set_NextPosition(40, 5);  // a packet meanwhile only sets a target
    for (int s = 0; s < 5; ++s) r.flock->Flock_All();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(r.B(k).Get_Position(), before[size_t(k)]);
        EXPECT_EQ(r.B(k).Get_Rank(), 0);
    }
    EXPECT_EQ(r.B(2).Get_NextPosition(), (Vec2{40, 5}));
    r.flock->Set_Push(false);
    r.flock->Flock_All();
    EXPECT_NE(r.B(0).Get_Position(), before[0]);
    EXPECT_GT(r.B(0).Get_Rank(), 0);
}

TEST_F(AiFlock, PlayerTurnsAreRefusedNearTheRails) {
    struct Case {
        uint16_t id;
        float y;
        int32_t dir;  // the player's turn request afterwards
    } cases[] = {
        {Common::ZRI_BOID_MOVE_LEFT, 1.5f, 1},   // 8.5 from the outer rail
        {Common::ZRI_BOID_MOVE_LEFT, 2.5f, 0},   // 7.5
        {Common::ZRI_BOID_MOVE_RIGHT, 1.0f, 2},  // 1 from the inner rail
        {Common::ZRI_BOID_MOVE_RIGHT, 0.5f, 0},
    };
    for (const Case& c : cases) {
        Race r(2);
        r.B(1).Set_AiBoid(false);
        r.Put(1, 10, c.y);
        EXPECT_TRUE(r.flock->On_RecvMsg(c.id, 1, 0, nullptr));
        EXPECT_EQ(r.B(1).Get_ControlDir(), c.dir) << c.id << " at y " << c.y;
    }
    Race r(2);
    EXPECT_TRUE(r.flock->On_RecvMsg(Common::ZRI_BOID_HIT, 7, 0, nullptr)) << "a bad slot is still consumed";
    EXPECT_TRUE(r.flock->On_RecvMsg(Common::ZRI_BOID_MOVE_LEFT, -1, 0, nullptr));
    EXPECT_FALSE(r.flock->On_RecvMsg(Common::ZRC_BOID_HIT, 0, 0, nullptr));
    EXPECT_TRUE(r.flock->On_RecvMsg(Common::ZRI_BOID_MOVE_RIGHT, 0, 0, nullptr));
    EXPECT_EQ(r.B(0).Get_ControlDir(), 0) << "turn requests act on the player boid only";
}

TEST_F(AiFlock, FinishersArePlacedByTheirXAndTheRestByDistance) {
    struct Case {
        const char* name;
        bool flip;                    // the strip runs along -x and the finish x is negative
        std::vector<float> x;         // |x| of each slot
        std::vector<uint32_t> order;  // finishing order of this step
    } cases[] = {
        {"finish x > 0: smaller x first", false, {53, 52, 40, 68, 51}, {4, 1, 0}},
        {"finish x < 0: larger x first", true, {53, 52, 40, 68, 51}, {4, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float k = c.flip ? -1.0f : 1.0f;
        Race r(5, 40, k * 50, c.flip);
        for (int i = 0; i < 5; ++i) {
            r.Put(i, k * c.x[size_t(i)], k * (1.5f + 1.5f * float(i)));
            r.B(i).Set_Distance(c.x[size_t(i)] - 10);
        }
        r.B(3).Set_Position(k * 48, k * 7.5f, true);  // past the race length, not yet past the line
        r.B(3).Set_Distance(58);
        r.flock->_Check_FinishRace();
        r.flock->_Refresh_Rank();
        EXPECT_EQ(r.flock->Get_RankList(), c.order);
        EXPECT_EQ(r.flock->Get_Rank1(), c.order[0]);
        EXPECT_EQ(r.flock->Get_FinishSID(), 10u) << "slot 0 is the first finisher in slot order";
        EXPECT_FALSE(r.B(3).Get_FinishRace());
        for (size_t p = 0; p < c.order.size(); ++p) EXPECT_EQ(r.B(int(c.order[p])).Get_Rank(), int(p + 1));
        EXPECT_EQ(r.B(3).Get_Rank(), 4);
        EXPECT_EQ(r.B(2).Get_Rank(), 5);

        r.flock->Cal_EndRank();
        EXPECT_EQ(r.flock->Get_RankList(), (std::vector<uint32_t>{c.order[0], c.order[1], c.order[2], 3, 2}));
        EXPECT_EQ(r.B(3).Get_Rank(), 4);
        EXPECT_EQ(r.B(2).Get_Rank(), 5);
        EXPECT_FALSE(r.B(2).Get_FinishRace());
    }
    Race z(2, 40, 0);
    z.Put(0, 60, 5);
    z.B(0).Set_Distance(80);
    z.flock->_Check_FinishRace();
    EXPECT_TRUE(z.flock->Get_RankList().empty()) << "with finish x 0 nobody finishes";
}

TEST_F(AiFlock, GroupGaps) {
    struct Case {
        const char* name;
        std::vector<uint32_t> style;
        std::vector<float> dist;
        std::array<float, 3> G;
        std::vector<int> speedUp;  // per slot: 1 told to speed up, 0 not, -1 untouched (set before)
    } cases[] = {
        {"closer more than its 6 behind the front-runner", {0, 3}, {20, 13.9f}, {0, 0, 0}, {-1, 1}},
        {"closer within its 6", {0, 3}, {20, 14.1f}, {0, 0, 0}, {-1, 0}},
        {"stalker against the front-runners", {0, 1, 1}, {20, 10, 16.5f}, {5, 0, 0}, {-1, 1, 0}},
        {"mid-pack without front-runners", {1, 2}, {20, 10.9f}, {2, 5, 9}, {0, 1}},
        {"mid-pack within G1 - G0 + g", {1, 2}, {20, 13.1f}, {2, 5, 9}, {0, 0}},
        {"mid-pack with neither group", {2, 2}, {30, 0}, {0, 0, 0}, {0, 0}},
        {"closer against mid-pack", {2, 3}, {30, 19}, {0, 5, 9}, {0, 1}},
        {"a style outside 0..3 runs as a closer", {0, 7}, {20, 13.9f}, {0, 0, 0}, {-1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Race r(uint32_t(c.style.size()));
        std::copy(c.G.begin(), c.G.end(), r.setting.fGroupDist);
        for (size_t k = 0; k < c.style.size(); ++k) {
            zrAiBoid& b = r.B(int(k));
            b.Set_RunType(std::min(c.style[k], 3u));
            b.Get_BoidData().iRunType = c.style[k];
            b.Set_Distance(c.dist[k]);
            b.Set_SpeedUp(true);
        }
        r.flock->_Cal_GroupDistance();
        for (size_t k = 0; k < c.style.size(); ++k) {
            zrAiBoid& b = r.B(int(k));
            EXPECT_EQ(b.Get_SpeedUp(), c.speedUp[k] != 0) << "slot " << k;
            EXPECT_EQ(b.Get_AiPush(), c.speedUp[k] != 0) << "slot " << k;
        }
    }
}

TEST_F(AiFlock, SteeringEndsPastTheFirstFinisherOrNearTheStripEnd) {
    Race r(3, 40, 50, false, 30);
    r.Put(0, 52, 3);
    r.B(0).Set_Distance(45);
    r.flock->_Check_FinishRace();
    ASSERT_EQ(r.flock->Get_FinishSID(), 10u);
    r.B(1).Set_SID(17);
    r.B(2).Set_SID(18);
    EXPECT_FALSE(r.flock->_Check_LastSector(1));
    EXPECT_TRUE(r.flock->_Check_LastSector(2)) << "8 past the finisher's sector";
    r.B(0).Set_SID(26);
    EXPECT_TRUE(r.flock->_Check_LastSector(0)) << "4 before the strip's end";
    EXPECT_FALSE(r.flock->Get_Finish());
    r.B(1).Set_SID(10);
    r.B(1).Set_LastSector(false);
    EXPECT_FALSE(r.flock->_Check_LastSector(1));
    r.B(1).Set_SID(25);
    Vec2 out;
    EXPECT_FALSE(r.flock->_Cruising(1, out)) << "rules add nothing past the end";
    EXPECT_TRUE(r.flock->Get_Finish());
    const Vec2 p = r.B(1).Get_Position();
    r.flock->Flock_All();
    EXPECT_EQ(r.B(1).Get_Position(), p) << "a finished flock no longer steps";
}

TEST_F(AiFlock, LeaderAndAverages) {
    Race r(3);
    for (int k = 0; k < 3; ++k) r.B(k).Set_Distance(-1);
    EXPECT_EQ(r.flock->Get_R1Boid(), &r.B(0));
    r.B(1).Set_Distance(7);
    r.B(2).Set_Distance(7);
    EXPECT_EQ(r.flock->Get_R1Boid(), &r.B(1)) << "the first slot wins a tie";

    r.B(0).Set_NextPosition(r.B(0).Get_PosX() + 12, 3);
    r.B(1).Set_NextPosition(r.B(1).Get_PosX() + 24, 4);
    r.flock->_Refresh_Rank();  // running order 1, 2, 0
    EXPECT_FLOAT_EQ(r.flock->Get_AvgX(), 2.0f * 2 / 3);
    for (int k = 0; k < 2; ++k) {
        r.B(k).Set_Position(71 + float(k), 3 + float(k), true);
        r.B(k).Set_Distance(100);
    }
    r.flock->_Check_FinishRace();
    r.flock->_Refresh_Rank();
    ASSERT_EQ(r.flock->Get_BoidList().size(), 1u);
    EXPECT_FLOAT_EQ(r.flock->Get_AvgX(), r.B(int(r.flock->Get_Rank1())).Get_AddX()) << "one runner left";
}

// The running order of step after step, each from the one before: a full
// reversal, ties by slot, -0 against 0, and a distance that is not a number
// (ordered as a sort from slot order orders it) before a plain step again.
TEST_F(AiFlock, RunningOrderFollowsEveryStep) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Step {
        std::vector<float> dist;
        std::vector<uint32_t> order;  // empty: as std::sort orders the slots
    } steps[] = {
        {{10, 20, 30, 40, 50, 60}, {5, 4, 3, 2, 1, 0}},
        {{60, 50, 40, 30, 20, 10}, {0, 1, 2, 3, 4, 5}},
        {{5, 5, 7, 7, 5, 9}, {5, 2, 3, 0, 1, 4}},
        {{0, -0.f, 1, -0.f, 0, 2}, {5, 2, 0, 1, 3, 4}},
        {{1, nan, 3, 2, nan, 0}, {}},
        {{3, 1, 2, 6, 5, 4}, {3, 4, 5, 0, 2, 1}},
    };
    Race r(6);
    for (const Step& st : steps) {
        for (int k = 0; k < 6; ++k) r.B(k).Set_Distance(st.dist[size_t(k)]);
        std::vector<uint32_t> want = st.order;
        if (want.empty()) {
            want = {0, 1, 2, 3, 4, 5};
            std::sort(want.begin(), want.end(), [&](uint32_t a, uint32_t b) {
                const float da = st.dist[a], db = st.dist[b];
                return da != db ? da > db : a < b;
            });
        }
        r.flock->_Refresh_Rank();
        std::vector<uint32_t> got;
        for (const zrAiBoid* b : r.flock->Get_BoidList()) got.push_back(b->Get_Index());
        EXPECT_EQ(got, want);
        EXPECT_EQ(r.flock->Get_Rank1(), want[0]);
        for (size_t p = 0; p < want.size(); ++p) EXPECT_EQ(r.B(int(want[p])).Get_Rank(), int(p + 1));
    }
}

// The field made again with another count between steps: the order and the distances it
// sorts on follow the new slots, from one runner to the largest field.
TEST_F(AiFlock, RunningOrderFollowsAFieldMadeAgain) {
    Race r(6);
    for (const uint32_t n : {6u, 1u, 12u, 20u, 3u}) {
        SCOPED_TRACE(n);
        r.flock->Create_Boid(n);
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<uint32_t> want(n);
            for (uint32_t k = 0; k < n; ++k) {
                want[k] = k;
                // Distances that tie in pairs and change order between the passes.
                r.B(int(k)).Set_Distance(float((k * 7 + uint32_t(pass) * 5) % n / 2));
            }
            std::sort(want.begin(), want.end(), [&](uint32_t a, uint32_t b) {
                const float da = r.B(int(a)).Get_Distance(), db = r.B(int(b)).Get_Distance();
                return da != db ? da > db : a < b;
            });
            r.flock->_Refresh_Rank();
            std::vector<uint32_t> got;
            for (const zrAiBoid* b : r.flock->Get_BoidList()) got.push_back(b->Get_Index());
            EXPECT_EQ(got, want) << "pass " << pass;
        }
    }
}

TEST_F(AiFlock, DistancesAndSectorSearch) {
    Race r(2);
    r.Put(1, 2, 4);
    r.flock->Set_BoidDistance(1);  // the first measure sets the zero
    EXPECT_FLOAT_EQ(r.B(1).Get_Distance(), 0);
    r.Put(0, 23, 3);
    r.flock->Set_BoidDistance(0);
    EXPECT_FLOAT_EQ(r.B(0).Get_Distance(), 21);
    r.flock->Set_BoidDistance(5);  // nothing

    r.B(0).Set_Position(88, 3, true);
    r.flock->Refresh_SID(0);
    EXPECT_EQ(r.B(0).Get_SID(), 17u);
    r.B(0).Set_Position(7, 3, true);
    r.flock->Refresh_SID(0);
    EXPECT_EQ(r.B(0).Get_SID(), 1u) << "found looking back";
    r.B(0).Set_Position(500, 3, true);
    r.flock->Refresh_SID(0);
    EXPECT_EQ(r.B(0).Get_SID(), 1u) << "nowhere: the sector stays";
    r.flock->Refresh_SID(4);
    EXPECT_TRUE(errors.has("Refresh_SID error index = 4"));
    EXPECT_FLOAT_EQ(r.flock->Get_RightDist(0), 3);
    EXPECT_FLOAT_EQ(r.flock->Get_LeftDist(0), 7);
    EXPECT_EQ(r.flock->Get_LeftDist(9), 0);
}

TEST_F(AiFlock, WholeSteeredRaceKeepsItsInvariants) {
    constexpr uint32_t n = 8;
    Race r(n, 300, 310, false, 80);
    for (uint32_t k = 0; k < n; ++k) {
        r.B(int(k)).Set_RunType(k % 4);
        r.B(int(k)).Set_Position(2, 1 + float(k), true);
    }
    r.flock->Set_Start(true);
    int steps = 0;
    std::vector<float> last(n, -1e9f);
    while (!r.flock->Get_Finish() && steps < 4 * 300) {
        r.flock->Flock_All();
        ++steps;
        std::vector<int> ranks;
        for (uint32_t k = 0; k < n; ++k) {
            zrAiBoid& b = r.B(int(k));
            ASSERT_TRUE(std::isfinite(b.Get_PosX()) && std::isfinite(b.Get_PosY())) << "step " << steps;
            ASSERT_GE(b.Get_Distance(), last[k] - 1) << "slot " << k << " step " << steps;
            last[k] = b.Get_Distance();
            ASSERT_GE(b.Get_PosY(), -1.0f);
            ASSERT_LE(b.Get_PosY(), W + 1);
            ranks.push_back(b.Get_Rank());
        }
        std::sort(ranks.begin(), ranks.end());
        std::vector<int> want(n);
        std::iota(want.begin(), want.end(), 1);
        ASSERT_EQ(ranks, want) << "step " << steps;
    }
    EXPECT_TRUE(r.flock->Get_Finish());
    std::vector<uint32_t> order = r.flock->Get_RankList();
    EXPECT_EQ(order.size(), size_t(n)) << "everybody finished before steering ended";
    std::sort(order.begin(), order.end());
    for (uint32_t k = 0; k < order.size(); ++k) EXPECT_EQ(order[k], k);
    EXPECT_FALSE(errors.has("Collision error"));
}

// The reach threshold t of r: sqrt(d2) < r exactly when d2 < t, checked on the
// floats around t and on the edge values.
TEST(AiFlockReach, SqrtBelowIsTheLeastFloatWhoseRootReaches) {
    const float inf = std::numeric_limits<float>::infinity();
    for (const float r :
         {2.5f, 2.25f, 1.0f, 0.7f, 3.0f * 1.0001f, 1e-20f, 1e19f, std::nextafter(2.25f, 3.0f)}) {
        SCOPED_TRACE(r);
        const float t = zrAiFlock::Sqrt_Below(r);
        EXPECT_GE(std::sqrt(t), r);
        EXPECT_LT(std::sqrt(std::nextafter(t, 0.0f)), r);
        float d2 = t;
        for (int k = 0; k < 8; ++k) d2 = std::nextafter(d2, 0.0f);
        for (int k = 0; k < 16; ++k, d2 = std::nextafter(d2, inf)) EXPECT_EQ(std::sqrt(d2) < r, d2 < t) << d2;
    }
    struct Edge {
        float r, t;
    };
    for (const Edge& e :
         {Edge{0, 0}, Edge{-1, 0}, Edge{inf, inf}, Edge{std::numeric_limits<float>::quiet_NaN(), -inf}}) {
        SCOPED_TRACE(e.r);
        EXPECT_EQ(zrAiFlock::Sqrt_Below(e.r), e.t);
    }
}

}  // namespace
