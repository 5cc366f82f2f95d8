// The runners of a race scene as boids: creates one per gate slot, places it
// in the starting gate and advances all of them once per fixed step (steered
// locally, or gliding toward the server's positions), then separates runners,
// keeps them inside the rails, measures race distances, and decides finishes,
// places and group gaps. It owns the boids, the table-driven random numbers of
// the steering (seed 0, step 3) and the course layout; the settings record and
// the sector strip belong to whoever made the flock. The step works on values
// and reserved lists: it allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrRandom.h"
#include "race/zrAiBoid.h"
#include "race/zrMapSector.h"
#include "race/zrSector.h"

class zrPathInfo;
class zrSetting;

class zrAiFlock {
public:
    // Null settings: the running object manager's, else built-in defaults.
    // A null strip answers no sector.
    zrAiFlock(std::shared_ptr<const zrPathInfo> PathInfo, const zrMapSector* MapSector,
              const zrSetting* Setting = nullptr);
    ~zrAiFlock();
    zrAiFlock(const zrAiFlock&) = delete;
    zrAiFlock& operator=(const zrAiFlock&) = delete;

    // Replaces the boids by NumAiBoid new ones placed in the gate.
    void Create_Boid(uint32_t NumAiBoid);
    // The boid of a slot; outside 0..n-1 logs and answers null.
    zrAiBoid* Get_Boid(int64_t index);

    uint32_t Get_NumBoid() const { return _NumAiBoid; }
    uint32_t Get_Rank1() const { return _iRank1; }
    zrRandom& Get_Random() { return _Random; }
    const zrPathInfo* Get_PathInfo() const { return _PathInfo.get(); }
    // Slots in finishing order.
    const std::vector<uint32_t>& Get_RankList() const { return _RankList; }
    int32_t Get_RSFPS() const { return _iRSFPS; }
    void Set_RSFPS(int32_t i) { _iRSFPS = i; }
    void Set_Start(bool b) { _bStart = b; }
    void Set_Push(bool b) { _bPush = b; }
    void Set_AILag(bool b) { _bAILag = b; }
    void Set_AIServer(bool b) { _bAIServer = b; }
    const zrSector* Get_Sector(int64_t iSID) const {
        return _MapSector ? _MapSector->Get_Sector(iSID) : nullptr;
    }
    const zrMapSector* Get_MapSector() const { return _MapSector; }
    const zrSetting& Get_Setting() const { return *_Setting; }

    bool Get_Push() const { return _bPush; }
    bool Get_Start() const { return _bStart; }
    bool Get_Finish() const { return _bFinish; }
    bool Get_RankFinish() const { return _bRankFinish; }
    uint32_t Get_FinishSID() const { return _iFinishSID; }
    // A runner was lost off the strip this race (logged once).
    bool Get_CollError() const { return _bCollError; }
    // Steered: the flock steers locally and the race has started.
    bool Get_Steered() const { return (_bAIServer || _bAILag) && _bStart; }

    // One fixed step of every boid; nothing while paused or finished.
    void Flock_All();
    // The sector searched again around the boid's last one (after a snap).
    void Refresh_SID(int64_t index);
    // The race distance from the boid's sector and its rear edge.
    void Set_BoidDistance(int64_t index);
    // Distance from the outer (left) and inner (right) rail of the boid's
    // sector; 0 for a bad index or a missing sector.
    float Get_LeftDist(int64_t index) const;
    float Get_RightDist(int64_t index) const;
    // The player's race inputs, da1 being the slot: true when the id is one.
    bool On_RecvMsg(uint16_t usType, int64_t dwDa1, uint16_t usData, const std::string* StrJson);

    // Completes the finishing order with the runners still running.
    void Cal_EndRank();
    // The runner furthest along (first slot on a tie); slot 0 when nobody measured.
    zrAiBoid* Get_R1Boid();
    // Average per-step advance of the front of the race.
    float Get_AvgX() const;
    float Get_AvgY() const;
    // Running order of the last step (unfinished runners, furthest first).
    const std::vector<zrAiBoid*>& Get_BoidList() const { return _BoidList; }

    // A boid whose velocity cannot be rescaled: one error line per race.
    void Log_VelocityError(uint32_t index, float vx, float vy);

    // The least float t with sqrt(t) >= r, so that sqrt(d2) < r exactly when d2 < t
    // for every d2 >= 0 (and for none that is not a number).
    static float Sqrt_Below(float r);

    using Vec2 = zrAiBoid::Vec2;

    // ---- public for tests ----
    // True once the boid is past the end of steering (marks it on reaching it).
    bool _Check_LastSector(uint32_t index) {
        if (index >= _AiBoid.size()) return true;
        zrAiBoid& b = *_AiBoid[index];
        if (b.Get_LastSector()) return true;
        const int64_t sid = b.Get_SID();
        const int64_t num = _MapSector ? int64_t(_MapSector->Get_NumSector()) : 0;
        if (sid < num - 4 && (_iFinishSID == 0 || sid < int64_t(_iFinishSID) + 8)) return false;
        _Mark_LastSector(b);
        return true;
    }
    // Line-line intersection of A-B and C-D; A for nearly parallel lines.
    static zrAiBoid::Vec2 _Intersection(const zrAiBoid::Vec2& A, const zrAiBoid::Vec2& B,
                                        const zrAiBoid::Vec2& C, const zrAiBoid::Vec2& D);
    // The stages of the step, open to tests and tools.
    // Steering rules: false = none (nothing added).
    bool _Keep_Distance(uint32_t i, Vec2& out);
    bool _Cruising(uint32_t i, Vec2& out);
    bool _Steer_ToEdge(uint32_t i, Vec2& out);
    bool _Avoid_PatPat(uint32_t i, Vec2& out);
    void _Limit_Backward(uint32_t i, Vec2& acc);
    void _Limit_Angle(uint32_t i, Vec2& acc);
    void _Correct_HorseCollision(uint32_t i);
    void _Collision_Correction(uint32_t i);
    void _Log_CollisionError(float x, float y);

