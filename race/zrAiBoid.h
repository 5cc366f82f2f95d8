// One runner of a race as a boid of its flock: position and velocity on the
// course plane (element 1 is the world z), race distance, the speed phases of
// its running style and its energy. Every fixed step of a steered race the
// flock hands it a steering vector (Change_Velocity); AI boids then follow
// _Ai_Control, the player's boid _Human_Control. All arithmetic is single
// precision; the engine draws (_iVRand, _NumHitFreq, the spurt jitter) come
// from the engine's seeded generator.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "race/zrAiBoidData.h"

class zrAiFlock;
class zrSetting;
struct zrHorseData;

class zrAiBoid {
public:
    using Vec2 = std::array<float, 2>;
    static constexpr float kPi = 3.14159265f;

    zrAiBoid(uint32_t index, zrAiFlock& AiFlock);

    // ---- accessors ----
    uint32_t Get_Index() const { return _index; }
    uint32_t Get_SID() const { return _iSID; }
    void Set_SID(uint32_t i) { _iSID = i; }
    uint32_t Get_StartSID() const { return _iStartSID; }
    void Set_StartSID(uint32_t i) { _iStartSID = i; }
    float Get_PosX() const { return _Pos[0]; }
    float Get_PosY() const { return _Pos[1]; }
    float Get_VelX() const { return _Vel[0]; }
    float Get_VelY() const { return _Vel[1]; }
    float Get_AddX() const { return _fAddX; }
    float Get_AddY() const { return _fAddY; }
    int32_t Get_Count() const { return _iCount; }
    Vec2& Get_Velocity() { return _Vel; }
    Vec2& Get_Position() { return _Pos; }
    Vec2& Get_PastPosition() { return _PastPos; }
    const Vec2& Get_NextPosition() const { return _NextPos; }
    const Vec2& Get_AddPos() const { return _AddPos; }
    zrAiBoidData& Get_BoidData() { return _AiBoidData; }
    const zrAiBoidData& Get_BoidData() const { return _AiBoidData; }
    bool Get_AiBoid() const { return _bAiBoid; }
    void Set_AiBoid(bool b) { _bAiBoid = b; }
    void Set_ComChar(bool b) { _bComChar = b; }
    void Set_Client(bool b) { _bClient = b; }
    bool Get_FinishRace() const { return _bFinish; }
    void Set_FinishRace(bool b) { _bFinish = b; }
    int32_t Get_Rank() const { return _iRank; }
    void Set_Rank(int32_t i) { _iRank = i; }
    int32_t Get_Collide() const { return _iCollide; }
    bool Get_HitHead() const { return _bHitHead; }
    void Set_HitHead(bool b) { _bHitHead = b; }
    float Get_Distance() const { return _fDistance; }
    float Get_BetweenDistance() const { return _fBetweenDistance; }
    float Get_LimitDistance() const { return _fLimitDistance; }
    void Set_LimitDistance(float f) { _fLimitDistance = f; }
    bool Get_LastSector() const { return _bLastSector; }
    void Set_LastSector(bool b) { _bLastSector = b; }
    float Get_RSub() const { return _fRSub; }
    int32_t Get_RSubType() const { return _iSubType; }
    int32_t Get_ControlDir() const { return _iControlDir; }
    void Set_ControlDir(int32_t i) { _iControlDir = i; }
    void Set_Log(bool b) { _bLog = b; }
    void Set_NeedTurn(bool b) { _bNeedTurn = b; }
    bool Get_StSection() const { return _bStSection; }
    // Read-only views for the flock, the gauges and tests.
    int32_t Get_VRand() const { return _iVRand; }
    int32_t Get_NumHitFreq() const { return _NumHitFreq; }
    int32_t Get_BeLimit() const { return _iBeLimit; }
    int32_t Get_SlowDown() const { return _iSlowDown; }
    bool Get_SpeedUp() const { return _bSpeedUp; }
    bool Get_BeginSpeed() const { return _bBeginSpeed; }
    bool Get_Hit() const { return _bHit; }
    void Set_Hit(bool b) { _bHit = b; }
    float Get_HitDist() const { return _fHitDist; }
    float Get_SpurtDist() const { return _fSpurtDist; }
    float Get_SectionLength() const { return _fSectionLength; }
    float Get_TotalDistance() const { return _fTotalDistance; }
    float Get_R0Seed() const { return _fR0Seed; }
    std::array<float, 4> Get_Sections() const { return {_fSection2, _fSection4, _fSection7, _fSection9}; }
    zrAiFlock& Get_Flock() const { return _AiFlock; }

    // ---- derived values ----
    std::array<float, 3> Get_Vector3() const { return {_Pos[0], 0.0f, _Pos[1]}; }
    // Heading in radians from the velocity.
    float Get_Dir() const;
    // Direction to the last server position, in degrees.
    float Get_DirEx() const;
    float Get_SqrtVelocity() const { return sqrt(_Vel[0] * _Vel[0] + _Vel[1] * _Vel[1]); }
    static float acos(float f);
    static float asin(float f);
    static float sqrt(float f);
    // At most three decimals, trailing zeros dropped (the debug lines' numbers).
    static std::string Text3(float f);

