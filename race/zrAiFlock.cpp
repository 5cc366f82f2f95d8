/*
 * Runs a field of race runners one fixed step at a time and keeps each of them on the course.
 * Create_Boid builds and places the runners, then Flock_All moves them. With steering on, each
 * runner in turn sums the pulls of several rules, has the sum limited and moves; without steering
 * it moves by its own velocity. A second pass pushes runners out of each other and back between
 * the rails, and renews sector and distance before finish and ranks are worked out. The position
 * lanes and body cache shared by the pair tests hold good only inside the step, as _bPosFresh and
 * _bBackFresh tell.
 */
#include "race/zrAiFlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/CommonMessages.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrSetting.h"
#include "race/zrMapSector.h"
#include "race/zrPathList.h"

namespace {

using V4 = float __attribute__((vector_size(16)));
using V4i = int32_t __attribute__((vector_size(16)));

// Floats of n boids padded to whole groups of four.
size_t Lanes(size_t n) {
    // Rounds up to a multiple of four: 5 gives 8, 8 stays 8 and 0 stays 0.
    return (n + 3) / 4 * 4;
}

}  // namespace

// The setting is taken from the argument, else from the current object manager, else a default one
// owned here, so _Setting is not null afterwards. A missing path is likewise replaced by a default
// one. The setting passed in and the map are held as plain pointers and must outlive the flock;
// the map may be null.
zrAiFlock::zrAiFlock(std::shared_ptr<const zrPathInfo> PathInfo, const zrMapSector* MapSector,
                     const zrSetting* Setting)
    : _Setting(Setting), _PathInfo(std::move(PathInfo)), _MapSector(MapSector) {
    if (!_Setting)
        if (auto* om = zrObjectManager::Get_Current()) _Setting = om->Get_Setting();
    if (!_Setting) {
        _OwnSetting = std::make_unique<zrSetting>();
        _Setting = _OwnSetting.get();
    }
    if (!_PathInfo) _PathInfo = std::make_shared<const zrPathInfo>();
}

zrAiFlock::~zrAiFlock() = default;

// Starts the field afresh: the old runners are destroyed, so pointers from Get_Boid no longer
// hold. All runners are built before the first is placed, and they are placed in slot order,
// because each one copies its start sector from runner 0.
void zrAiFlock::Create_Boid(uint32_t NumAiBoid) {
    _BoidList.clear();
    _AiBoid.clear();
    _RankList.clear();
    _NumAiBoid = NumAiBoid;
    _AiBoid.reserve(NumAiBoid);
    _BoidList.reserve(NumAiBoid);
    _Order.clear();
    _Order.reserve(NumAiBoid);
    _Dist.reserve(NumAiBoid);
    _Finisher.reserve(NumAiBoid);
    _RankList.reserve(NumAiBoid);
    _Body.reserve(NumAiBoid);
    // No reach is negative, so -1 makes _Keep_Distance_On work out the threshold the first time it
    // needs it.
    _Reach.assign(NumAiBoid, -1);
    _ReachSq.assign(NumAiBoid, 0);
    _PosX.reserve(Lanes(NumAiBoid));
    _PosY.reserve(Lanes(NumAiBoid));
    for (uint32_t i = 0; i < NumAiBoid; ++i) _AiBoid.push_back(std::make_unique<zrAiBoid>(i, *this));
    for (uint32_t i = 0; i < NumAiBoid; ++i) _Create_Boid(i);
}

void zrAiFlock::_Create_Boid(uint32_t index) {
    zrAiBoid& b = *_AiBoid[index];
    const zrPathInfo& info = *_PathInfo;
    // The start places lie on a line with equal gaps: slot 3 stands three times the fStartNextX,
    // fStartNextY step away from StartPos.
    const float x = info.StartPos[0] + float(index) * info.fStartNextX;
    const float y = info.StartPos[1] + float(index) * info.fStartNextY;
    b.Set_Position(x, y, true);
    b.Set_NextPosition(x, y);

    const float L = float(info.iTotalDistance);
    // The energy grows with the course: a total distance of 1000 gives 800.
    b.Set_MaxEnergy(0.8f * L);
    b.Set_TotalDistance(L);

    // Without a map, or with a start place outside every sector, the runner keeps its position and
    // energy but gets no sector and no start velocity.
    const int sid = _MapSector ? _MapSector->Get_SectorID(x, y) : -1;
    if (sid < 0) {
        zrObjectManager::Error_Log("Get_SectorID error  x = " + std::to_string(x) +
                                   " y = " + std::to_string(y));
        return;
    }
    b.Set_SID(uint32_t(sid));
    // Every runner counts from runner 0's sector, so that the distances in Set_BoidDistance share
    // one zero point.
    b.Set_StartSID(_AiBoid[0]->Get_SID());
    const float* fwd = _MapSector->Get_Forward(sid);
    b.Set_Velocity(fwd[0], info.fStartBoidDir);
    b.Set_NextVelocity(fwd[0], info.fStartBoidDir);
}

// The flock keeps ownership of the returned runner. An index outside the field is logged and gives
// nullptr, so callers must check.
zrAiBoid* zrAiFlock::Get_Boid(int64_t index) {
    if (index < 0 || index >= int64_t(_AiBoid.size())) {
        zrObjectManager::Error_Log("Get_Boid error index = " + std::to_string(index));
        return nullptr;
    }
    return _AiBoid[size_t(index)].get();
}

// The flag lets one velocity error through for the flock; later ones, of any runner, are dropped.
void zrAiFlock::Log_VelocityError(uint32_t index, float vx, float vy) {
    if (_bVelError) return;
    _bVelError = true;
    zrObjectManager::Error_Log("Boid velocity error index = " + std::to_string(index) +
                               " vx = " + std::to_string(vx) + " vy = " + std::to_string(vy));
}