    void _Check_FinishRace();
    void _Refresh_Rank();
    void _Cal_Rank1Distance();
    void _Cal_GroupDistance();

private:
    void _Create_Boid(uint32_t index);
    void _Mark_LastSector(zrAiBoid& b);
    // Boid j's body half-line pointing back along its heading (length 2).
    Vec2 _Body_Back(uint32_t j) const;

    // A steering runner's distance to its sector's inner rail, measured on first use: no
    // rule of a step moves the runner or changes its sector, so the step's rules share it.
    struct Rail {
        const zrSector* sec = nullptr;  // none outside the strip: distance 0, no ratio
        float x = 0, y = 0;
        bool have = false;
        float d = 0;
        float Dist() {
            if (!have) d = sec ? sec->Inner_Distance(x, y) : 0.0f, have = true;
            return d;
        }
        bool Is_Inner() { return sec && sec->Get_IsInnerOf(Dist()); }
        Vec2 Edge_Force() { return sec ? sec->Attract_ToEdgeForceOf(Dist()) : Vec2{0, 0}; }
    };
    Rail _Rail_Of(uint32_t i) const;

    // The stages past the last-sector test, for a runner still steering.
    bool _Keep_Distance_On(uint32_t i, Vec2& out);
    // LvOut, when given, is set to |v| when the rule leaves v as it was, else to -1.
    bool _Steer_ToEdge_On(uint32_t i, Vec2& out, Rail& rail, float* lvOut);
    bool _Avoid_PatPat_On(uint32_t i, Vec2& out, Rail& rail);

    // Every runner's lanes of _PosX/_PosY, a group of four per store.
    void _Fill_Pos();
    void _Keep_Pos(uint32_t j);
    // Bit k - from for each boid k in [from, from + 64) whose step position (_PosX/_PosY)
    // lies at a squared distance below far from (x, y).
    uint64_t _Near_Bits(uint32_t from, float x, float y, float far) const;
    void _Sort_ByDistance(std::vector<zrAiBoid*>& list) const;
    // _Order sorted as _Sort_ByDistance sorts; false (untouched) when a distance is not a number.
    bool _Sort_Order();
    // The course-following rule before its jitter: base, plus Random(lo, hi) / div
    // on the second component and normalised (no draw when div is 0); none unless ok.
    struct Cruise {
        bool ok = false;
        Vec2 base{0, 0};
        int32_t lo = 0, hi = 0;
        float div = 0;
    };
    void _Cruise_Plan(uint32_t i, Cruise& c);
    void _Cruise_Plan_On(uint32_t i, Cruise& c, Rail& rail);
    bool _Cruise_Draw(const Cruise& c, Vec2& out);
    // With the step's plan of the boid, or null to make one. LwOut, when given, is set to
    // |v + acc| for the acc it leaves, or to -1 when it did not measure that one.
    void _Limit_Backward(uint32_t i, Vec2& acc, const Cruise* c, float* lwOut);
    // With |v + acc| and |v| when known (-1 when not).
    void _Limit_Angle(uint32_t i, Vec2& acc, float lwKnown, float lvKnown);

    int32_t _iRSFPS = 12;  // steps per server position packet
    float _fStDist = -1;   // zero of race distance; -1 until measured
    float _fHorseWidth = 0.7f;
    float _fHorseLength = 2.5f;
    float _fHorseLengthSq = Sqrt_Below(2.5f);
    uint32_t _NumAiBoid = 2;
    std::vector<std::unique_ptr<zrAiBoid>> _AiBoid;
    bool _bFinish = false;
    uint32_t _iFinishSID = 0;
    bool _bPush = false;
    bool _bStart = false;
    bool _bAILag = false;
    bool _bAIServer = true;
    bool _bCollError = false;
    uint32_t _iRank1 = 0;
    bool _bRankFinish = false;
    std::vector<uint32_t> _RankList;
    zrRandom _Random{0, 3};
    const zrSetting* _Setting = nullptr;
    std::shared_ptr<const zrPathInfo> _PathInfo;
    const zrMapSector* _MapSector = nullptr;
    std::vector<zrAiBoid*> _BoidList;  // running order of the step
    std::vector<uint32_t> _Order;      // every slot by distance at the last rank
    std::vector<float> _Dist;          // every slot's distance while the order is sorted
    std::vector<zrAiBoid*> _Finisher;  // finishers of the step (scratch)
    // A boid's body in the collision stage.
    struct Body {
        bool ok = false;  // worked out for the boid as it is now
        Vec2 back{0, 0};
        zrSector::Line_Terms line;
    };
    std::vector<Body> _Body;
    // Boid j's body now: its back vector and the line through it, as the collision tests measure it.
    Body _Make_Body(uint32_t j) const;
    bool _bBackFresh = false;             // _Body follows the boids during the collision stage
    std::vector<float> _PosX, _PosY;      // positions during the step, padded to groups of four
    std::vector<float> _Reach, _ReachSq;  // each boid's spacing reach and its Sqrt_Below
    bool _bPosFresh = false;              // _PosX/_PosY follow every move of the step
    bool _bVelError = false;              // the velocity error has been logged
    std::unique_ptr<zrSetting> _OwnSetting;
};