    // ---- setters with rules ----
    bool Set_Power(float f) { return _AiBoidData.Set_Power(f); }
    bool Set_Temper(float f) { return _AiBoidData.Set_Temper(f); }
    bool Set_MaxEnergy(float f) { return _AiBoidData.Set_MaxEnergy(f); }
    // The start bonus: capped at the base maximum speed; a negative one is logged and applied.
    bool Add_CurSpeed(float f);
    void Set_TotalDistance(float d);
    void Cal_BetweenDistance(float fRank1Distance);
    // Stores the race distance; a jump back of more than 60 is logged.
    void Set_Distance(float fDist);
    void Set_Position(float x, float y, bool bNext);
    void Set_Velocity(float vx, float vy) { _Vel = {vx, vy}; }
    void Set_NextVelocity(float vx, float vy) { _NextVel = {vx, vy}; }
    // A new server position: increments toward it over the flock's steps per packet.
    void Set_NextPosition(float x, float y);
    void Change_PastPosition() { _PastPos = _Pos; }
    void Change_Position1() { _Pos[0] += _Vel[0], _Pos[1] += _Vel[1]; }
    // Following the server: blends the received velocity in.
    void Change_Velocity();
    // Following the server: one step of the glide toward the last received
    // position, blending the previous packet's increment into the new one over
    // iRSLerp steps; no move once more than iRSStCnt steps passed without a packet.
    void Change_Position2();
    void Set_SpeedUp(bool b);
    bool Get_AiHit();   // returns and clears
    bool Get_AiPush();  // returns and clears

    // The running style and everything it sets up (after the abilities).
    void Set_RunType(uint32_t iRunType);
    // The abilities of the slot's horse, then the style it runs with (its own
    // and its other-equipment item). Set the AI and client flags first.
    // A value that is not finite is logged and the ability kept.
    void Set_HorseData(const zrHorseData& h);

    // The player's race inputs 1003/1005/1007/1009/1011: consumed on any boid,
    // acting only on the player's boid.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson);

    // ---- the speed and energy model ----
    // One steered step with the flock's steering vector.
    void Change_Velocity(const Vec2& Accumulator);
    // A collision: energy lost while under the race's collision count.
    void Add_Collide();

    // ---- public for tests ----
    static float _lerp(float a, float b, float f);
    static bool _Is_Zero(float x);
    float _Cal_MaxSpeed() const;
    const float* _Get_Seed() const;
    float _Get_HitSpeed() const;
    void _Sub_CurSpeed(float fMaxSpeed, bool bHit);
    // Turns away from the inner rail ahead; the length of the velocity it leaves.
    float _Check_Intersection();
    static bool _Get_Intersection(float p0x, float p0y, float p1x, float p1y, float p2x, float p2y, float p3x,
                                  float p3y);
    void _Cal_Energy();
    float _Get_SumMSub() const;

private:
    void _Ai_Control(const Vec2& Accumulator);
    void _Human_Control(const Vec2& Accumulator);
    // Len: the velocity's length, unchanged since it was measured.
    void _Common_End(float len);
    void _Turn(float angle, float k);
    void _Count_Hit();
    float _Get_SuDist(uint32_t k) const;
    void _Cal_StateFirst();
    void _Cal_StateFront();
    void _Cal_StateMiddle();
    void _Cal_StateBehind();
    // The style rule of the other kinds: distance behind the leader against near and far.
    void _Cal_StateGap(uint32_t k, float lo, float hi, float wOut, float wIn, const float* rt, float fNear,
                       float fFar, float t, const char* name);
    // Shared tail of a rule once a penalty (or none) is known.
    void _Apply_Penalty(uint32_t k, int32_t kind, float p, float t, float wIn);
    // The player's debug line: out of the step's flattened code.
    [[gnu::noinline, gnu::cold]] void _Debug_Print(const char* name) const;

    uint32_t _index;
    uint32_t _iSID = 0;
    uint32_t _iStartSID = 0;
    float _fAddX = 0, _fAddY = 0;
    int32_t _iCount = 0;
    int32_t _iVRand = 0;
    int32_t _iRank = 0;
    int32_t _iCollide = 0;
    float _fRSub = 0;
    int32_t _iSubType = 0;
    Vec2 _Pos{};
    Vec2 _AddPos{};
    Vec2 _NextPos{};
    Vec2 _PastPos{};
    Vec2 _Vel{};
    Vec2 _NextVel{};
    bool _bHit = false;
    bool _bAiHit = false;
    bool _bAiPush = false;
    int32_t _iHitFreq = 0;
    int32_t _NumHitFreq = 26;
    int32_t _iBeLimit = 0;
    int32_t _iControlDir = 0;
    float _fHitDist = 400;
    float _fDistance = 0;
    float _fSpurtDist = 200;
    float _fLimitDistance = 30;
    float _fSectionLength = 0;
    float _fTotalDistance = 800;
    float _fBetweenDistance = 0;
    bool _bLog = false;
    bool _bClient = false;
    bool _bFinish = false;
    bool _bAiBoid = true;
    bool _bComChar = false;
    bool _bNeedTurn = false;
    bool _bHitHead = false;
    bool _bLastSector = false;
    int32_t _iSlowDown = 0;
    float _fR0Seed = 0.8f;
    bool _bSpeedUp = false;
    bool _bStSection = false;
    bool _bBeginSpeed = true;
    float _fSection2 = 0, _fSection4 = 0, _fSection7 = 0, _fSection9 = 0;
    zrAiFlock& _AiFlock;
    const zrSetting& _Setting;
    zrAiBoidData _AiBoidData;

public:
    float fPrSub = 0;   // penalties of kind 1 so far
    float fNeSub = 0;   // penalties of kind 2 so far
    float fSumSub = 0;  // every penalty so far
};