// ---- the step ----

namespace {

using Vec2 = zrAiBoid::Vec2;

// The cosine of 30 degrees and the same angle in radians. _Limit_Angle tests with the first and
// turns by the second, so they must change together.
constexpr float kCos30 = 0.8660254f;
constexpr float kTurn30 = 0.5235988f;
// The float one ulp above or below a non-negative float.
float Ulp_Up(float f) {
    // For non-negative floats the bit patterns, read as integers, are in the same order as the
    // values, so adding 1 gives the next float.
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    ++u;
    std::memcpy(&f, &u, sizeof f);
    return f;
}
float Ulp_Down(float f) {
    // The argument must be above 0: the bits of 0 would wrap round to a pattern that is not a
    // number.
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    --u;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

}  // namespace

// Returns bit b set when lane from + b lies nearer to (x, y) than the squared threshold far, for
// at most 64 lanes. The array length is a multiple of four, and from must be one too, since whole
// groups are loaded. A comparison with a value that is not a number is false, so padding lanes
// give 0 bits.
uint64_t zrAiFlock::_Near_Bits(uint32_t from, float x, float y, float far) const {
    // Four lanes at a time; each lane rounds as the scalar expression does.
    const uint32_t to = std::min<uint32_t>(uint32_t(_PosX.size()), from + 64);
    const V4 vx = {x, x, x, x}, vy = {y, y, y, y}, vf = {far, far, far, far};
    auto group = [&](uint32_t k) -> V4i {  // all ones in the lanes of k..k+3 in reach
        V4 X, Y;
        std::memcpy(&X, &_PosX[k], sizeof X);
        std::memcpy(&Y, &_PosY[k], sizeof Y);
        const V4 dx = X - vx, dy = Y - vy;
        return dx * dx + dy * dy < vf;
    };
#if defined(__SSE2__)
    if (from < to && to - from <= 16) {
        // A field of up to sixteen: its groups' lanes narrowed to a byte each, then a bit each.
        V4i g[4] = {};
        // With 12 lanes the count is 3: groups 2, 1 and 0 are loaded, and g[3] stays zero, leaving
        // bits 12 to 15 clear.
        switch ((to - from) / 4) {
            case 4:
                g[3] = group(from + 12);
                [[fallthrough]];
            case 3:
                g[2] = group(from + 8);
                [[fallthrough]];
            case 2:
                g[1] = group(from + 4);
                [[fallthrough]];
            default:
                g[0] = group(from);
        }
        // Packing with saturation keeps -1 as -1 and 0 as 0, and keeps the lane order, so bit k of
        // the final mask belongs to lane k.
        const __m128i lo = _mm_packs_epi32(__m128i(g[0]), __m128i(g[1]));
        const __m128i hi = _mm_packs_epi32(__m128i(g[2]), __m128i(g[3]));
        return uint32_t(_mm_movemask_epi8(_mm_packs_epi16(lo, hi)));
    }
#endif
    uint64_t bits = 0;
    for (uint32_t k = from; k < to; k += 4) {
#if defined(__SSE__)
        bits |= uint64_t(uint32_t(__builtin_ia32_movmskps(V4(group(k))))) << (k - from);
#else
        // Each lane keeps a bit of its own, 1, 2, 4 or 8, so joining them gives the same four bits
        // as the sign mask above.
        const V4i b = group(k) & V4i{1, 2, 4, 8};
        bits |= uint64_t(uint32_t(b[0] | b[1] | b[2] | b[3])) << (k - from);
#endif
    }
    return bits;
}

// Returns the threshold t for which sqrt(d2) < r exactly when d2 < t, which saves a root for each
// pair. For r = 2 the search steps just below 4 and back up, giving 4. With r not a number nothing
// is below the result, and with r at or under 0 no squared distance is.
float zrAiFlock::Sqrt_Below(float r) {
    if (std::isnan(r)) return -std::numeric_limits<float>::infinity();
    if (!(r > 0)) return 0;
    if (std::isinf(r)) return r;
    // The rounded root only grows with its argument, so the threshold is the
    // first float whose root reaches r; r * r lies within a few ulps of it.
    float t = r * r;
    while (t > 0 && std::sqrt(t) >= r) t = Ulp_Down(t);
    while (!std::isinf(t) && std::sqrt(t) < r) t = Ulp_Up(t);
    return t;
}

namespace {

float Len(const Vec2& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1]);
}

// Divides by the length unless it is 0 (or not a number).
Vec2 Normal(const Vec2& v) {
    const float l = Len(v);
    return l > 0 && std::isfinite(l) ? Vec2{v[0] / l, v[1] / l} : v;
}

// The corners lie flat as x, y pairs: corner 2 is P[4], P[5].
Vec2 Corner(const float* P, int k) {
    return {P[2 * k], P[2 * k + 1]};
}

float Cross(const Vec2& a, const Vec2& b) {
    return a[0] * b[1] - a[1] * b[0];
}

}  // namespace

// Flattened: the stages inline into the step, their results staying in registers.
__attribute__((flatten)) void zrAiFlock::Flock_All() {
    if (_bPush || _bFinish) return;
    const uint32_t n = uint32_t(_AiBoid.size());
    const bool steered = Get_Steered();
    // Positions side by side for the pair loops, kept as each boid moves.
    if (_PosX.size() != Lanes(n)) {
        // The lanes past the last boid are not a number: never near anything.
        _PosX.assign(Lanes(n), std::numeric_limits<float>::quiet_NaN());
        _PosY.assign(Lanes(n), std::numeric_limits<float>::quiet_NaN());
    }
    // The lanes are refilled at each step because positions may have changed between steps without
    // _Keep_Pos being called.
    _Fill_Pos();
    _bPosFresh = true;
    if (steered) {
        // Runners move one after another, so a runner sees those in lower slots where they now are
        // and those in higher slots where they were.
        for (uint32_t i = 0; i < n; ++i) {
            zrAiBoid& b = *_AiBoid[i];
            Vec2 acc{0, 0}, r;
            // Nothing of the steering moves the runner's sector or the finish, so the
            // end of steering is decided once for all its rules.
            const bool last = _Check_LastSector(i);
            if (!last && _Keep_Distance_On(i, r)) acc[0] += r[0], acc[1] += r[1];
            // The backward limit follows the course again from the same sector
            // and position: one plan, a fresh jitter for each use.
            Cruise cruise;
            Rail rail = _Rail_Of(i);
            if (!last) _Cruise_Plan_On(i, cruise, rail);
            // This rule, the rail rule and the backward limit all draw from _Random. Changing
            // their order, or adding a draw, changes the numbers that the later ones get.
            if (_Cruise_Draw(cruise, r)) acc[0] += r[0], acc[1] += r[1];
            float lv = -1;  // |v| once the rail rule has measured it and left v as it was
            // This rule may slow the runner's velocity itself, not just add to acc, so the rules
            // and limits after it work with the slowed value.
            if (!last && _Steer_ToEdge_On(i, r, rail, &lv)) acc[0] += r[0], acc[1] += r[1];
            if (!last && _Avoid_PatPat_On(i, r, rail)) acc[0] += r[0], acc[1] += r[1];
            float lw = -1;  // |v + acc| once the backward limit has measured it
            _Limit_Backward(i, acc, &cruise, &lw);
            // The angle limit comes last because the backward limit changes acc and could
            // otherwise bring back a turn that is too sharp.
            _Limit_Angle(i, acc, lw, lv);
            // The past position must be taken before the move: _Collision_Correction uses the line
            // from there to the new position to find where a rail was crossed.
            b.Change_PastPosition();
            b.Change_Velocity(acc);
            b.Change_Position1();
            _Keep_Pos(i);
            // The flag is set in the collision pass below and read by _Avoid_PatPat_On in the next
            // step, so it may be cleared only after the steering rules have run.
            b.Set_HitHead(false);
        }
    } else {
        for (uint32_t i = 0; i < n; ++i) {
            zrAiBoid& b = *_AiBoid[i];
            b.Change_Velocity();
            b.Change_PastPosition();
            b.Change_Position2();
            _Keep_Pos(i);
            b.Set_HitHead(false);
        }
    }
    // Body vectors and lines worked out when a collision test first needs them; a
    // correction that moves or turns its boid drops the boid's.
    _Body.assign(n, Body{});
    _bBackFresh = true;
    for (uint32_t i = 0; i < n; ++i) {
        zrAiBoid& b = *_AiBoid[i];
        const Vec2 v = b.Get_Velocity();
        const Vec2 p = b.Get_Position();
        _Correct_HorseCollision(i);
        _Collision_Correction(i);
        // Comparing bytes rather than values makes an unchanged position that is not a number
        // count as unmoved.
        const bool moved = std::memcmp(&p, &b.Get_Position(), sizeof p) != 0;
        if (moved) _Keep_Pos(i);
        // The cached body depends on position and heading, so a change of either makes it stale
        // for the runners that follow.
        if (moved || std::memcmp(&v, &b.Get_Velocity(), sizeof v) != 0) _Body[i].ok = false;
        // The distance is measured from the sector, which the correction above may just have
        // changed.
        Set_BoidDistance(i);
    }
    // From here on positions can change without the lanes or bodies following, so the pair tests
    // must go back to asking the runners themselves.
    _bBackFresh = false;
    _bPosFresh = false;
    _Check_FinishRace();
    _Refresh_Rank();
    if (_bStart) _Cal_Rank1Distance();
    if (steered) _Cal_GroupDistance();
}

bool zrAiFlock::_Keep_Distance(uint32_t i, Vec2& out) {
    return !_Check_LastSector(i) && _Keep_Distance_On(i, out);
}

// Pushes the runner away from the mean position of all runners in reach, itself included. With
// itself at (0, 0) and another at (1, 0) the mean is (0.5, 0), and the result is (-0.1, 0). A
// runner that is not an AI boid gets no push while it is being steered sideways. The caller must
// have checked the last sector.
bool zrAiFlock::_Keep_Distance_On(uint32_t i, Vec2& out) {
    zrAiBoid& me = *_AiBoid[i];
    if (!me.Get_AiBoid() && me.Get_ControlDir() != 0) return false;
    const Vec2& p = me.Get_Position();
    const float reach = me.Get_BoidData().Get_Temper() * 2.25f;
    // The threshold is searched for again only when the temper, and with it the reach, has
    // changed. A temper of 0.7 gives a reach of 1.575.
    if (i < _Reach.size() && _Reach[i] != reach) _Reach[i] = reach, _ReachSq[i] = Sqrt_Below(reach);
    // sqrt(d2) < reach exactly when d2 < far.
    const float far = i < _Reach.size() ? _ReachSq[i] : Sqrt_Below(reach);
    Vec2 sum{0, 0};
    int count = 0;
    if (_bPosFresh) {
        // The runners in reach, then their sums in slot order.
        const float *X = _PosX.data(), *Y = _PosY.data();
        // Clearing the lowest set bit walks the slots upwards, as the plain loop below does, so
        // both branches add in the same order and round alike.
        for (uint32_t base = 0; base < _AiBoid.size(); base += 64)
            for (uint64_t in = _Near_Bits(base, p[0], p[1], far); in != 0; in &= in - 1) {
                const uint32_t k = base + uint32_t(__builtin_ctzll(in));
                sum[0] += X[k], sum[1] += Y[k], ++count;
            }
    } else {
        for (const auto& o : _AiBoid) {
            const Vec2& q = o->Get_Position();
            const float dx = q[0] - p[0], dy = q[1] - p[1];
            if (dx * dx + dy * dy < far) sum[0] += q[0], sum[1] += q[1], ++count;
        }
    }
    if (count == 0) {  // a position that is not a number is nobody's neighbour
        out = {0, 0};
        return true;
    }
    out = {0.2f * (p[0] - sum[0] / float(count)), 0.2f * (p[1] - sum[1] / float(count))};
    return true;
}

bool zrAiFlock::_Cruising(uint32_t i, Vec2& out) {
    Cruise c;
    _Cruise_Plan(i, c);
    return _Cruise_Draw(c, out);
}

// Turns a plan into a direction. A div of 0 marks a plan without jitter: its base is returned as
// it is, with no random draw and no scaling. Otherwise, with base (4, 0), div 10 and a draw of 30,
// the vector becomes (4, 3) and then (0.8, 0.6).
bool zrAiFlock::_Cruise_Draw(const Cruise& c, Vec2& out) {
    if (!c.ok) return false;
    out = c.base;
    if (c.div == 0) return true;
    out[1] += float(_Random.Random(c.lo, c.hi)) / c.div;
    out = Normal(out);
    return true;
}

// Holds the sector and position of this moment, so one must not be used further once the runner
// has moved.
zrAiFlock::Rail zrAiFlock::_Rail_Of(uint32_t i) const {
    const zrAiBoid& b = *_AiBoid[i];
    Rail r;
    r.sec = Get_Sector(b.Get_SID());
    r.x = b.Get_PosX(), r.y = b.Get_PosY();
    return r;
}

void zrAiFlock::_Cruise_Plan(uint32_t i, Cruise& c) {
    c.ok = false;
    if (_Check_LastSector(i)) return;
    Rail rail = _Rail_Of(i);
    _Cruise_Plan_On(i, c, rail);
}

// Chooses where the runner should head, by the angle of the next sector: up to 0.05 is treated as
// straight, more as a curve. It sets c only when it finds a target and never clears c.ok, so the
// caller must pass a plan that is not yet ok. Sectors missing near the end of the course simply
// leave no plan.
void zrAiFlock::_Cruise_Plan_On(uint32_t i, Cruise& c, Rail& rail) {
    zrAiBoid& me = *_AiBoid[i];
    const int64_t s = me.Get_SID();
    const Vec2& p = me.Get_Position();
    const float a = _MapSector->Get_Angle(s + 1);
    const float* F = _MapSector->Get_Forward(s + 2);
    auto C = [this](int64_t k) -> const float* { return _MapSector->Get_SectorCenter2(k); };
    // The curve target: the next second centre, or a blend of the two after it.
    auto target = [&](float near, float w, Vec2& T) {
        const float* c1 = C(s + 1);
        const float* c2 = C(s + 2);
        const float* c3 = C(s + 3);
        // The sharper the curve, the nearer the target: above 0.4 the next centre, above 0.3 the
        // second, otherwise a point between the second and third.
        if (a > 0.4f) {
            if (!c1) return false;
            T = {c1[0], c1[1]};
        } else if (a > 0.3f) {
            if (!c2) return false;
            T = {c2[0], c2[1]};
        } else {
            if (!c2 || !c3) return false;
            // Near the rail the second centre weighs 0.65: with centres (10, 0) and (20, 10) the
            // target is (13.5, 3.5). Elsewhere the weight grows with the slot, for AI boids from
            // 0.43 to 0.605 at slot 5, so the runners do not all aim at one point.
            if (rail.Dist() < near) w = 0.65f;
            T = {w * c2[0] + (1 - w) * c3[0], w * c2[1] + (1 - w) * c3[1]};
        }
        return true;
    };
    // The rule's vector and its jitter: Random(lo, hi) / div on the second component.
    auto plan = [&c](Vec2 base, int32_t lo, int32_t hi, float div) { c = {true, base, lo, hi, div}; };
    Vec2 T;
    if (!me.Get_AiBoid()) {
        if (a <= 0.05f) {
            me.Set_NeedTurn(false);
            if (F) plan({F[0], F[1]}, 0, 0, 0);
            return;
        }
        me.Set_NeedTurn(true);
        if (target(0.8f, 0.43f + 0.018f * float(i), T)) plan({T[0] - p[0], T[1] - p[1]}, -60, 60, 10);
        return;
    }
    if (a <= 0.05f) {
        if (rail.Is_Inner()) {
            // The jitter here is small, a draw of 60 adding 0.06 to the forward vector, while the
            // branch below adds 6 to a vector that spans several sectors.
            if (F) plan({F[0], F[1]}, -60, 60, 1000);
        } else {
            const float* c3 = C(s + 3);
            if (c3) plan({c3[0] - p[0], c3[1] - p[1]}, -60, 60, 10);
        }
        return;
    }
    // In a curve the draws for AI boids run from -70 to 0, so the jitter only ever lowers the
    // second component, by up to 7.
    if (target(1.7f, 0.43f + 0.035f * float(i), T)) plan({T[0] - p[0], T[1] - p[1]}, -70, 0, 10);
}

bool zrAiFlock::_Steer_ToEdge(uint32_t i, Vec2& out) {
    if (_Check_LastSector(i)) return false;
    Rail rail = _Rail_Of(i);
    return _Steer_ToEdge_On(i, out, rail, nullptr);
}

// Scales the rail's force by a power that grows with speed. With base 0.2 the factor is 1 at speed
// 1.75 and 5 at 2.75; with base 0.5, used on straights, it is 2 at 2.75. At speed 1 or below there
// is no force. When lvOut is given it receives the speed, or -1 if this rule changed the velocity.
bool zrAiFlock::_Steer_ToEdge_On(uint32_t i, Vec2& out, Rail& rail, float* lvOut) {
    zrAiBoid& me = *_AiBoid[i];
    const int64_t s = me.Get_SID();
    const Vec2 f = rail.Edge_Force();
    Vec2& v = me.Get_Velocity();
    const float sp = Len(v);
    if (lvOut) *lvOut = sp;
    if (!me.Get_AiBoid()) {
        if (me.Get_ControlDir() != 0 || !(sp > 1)) return false;
        out = {f[0] * float(std::pow(0.2, 1.75 - double(sp))), 0};
        return true;
    }
    if (!(sp > 1)) {
        out = {0, 0};
        return true;
    }
    const float a = _MapSector->Get_Angle(s + 2);
    if (a > 0.05f) {
        const float P = float(std::pow(0.2, 1.75 - double(sp)));
        if (a > 0.2f) {
            // Curves above 0.2 also brake the runner: an angle of 0.5 leaves 0.5 * 0.9 = 0.45 of
            // the velocity. The force below still uses the speed from before braking.
            const float m = a > 0.4f ? 0.9f : a > 0.3f ? 0.95f : 1.0f;
            const float k = (1 - a) * m;
            v[0] *= k, v[1] *= k;
            if (lvOut) *lvOut = -1;
        }
        // The first component gets the full force, the second a random share between -0.6 and 0.6
        // of it.
        out = {f[0] * P, f[1] * P * float(_Random.Random(-60, 60)) / 100};
        return true;
    }
    const float P = float(std::pow(0.5, 1.75 - double(sp)));
    out = {f[0] * P, f[1] * P};
    return true;
}

bool zrAiFlock::_Avoid_PatPat(uint32_t i, Vec2& out) {
    if (_Check_LastSector(i)) return false;
    Rail rail = _Rail_Of(i);
    return _Avoid_PatPat_On(i, out, rail);
}

// Acts only after the last collision pass found this runner running into one from behind. With a
// curve ahead it follows the rail's force; on a straight both components get -0.05 of the heading,
// so 0.4 gives -0.02.
bool zrAiFlock::_Avoid_PatPat_On(uint32_t i, Vec2& out, Rail& rail) {
    zrAiBoid& me = *_AiBoid[i];
    if (!me.Get_HitHead()) {
        out = {0, 0};
        return true;
    }
    const int64_t s = me.Get_SID();
    if (_MapSector->Get_Angle(s + 3) > 0) {
        out = rail.Edge_Force();
    } else {
        const float h = -0.05f * me.Get_Dir();
        out = {h, h};
    }
    return true;
}

void zrAiFlock::_Limit_Backward(uint32_t i, Vec2& acc) {
    _Limit_Backward(i, acc, nullptr, nullptr);
}

// Scales an AI boid's acc to length 1 and then keeps v + acc from pointing against the cruising
// direction. If no direction can be drawn, acc stays at length 1. lwOut is written only when the
// sum's length is known.
void zrAiFlock::_Limit_Backward(uint32_t i, Vec2& acc, const Cruise* cruise, float* lwOut) {
    zrAiBoid& me = *_AiBoid[i];
    if (!me.Get_AiBoid()) return;
    const float la = Len(acc);
    if (!(la > 0) || !std::isfinite(la)) return;
    acc = {acc[0] / la, acc[1] / la};
    Cruise own;
    if (!cruise) _Cruise_Plan(i, own), cruise = &own;
    Vec2 u;
    if (!_Cruise_Draw(*cruise, u)) return;
    const Vec2& v = me.Get_Velocity();
    const Vec2 w{v[0] + acc[0], v[1] + acc[1]};
    const float lu = Len(u), lw = Len(w);
    if (lwOut) *lwOut = lw;  // |v + acc| while acc stays as it is
    if (!(lu > 0) || !(lw > 0)) return;
    const float c = (u[0] * w[0] + u[1] * w[1]) / (lu * lw);
    if (c < 0) {
        // Adds just enough of u to cancel the backward part: with u = (1, 0) and w = (-0.5, 1), k
        // is 0.5 and the sum becomes (0, 1), square to u.
        const float k = -c * lw / lu;
        acc[0] += u[0] * k, acc[1] += u[1] * k;
        if (lwOut) *lwOut = -1;
    }
}

void zrAiFlock::_Limit_Angle(uint32_t i, Vec2& acc) {
    _Limit_Angle(i, acc, -1, -1);
}

// Limits the turn of one step to 30 degrees while keeping the length of v + acc. With v = (1, 0)
// and v + acc = (0, 1) the new velocity is to be (0.866, 0.5), so acc becomes (-0.134, 0.5). A
// negative known length means that it must be measured here.
void zrAiFlock::_Limit_Angle(uint32_t i, Vec2& acc, float lwKnown, float lvKnown) {
    const Vec2& v = _AiBoid[i]->Get_Velocity();
    const Vec2 w{v[0] + acc[0], v[1] + acc[1]};
    const float lv = lvKnown >= 0 ? lvKnown : Len(v), lw = lwKnown >= 0 ? lwKnown : Len(w);
    if (!(lv > 0) || !(lw > 0)) return;
    if ((v[0] * w[0] + v[1] * w[1]) / (lv * lw) >= kCos30) return;
    float angle;
    if (v[0] != 0)
        angle = std::atan(v[1] / v[0]) + (v[0] < 0 ? zrAiBoid::kPi : 0.0f);
    else
        angle = v[1] > 0 ? zrAiBoid::kPi / 2 : -zrAiBoid::kPi / 2;
    // The sign of the cross product tells to which side w lies; a w exactly opposite to v takes
    // the negative turn.
    const float delta = w[0] * v[1] - w[1] * v[0] < 0 ? kTurn30 : -kTurn30;
    acc = {lw * std::cos(angle + delta) - v[0], lw * std::sin(angle + delta) - v[1]};
}

void zrAiFlock::_Fill_Pos() {
    const uint32_t n = uint32_t(_AiBoid.size());
    for (uint32_t g = 0; g < n; g += 4) {
        V4 X, Y;
        std::memcpy(&X, &_PosX[g], sizeof X);
        std::memcpy(&Y, &_PosY[g], sizeof Y);
        // Only lanes with a runner are overwritten; the padding keeps its not-a-number values.
        for (uint32_t k = 0; k < 4 && g + k < n; ++k)
            X[k] = _AiBoid[g + k]->Get_PosX(), Y[k] = _AiBoid[g + k]->Get_PosY();
        std::memcpy(&_PosX[g], &X, sizeof X);
        std::memcpy(&_PosY[g], &Y, sizeof Y);
    }
}

void zrAiFlock::_Keep_Pos(uint32_t j) {
    // The whole group of four at once, as _Near_Bits loads it: a group loaded just after a
    // store to one of its lanes would wait for that store to leave the core.
    const V4i lane = V4i{0, 1, 2, 3} == V4i{1, 1, 1, 1} * int32_t(j % 4);
    const float x = _AiBoid[j]->Get_PosX(), y = _AiBoid[j]->Get_PosY();
    // For j = 6 the group starts at 4 and only its third lane is replaced; the other three are
    // written back unchanged.
    float* gx = &_PosX[j / 4 * 4];
    float* gy = &_PosY[j / 4 * 4];
    V4 X, Y;
    std::memcpy(&X, gx, sizeof X);
    std::memcpy(&Y, gy, sizeof Y);
    X = lane ? V4{x, x, x, x} : X;
    Y = lane ? V4{y, y, y, y} : Y;
    std::memcpy(gx, &X, sizeof X);
    std::memcpy(gy, &Y, sizeof Y);
}

Vec2 zrAiFlock::_Body_Back(uint32_t j) const {
    // 2 (cos t, sin t) with t = pi/2 - heading, which is -2 v / |v| whenever
    // v.x is not 0; the heading's own rule for v.x = 0 keeps the angle form.
    const zrAiBoid& b = *_AiBoid[j];
    const float vx = b.Get_VelX(), vy = b.Get_VelY();
    const float l = std::sqrt(vx * vx + vy * vy);
    // For v = (3, 4) this gives (-1.2, -1.6). A length that is 0, infinite or not a number would
    // spoil the division, so it takes the angle form too.
    if (vx != 0 && l > 0 && std::isfinite(l)) return {-2 * vx / l, -2 * vy / l};
    const float theta = zrAiBoid::kPi / 2 - b.Get_Dir();
    return {2 * std::cos(theta), 2 * std::sin(theta)};
}

zrAiFlock::Body zrAiFlock::_Make_Body(uint32_t j) const {
    Body b;
    b.ok = true;
    b.back = _Body_Back(j);
    const Vec2 q{_AiBoid[j]->Get_PosX(), _AiBoid[j]->Get_PosY()};
    const Vec2& h = b.back;
    // The line runs from 2 units behind the runner to 2 units ahead of it, so it passes through
    // its position.
    b.line.Set(q[0] + h[0], q[1] + h[1], q[0] - h[0], q[1] - h[1]);
    return b;
}

// Moves runner i, and never the other one, out of each body that it overlaps. A runner counts as
// overlapping when it is within _fHorseLength of the other's position and within _fHorseWidth of
// its body line.
void zrAiFlock::_Correct_HorseCollision(uint32_t i) {
    zrAiBoid& me = *_AiBoid[i];
    Vec2 m = me.Get_Position();
    const uint32_t n = uint32_t(_AiBoid.size());
    Body own;  // the body of the other runner outside the collision stage
    // The others in slot order, each against where this runner is by then: the ones in
    // reach of m in blocks of 64, looked for again past the one that moved it.
    for (uint32_t base = 0; base < n; base += 64) {
        const uint32_t end = std::min(n, base + 64);
        auto near = [&](uint32_t from) {
            uint64_t bits = 0;
            if (_bPosFresh) {
                bits = _Near_Bits(base, m[0], m[1], _fHorseLengthSq);
            } else {
                for (uint32_t j = base; j < end; ++j) {
                    const float dx = _AiBoid[j]->Get_PosX() - m[0], dy = _AiBoid[j]->Get_PosY() - m[1];
                    bits |= uint64_t(dx * dx + dy * dy < _fHorseLengthSq) << (j - base);
                }
            }
            // The runner is at distance 0 from itself and would otherwise collide with itself.
            if (i >= base && i < end) bits &= ~(uint64_t(1) << (i - base));
            const uint32_t skip = from - base;
            // After slot 63 of a block the shift would be 64, which is undefined for a 64-bit
            // value, so nothing is left instead.
            return skip >= 64 ? 0 : bits & (~uint64_t(0) << skip);
        };
        for (uint64_t bits = near(base); bits != 0;) {
            const uint32_t j = base + uint32_t(__builtin_ctzll(bits));
            bits &= bits - 1;
            // The stage's lanes follow every move, so they hold the other's position.
            const Vec2 q =
                _bPosFresh ? Vec2{_PosX[j], _PosY[j]} : Vec2{_AiBoid[j]->Get_PosX(), _AiBoid[j]->Get_PosY()};
            const Vec2 d{m[0] - q[0], m[1] - q[1]};
            // During the collision pass a body is made once and shared until its runner changes;
            // outside it the cache may be stale, so a new one is made for each test.
            const Body& B = !_bBackFresh  ? (own = _Make_Body(j))
                            : _Body[j].ok ? _Body[j]
                                          : (_Body[j] = _Make_Body(j));
            const Vec2& h = B.back;
            const zrSector::Line_Terms& body = B.line;
            if (!body.Within(m[0], m[1], _fHorseWidth)) continue;
            const float c = std::sqrt(d[0] * d[0] + d[1] * d[1]);  // below _fHorseLength
            // On the same spot: out behind the other runner.
            const Vec2 u = c > 0 ? Vec2{d[0] / c, d[1] / c} : Vec2{h[0] / 2, h[1] / 2};
            Vec2 ab{q[0] + _fHorseLength * u[0], q[1] + _fHorseLength * u[1]};
            const float r = body.Distance(ab[0], ab[1]);
            if (r > _fHorseWidth) {
                // The body line passes through q, so the distance to it shrinks in step with the
                // distance from q. With length 4, width 1 and r = 2, k is 2 and the runner ends
                // exactly one width from the line.
                const float k = _fHorseWidth / r * _fHorseLength;
                ab = {q[0] + k * u[0], q[1] + k * u[1]};
            } else if (h[0] * u[0] + h[1] * u[1] > 0) {
                // u points from the other runner to this one and h points backwards, so a positive
                // product means that this runner is behind the other.
                me.Set_HitHead(true);
                me.Add_Collide();
            }
            m = ab;
            me.Set_Position(m[0], m[1], false);
            // The remaining bits were worked out for the old position. Slots up to j are not
            // tested again, so the loop ends even in a dense pack.
            bits = near(j + 1);
        }
    }
}

// Gives the point where the endless lines AB and CD meet: (0, 0)-(2, 2) and (0, 2)-(2, 0) give (1,
// 1). e grows with both lengths as well as the angle, so a very short AB also counts as parallel:
// 0.05 against a side of 2 gives at most 0.1, and A is returned.
Vec2 zrAiFlock::_Intersection(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
    const Vec2 ab{A[0] - B[0], A[1] - B[1]}, cd{C[0] - D[0], C[1] - D[1]};
    const float e = Cross(ab, cd);
    if (!(std::fabs(e) >= 0.101217612f)) return A;
    const float p = A[0] * B[1] - B[0] * A[1], q = C[0] * D[1] - D[0] * C[1];
    return {(p * cd[0] - ab[0] * q) / e, (p * cd[1] - ab[1] * q) / e};
}

// First tries to confirm the runner in its own sector or a neighbouring one, which changes nothing
// but the sector. Failing that, it places the runner where its path met the rail, shifted inwards,
// and turns its velocity along that rail.
void zrAiFlock::_Collision_Correction(uint32_t i) {
    zrAiBoid& me = *_AiBoid[i];
    const int64_t s = me.Get_SID();
    const float* S = _MapSector ? _MapSector->Get_Point(s) : nullptr;
    if (!S) return;
    const Vec2 p = me.Get_Position();
    // The cross products whose signs Cross_ProductSign gives, compared as they are: a
    // product that is not a number is neither above nor below 0, as its sign is 0.
    auto cross = [&](const float* Q, int a, int b) {
        return zrSector::Cross_Product(p[0], p[1], Q[2 * a], Q[2 * a + 1], Q[2 * b], Q[2 * b + 1]);
    };
    const float I = cross(S, 3, 1), O = cross(S, 0, 2), Fr = cross(S, 1, 0);
    // The local lookup of Get_SectorID(s, p) with the products above: these are its
    // inner, outer and front tests of sector s (and of s + 1 for N's two).
    auto back = [&] { return s > 0 && _MapSector->Get_InSector(s - 1, p[0], p[1]) ? int(s - 1) : -1; };
    int64_t K = s;
    if (Fr < 0) {
        const float* N = _MapSector->Get_Point(s + 1);
        if (!N) return;
        // K names the sector whose sides are used if the runner must be put back.
        K = s + 1;
        if (cross(N, 3, 1) > 0 && cross(N, 0, 2) > 0) {
            // Not in s (its front test failed); s + 1 needs its rear and front.
            const zrSector& next = *_MapSector->Get_Sector(s + 1);
            const int id = next.Get_InRear(p[0], p[1]) && next.Get_InFront(p[0], p[1]) ? int(s + 1) : back();
            // A negative id means that no neighbour holds the position, so control falls through
            // to the correction.
            if (id >= 0) {
                me.Set_SID(uint32_t(id));
                return;
            }
        }
    } else if (I > 0 && O > 0) {
        // Fr > 0 is false for a front product of 0 and for one that is not a number.
        const zrSector& here = *_MapSector->Get_Sector(s);
        int id = int(s);
        if (!(Fr > 0 ? here.Get_InRear(p[0], p[1]) : here.Get_InSector(p[0], p[1])))
            id = _MapSector->Get_InSector(s + 1, p[0], p[1]) ? int(s + 1) : back();
        if (id >= 0) {
            me.Set_SID(uint32_t(id));
            return;
        }
    }
    const float* P = _MapSector->Get_Point(K);
    const Vec2& past = me.Get_PastPosition();
    Vec2 X, e;
    if (!(I > 0)) {
        X = _Intersection(p, past, Corner(P, 1), Corner(P, 3));
        // e runs along the side from rear to front, and serves both for the inward shift and as
        // the new running direction.
        e = {P[2] - P[6], P[3] - P[7]};
        const Vec2 f = Normal(e);
        // The shift is a quarter turn from e, 0.35 long; the outer side below turns the other way
        // and shifts by 0.8. Without it the point would lie on the rail itself, where the strict
        // side tests fail.
        X[0] += 0.35f * -f[1], X[1] += 0.35f * f[0];
    } else {
        X = _Intersection(p, past, Corner(P, 0), Corner(P, 2));
        e = {P[0] - P[4], P[1] - P[5]};
        if (!(O > 0)) {
            const Vec2 f = Normal(e);
            X[0] += 0.8f * f[1], X[1] += 0.8f * -f[0];
        }
    }
    int c = _MapSector->Get_SectorID(s, X[0], X[1]);
    // If the corrected point is in no sector near s, the position before the move is tried
    // instead.
    if (c < 0) {
        X = past;
        c = _MapSector->Get_SectorID(s, X[0], X[1]);
    }
    if (c < 0) {
        // As a last resort the uncorrected position is looked for up to 8 sectors ahead, then
        // behind; if found, only the sector changes.
        int id = _MapSector->Get_ForwardSectorID(s, 8, p[0], p[1]);
        if (id < 0) id = _MapSector->Get_BackwardSectorID(s, 8, p[0], p[1]);
        if (id >= 0) {
            me.Set_SID(uint32_t(id));
            return;
        }
        _Log_CollisionError(p[0], p[1]);
        return;
    }
    me.Set_SID(uint32_t(c));
    // Without steering the runner keeps its position and velocity, and only its sector is renewed.
    if (!Get_Steered()) return;
    const float speed = me.Get_SqrtVelocity();
    const float le = Len(e);
    me.Set_Position(X[0], X[1], false);
    if (le > 0 && std::isfinite(speed)) {
        // An AI boid keeps its whole speed along the rail, others a tenth: speed 0.6 along e = (0,
        // 3) gives (0, 0.6) or (0, 0.06).
        const float k = speed / le * (me.Get_AiBoid() ? 1.0f : 0.1f);
        me.Set_Velocity(e[0] * k, e[1] * k);
    }
    me.Add_Collide();
}

void zrAiFlock::_Log_CollisionError(float x, float y) {
    if (_bCollError) return;
    _bCollError = true;
    if (zrMain::Get_Log())
        zrObjectManager::Error_Log("Collision error x=" + std::to_string(x) + " y=" + std::to_string(y));
}

// Measures the way run since the start. A sector at 120 with 3 past its rear, a start sector at
// 100 and a start offset of 2 give 21. If either sector is missing the old distance stays.
void zrAiFlock::Set_BoidDistance(int64_t index) {
    if (index < 0 || index >= int64_t(_AiBoid.size())) return;
    zrAiBoid& b = *_AiBoid[size_t(index)];
    const zrSector* sec = Get_Sector(b.Get_SID());
    const zrSector* st = Get_Sector(b.Get_StartSID());
    if (!sec || !st) return;
    const float rear = sec->Rear_Distance(b.Get_PosX(), b.Get_PosY());
    // A negative value means not yet set: the first runner measured fixes the start offset for the
    // whole field.
    if (_fStDist < 0) _fStDist = rear;
    b.Set_Distance(sec->Get_Distance() + rear - st->Get_Distance() - _fStDist);
}

void zrAiFlock::Refresh_SID(int64_t index) {
    if (index < 0 || index >= int64_t(_AiBoid.size())) {
        zrObjectManager::Error_Log("Refresh_SID error index = " + std::to_string(index));
        return;
    }
    if (!_MapSector) return;
    zrAiBoid& b = *_AiBoid[size_t(index)];
    const Vec2& p = b.Get_Position();
    // Looks ahead over as many sectors as the course has, then up to 16 back. If neither finds the
    // position, the old sector stays.
    int id = _MapSector->Get_ForwardSectorID(b.Get_SID(), int(_MapSector->Get_NumSector()), p[0], p[1]);
    if (id < 0) id = _MapSector->Get_BackwardSectorID(b.Get_SID(), 16, p[0], p[1]);
    if (id >= 0) b.Set_SID(uint32_t(id));
}

// The distance to the outer side; its counterpart below gives the inner one. Both return 0 for a
// bad index or a missing sector, which makes On_RecvMsg refuse the sideways move.
float zrAiFlock::Get_LeftDist(int64_t index) const {
    if (index < 0 || index >= int64_t(_AiBoid.size())) return 0;
    const zrAiBoid& b = *_AiBoid[size_t(index)];
    const zrSector* sec = Get_Sector(b.Get_SID());
    return sec ? sec->Outer_Distance(b.Get_PosX(), b.Get_PosY()) : 0.0f;
}

float zrAiFlock::Get_RightDist(int64_t index) const {
    if (index < 0 || index >= int64_t(_AiBoid.size())) return 0;
    const zrAiBoid& b = *_AiBoid[size_t(index)];
    const zrSector* sec = Get_Sector(b.Get_SID());
    return sec ? sec->Inner_Distance(b.Get_PosX(), b.Get_PosY()) : 0.0f;
}

// Returns whether the message type belongs to the flock, not whether it had an effect: a bad index
// or a refused move still gives true.
bool zrAiFlock::On_RecvMsg(uint16_t usType, int64_t dwDa1, uint16_t usData, const std::string* StrJson) {
    const bool valid = dwDa1 >= 0 && dwDa1 < int64_t(_AiBoid.size());
    zrAiBoid* b = valid ? _AiBoid[size_t(dwDa1)].get() : nullptr;
    switch (usType) {
        case Common::ZRI_BOID_HIT:
        case Common::ZRI_BOID_MOVE_FORWARD:
        case Common::ZRI_BOID_MOVE_DOWNWARD:
            if (b) b->On_RecvMsg(usType, int32_t(dwDa1), usData, StrJson);
            return true;
        case Common::ZRI_BOID_MOVE_LEFT:
            // A move to the left needs more than 8 units to the outer side, one to the right only
            // more than 0.8 to the inner side.
            if (b && Get_LeftDist(dwDa1) > 8) b->On_RecvMsg(usType, int32_t(dwDa1), usData, StrJson);
            return true;
        case Common::ZRI_BOID_MOVE_RIGHT:
            if (b && Get_RightDist(dwDa1) > 0.8f) b->On_RecvMsg(usType, int32_t(dwDa1), usData, StrJson);
            return true;
        default:
            return false;
    }
}
