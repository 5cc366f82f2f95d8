/*
 * Steers one runner: Change_Velocity with a steering vector bends the velocity in _Ai_Control or
 * _Human_Control, adjusts the scalar fCurSpeed by energy, race phase and style, and _Common_End
 * rescales the velocity to that speed. _Common_End also charges energy, and the style rules it
 * calls set _iSlowDown and _bSpeedUp, which the next step reads. Player messages only set flags
 * and counters for that step. Set_TotalDistance and the abilities have to come before Set_RunType,
 * which derives its thresholds from them. Set_NextPosition and Change_Position2 form a separate
 * path that glides towards received positions.
 */
#include "race/zrAiBoid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/zrHorseData.h"
#include "core/zrObjectManager.h"
#include "core/zrSetting.h"
#include "platform/engine/Engine.h"
#include "race/zrAiFlock.h"
#include "race/zrRaceData.h"
#include "race/zrSector.h"

namespace {

constexpr float kTurnWide = 0.10471976f;    // 6 degrees
constexpr float kTurnNarrow = 0.06981317f;  // 4 degrees

// An integer in [lo, hi) from the engine's seeded generator; lo without an engine.
int Engine_Random(int lo, int hi) {
    plat::Engine* e = plat::Engine::current();
    return e ? e->random().range(lo, hi) : lo;
}

// Six significant digits, trailing zeros dropped.
std::string Float_Text(float f) {
    // Six digits plus sign, point and exponent need far fewer than 32 characters, so the
    // conversion's error code is left unread.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

}  // namespace

zrAiBoid::zrAiBoid(uint32_t index, zrAiFlock& AiFlock)
    : _index(index), _AiFlock(AiFlock), _Setting(AiFlock.Get_Setting()) {
    _iVRand = Engine_Random(0, 100);
    _NumHitFreq = 26 + Engine_Random(0, 10);
}

// ---- derived values ----

float zrAiBoid::Get_Dir() const {
    const float vx = _Vel[0], vy = _Vel[1];
    // Moving towards +x gives a negative heading, towards -x a positive one: (1, 0) yields -pi/2
    // and (-1, 0) yields pi/2.
    if (vx > 0) return -std::atan(vy / vx) - kPi / 2;
    if (vx < 0) return kPi / 2 - std::atan(vy / vx);
    return vy > 0 ? 0.0f : -kPi;
}

float zrAiBoid::Get_DirEx() const {
    return std::atan2(_NextPos[1] - _Pos[1], _NextPos[0] - _Pos[0]) * 57.29577951308232f;
}

float zrAiBoid::acos(float f) {
    return std::acos(f);
}
float zrAiBoid::asin(float f) {
    return std::asin(f);
}
float zrAiBoid::sqrt(float f) {
    return std::sqrt(f);
}

float zrAiBoid::_lerp(float a, float b, float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    return f * b + (1 - f) * a;
}

std::string zrAiBoid::Text3(float f) {
    // The largest float has 39 digits before the point; with sign, point and three decimals that
    // makes 44 characters, so 48 hold every value.
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, double(f), std::chars_format::fixed, 3);
    std::string s(buf, r.ptr);
    // 12.500 becomes 12.5 and 3.000 becomes 3; infinity and NaN have no point and pass through
    // unchanged.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

bool zrAiBoid::_Is_Zero(float x) {
    // No float lies between zero and the smallest denormal, so this is an exact test for +0 or -0
    // without tolerance; NaN gives false.
    return std::fabs(x) < std::numeric_limits<float>::denorm_min();
}

// ---- setters with rules ----

bool zrAiBoid::Add_CurSpeed(float f) {
    // A NaN or infinity would stay in fCurSpeed and spread into velocity and energy on later
    // steps.
    if (!std::isfinite(f)) return false;
    if (f < 0) zrObjectManager::Error_Log("Add_CurSpeed error " + Float_Text(f));
    zrAiBoidData& d = _AiBoidData;
    d.fCurSpeed = std::min(d.fCurSpeed + f, d.Get_MaxSpeed());
    return true;
}

void zrAiBoid::Set_TotalDistance(float d) {
    _fTotalDistance = d;
    // Twelve equal sections: a race of 1800 gives 150 each. Thresholds already derived by
    // Set_RunType do not follow a later change.
    _fSectionLength = d / 12;
}

void zrAiBoid::Cal_BetweenDistance(float fRank1Distance) {
    _fBetweenDistance = std::max(fRank1Distance - _fDistance, 1.0f);
}

void zrAiBoid::Set_Distance(float fDist) {
    if (_fDistance > fDist + 60)
        zrObjectManager::Error_Log("Set dist error " + Float_Text(_fDistance) + ", " + Float_Text(fDist));
    _fDistance = fDist;
}

void zrAiBoid::Set_Position(float x, float y, bool bNext) {
    _Pos = {x, y};
    if (bNext) _NextPos = {x, y};
}

void zrAiBoid::Set_NextPosition(float x, float y) {
    _iCount = 0;
    // Save the old increment before it is overwritten; Change_Position2 blends from it.
    _AddPos = {_fAddX, _fAddY};
    const float R = float(std::max(_AiFlock.Get_RSFPS(), 1));  // a packet spans at least one step
    // Measured from where the boid is now, so distance left over from the previous target is
    // included: 6 to go in 3 steps gives 2 a step.
    _fAddX = (x - _Pos[0]) / R;
    _fAddY = (y - _Pos[1]) / R;
    _NextPos = {x, y};
}

void zrAiBoid::Change_Velocity() {
    _Vel[0] = (_NextVel[0] + _Vel[0]) * 0.7f;
    _Vel[1] = (_NextVel[1] + _Vel[1]) * 0.7f;
}

void zrAiBoid::Change_Position2() {
    if (_iCount > _Setting.iRSStCnt) return;
    const int32_t n = ++_iCount;
    const int32_t lerp = _Setting.iRSLerp;
    if (n > lerp) {
        _Pos[0] += _fAddX;
        _Pos[1] += _fAddY;
        return;
    }
    // With iRSLerp 4 the first step takes 0.75 of the old increment and 0.25 of the new, the
    // fourth the new one alone, so a packet causes no sudden jump in pace.
    const float t = lerp > 0 ? std::clamp(float(n) / float(lerp), 0.0f, 1.0f) : 1.0f;
    _Pos[0] += (1 - t) * _AddPos[0] + t * _fAddX;
    _Pos[1] += (1 - t) * _AddPos[1] + t * _fAddY;
}

void zrAiBoid::Set_SpeedUp(bool b) {
    _bSpeedUp = b;
    // A hit not yet collected through Get_AiHit suppresses the push, and passing false drops a
    // push still waiting.
    _bAiPush = b && !_bAiHit;
}

bool zrAiBoid::Get_AiHit() {
    const bool b = _bAiHit;
    _bAiHit = false;
    return b;
}

bool zrAiBoid::Get_AiPush() {
    const bool b = _bAiPush;
    _bAiPush = false;
    return b;
}

// ---- running style ----

float zrAiBoid::_Get_SuDist(uint32_t k) const {
    const float L = _fTotalDistance;
    if (k > 3) {
        zrObjectManager::Error_Log("Get_SuDist type=" + std::to_string(k) + " error");
        // Style 0 stands in for an out-of-range style here, while Set_RunType falls back to style
        // 3 for its other tables.
        k = 0;
    }
    if (L >= 2000) return _Setting.fSuDist4[k];
    if (L >= 1600) return _Setting.fSuDist3[k];
    // This bound is exclusive: a race of exactly 1200 still uses the shortest group.
    if (L > 1200) return _Setting.fSuDist2[k];
    return _Setting.fSuDist1[k];
}

void zrAiBoid::Set_RunType(uint32_t iRunType) {
    zrAiBoidData& d = _AiBoidData;
    // Kept raw even when out of range: _Cal_MaxSpeed then returns the base maximum and _Cal_Energy
    // applies the rule of style 3. Only the limited k may index the tables below.
    d.iRunType = iRunType;
    uint32_t k = iRunType;
    if (k > 3) {
        zrObjectManager::Error_Log("Set_RunType type=" + std::to_string(iRunType) + " error");
        k = 3;
    }
    const float L = _fTotalDistance;
    const float power = d.Get_Power();
    // With a power of 1 this is 0.97 times fOverSpeed; an AI boid slower than that asks for a
    // speed-up in _Cal_StateFirst.
    if (iRunType == 0) _fR0Seed = (power / 50 + 0.95f) * _Setting.fOverSpeed;

    // Equals 20 / (fNoAir + 0.4 - power), so more power raises the floor speed of an exhausted
    // runner as long as the divisor stays positive.
    d.fNoAirSpeed = 400 / ((_Setting.fNoAir[k] + (4 - 10 * power) * 0.1f) * 20);

    static constexpr int kJitter[4] = {25, 30, 35, 40};
    // The upper end is excluded: style 0 varies by -25 to 24, style 3 by -40 to 39. Each call
    // draws again, so repeating it moves the spurt point.
    _fSpurtDist = _Get_SuDist(iRunType) + float(Engine_Random(-kJitter[k], kJitter[k]));

    d.iSpHit = L >= 2000 ? _Setting.iSpHit3[k] : L >= 1600 ? _Setting.iSpHit2[k] : _Setting.iSpHit1[k];

    // Section factors 2, 4, 7 and 9 of the style; the last by race length.
    struct Row {
        float s2, s4, s7, s9[3];  // s9: L >= 2000, L >= 1600, below
    };
    static constexpr Row kFirstAi{1.00855f, 1, 1, {1.0049f, 1.0039f, 1.0029f}};
    static constexpr Row kFirstPlayer{1.00855f, 0.99985f, 0.99999f, {1.0022f, 1.0012f, 1.0002f}};
    static constexpr Row kFront{0.999f, 1, 1.009f, {1.0128f, 1.0128f, 1.0128f}};
    static constexpr Row kMiddle{1, 1.0015f, 1.01355f, {1.01405f, 1.01405f, 1.01405f}};
    static constexpr Row kBehindAi{0.9999f, 1.0035f, 1.0135f, {1.0146f, 1.0143f, 1.0139f}};
    static constexpr Row kBehindPlayer{0.9999f, 1.0035f, 1.0105f, {1.012f, 1.0119f, 1.0116f}};
    // _bAiBoid is read here once; changing the flag afterwards leaves the previous row's factors
    // in place.
    const Row& r = k == 0   ? (_bAiBoid ? kFirstAi : kFirstPlayer)
                   : k == 1 ? kFront
                   : k == 2 ? kMiddle
                            : (_bAiBoid ? kBehindAi : kBehindPlayer);
    _fSection2 = r.s2;
    _fSection4 = r.s4;
    _fSection7 = r.s7;
    _fSection9 = r.s9[L >= 2000 ? 0 : L >= 1600 ? 1 : 2];

    if (iRunType == 1 || iRunType == 2) d.fGrDist = 4;
    if (iRunType == 3) d.fGrDist = 6;

    _fHitDist = L >= 1500 ? 600.0f : 400.0f;
}

void zrAiBoid::Set_HorseData(const zrHorseData& h) {
    zrAiBoidData& d = _AiBoidData;
    d.iHorID = h.id;
    auto check = [this](bool ok, const char* key) {
        if (!ok)
            zrObjectManager::Error_Log("Set_HorseData " + std::string(key) +
                                       " error index = " + std::to_string(_index));
    };
    check(d.Set_Power(h.fPower), "power");
    check(d.Set_Temper(h.fTemper), "temper");
    check(d.Set_CurSpeed(h.fCurSpeed), "cur_s");
    check(d.Set_MinSpeed(h.fMinSpeed), "min_s");
    check(d.Set_MaxSpeed(h.fMaxSpeed), "max_s");
    check(d.Set_MaxEnergy(h.fMaxEnergy), "max_e");
    // Runs last because _fR0Seed and fNoAirSpeed are computed from the power set above.
    Set_RunType(uint32_t(zrRaceData::Ex_RunType(h.iRunType, h.ItemEQ.iOther)));
}

// ---- player inputs ----

bool zrAiBoid::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)dwDa1, (void)usData, (void)StrJson;
    zrAiBoidData& d = _AiBoidData;
    switch (usType) {
        case Common::ZRI_BOID_HIT:
            // A flag, not a count: several hits arriving between two steps act as one.
            if (!_bAiBoid) _bHit = true;
            return true;
        case Common::ZRI_BOID_MOVE_LEFT:
            if (!_bAiBoid) _iControlDir = 1;
            return true;
        case Common::ZRI_BOID_MOVE_RIGHT:
            if (!_bAiBoid) _iControlDir = 2;
            return true;
        case Common::ZRI_BOID_MOVE_FORWARD:
            if (!_bAiBoid) {
                // The number of steps the push lasts, set rather than added, so a repeated input
                // restarts it. In a race of 1600 the shorter push applies beyond 1000.
                _iBeLimit = _fDistance > _fTotalDistance - _fHitDist ? 6 : 9;
                d.fGrDist = std::max(d.fGrDist - 1, -8.0f);
            }
            return true;
        case Common::ZRI_BOID_MOVE_DOWNWARD:
            if (!_bAiBoid) {
                // _Human_Control tests the push before the slow-down and clears the latter, so a
                // running push would cancel this request.
                _iBeLimit = 0;
                _iSlowDown = 6;
                d.fGrDist = std::min(d.fGrDist + 1, 12.0f);
            }
            return true;
        default:
            return false;
    }
}

// ---- speed model ----

const float* zrAiBoid::_Get_Seed() const {
    // _bComChar is tested before the AI flag, and _bClient matters only for a boid with one of
    // those two flags.
    if (_bComChar) return _bClient ? _Setting.fClSeed : _Setting.fAiSeed;
    if (_bAiBoid) return _bClient ? _Setting.fClSeed : _Setting.fCjSeed;
    return _Setting.fPlSeed;
}

float zrAiBoid::_Cal_MaxSpeed() const {
    const zrAiBoidData& d = _AiBoidData;
    if (d.iRunType > 3) return d.Get_MaxSpeed();
    // Section number ceil(q), 1..12 in the race; a zero or broken section length counts as
    // before the start. Section k or later is q > k - 1 (false for q not a number).
    const float q = _fDistance / _fSectionLength;
    // In a race of 2400 a section is 200 long, so distance 900 gives q = 4.5 and picks _fSection4.
    // A value exactly on a bound keeps the earlier factor.
    const float f = q > 9 ? _fSection9 : q > 7 ? _fSection7 : q > 4 ? _fSection4 : q > 2 ? _fSection2 : 1.0f;
    return d.Get_MaxSpeed() * f * _Get_Seed()[d.iRunType];
}

float zrAiBoid::_Get_HitSpeed() const {
    return _AiBoidData.fIncSpeed * (_Setting.fHitSeed + _AiBoidData.Get_Power() / 2.5f);
}

void zrAiBoid::_Sub_CurSpeed(float fMaxSpeed, bool bHit) {
    float& cur = _AiBoidData.fCurSpeed;
    if (cur <= fMaxSpeed) return;
    // Excess speed drains in small steps instead of being cut off: 0.003 above the limit lasts
    // about ten steps at 0.0003.
    cur -= (_iBeLimit >= 1 || bHit) ? 0.0003f : 0.0004f;
}

bool zrAiBoid::_Get_Intersection(float p0x, float p0y, float p1x, float p1y, float p2x, float p2y, float p3x,
                                 float p3y) {
    const float D = (p1x - p0x) * (p3y - p2y) - (p1y - p0y) * (p3x - p2x);
    if (D > -0.0001f && D < 0.0001f) return false;
    // n / D in [0, 1]. Where the exact quotient is at most -2^-148 or at least the float
    // after 1 (the bounds scaled by |D| are exact in double), so is the rounded one:
    // those are out before the division.
    auto in01 = [D](float n) {
        const double an = std::fabs(double(n)), ad = std::fabs(double(D));
        if ((n < 0) != (D < 0) ? an >= ad * 0x1p-148 : an >= ad * (1 + 0x1p-23)) return false;
        const float q = n / D;
        // A zero n over a negative D gives -0, which still passes, so touching an end point counts
        // as crossing.
        return q >= 0 && q <= 1;
    };
    // The first quotient is the crossing's place along p2-p3, the second along p0-p1. For
    // (0,0)-(2,0) and (1,-1)-(1,1), D is 4 and both are 0.5.
    return in01((p1x - p0x) * (p0y - p2y) - (p1y - p0y) * (p0x - p2x)) &&
           in01((p3x - p2x) * (p0y - p2y) - (p3y - p2y) * (p0x - p2x));
}

void zrAiBoid::_Turn(float angle, float k) {
    const float c = acos(angle), s = asin(angle);
    _Vel[0] = _Vel[0] + (_Vel[0] * c - _Vel[1] * s) * k;
    _Vel[1] = _Vel[1] + (_Vel[0] * s + _Vel[1] * c) * k;
}

float zrAiBoid::_Check_Intersection() {
    const float len = Get_SqrtVelocity();
    const zrSector* sec = _AiFlock.Get_Sector(_iSID);
    if (!sec) return len;
    if (!(len > 0) || !std::isfinite(len)) return len;  // no direction to look along
    const float cur = _AiBoidData.fCurSpeed;
    // Looks five steps ahead at the current speed: at 0.3 the probe reaches 1.5 along the heading.
    const float ex = _Pos[0] + _Vel[0] / len * cur * 5;
    const float ey = _Pos[1] + _Vel[1] / len * cur * 5;
    const auto& P = sec->Get_Point();
    if (!_Get_Intersection(_Pos[0], _Pos[1], ex, ey, P[2], P[3], P[6], P[7])) return len;
    _Turn(kTurnWide, (_AiBoidData.Get_Temper() - 1.01f + 1) * 0.7f);
    // The turn changed the length, and _Common_End divides by it, so it is measured again.
    return Get_SqrtVelocity();
}

void zrAiBoid::Change_Velocity(const Vec2& Accumulator) {
    if (_bAiBoid)
        _Ai_Control(Accumulator);
    else
        _Human_Control(Accumulator);
}

void zrAiBoid::_Count_Hit() {
    // With _NumHitFreq 26, 27 calls count up and the 28th raises the hit and starts over.
    if (_iHitFreq > _NumHitFreq) {
        _bAiHit = true;
        _iHitFreq = 0;
    } else {
        ++_iHitFreq;
    }
}

void zrAiBoid::_Ai_Control(const Vec2& Accumulator) {
    zrAiBoidData& d = _AiBoidData;
    // _iVRand is fixed per boid, so its response to steering stays constant: temper 0.51 with
    // _iVRand 70 follows at half strength, temper 1.01 in full.
    const float n = 1 + (1.01f - d.Get_Temper()) * float(_iVRand) / -70;
    _Vel[0] += Accumulator[0] * 0.09f * n;
    _Vel[1] += Accumulator[1] * 0.09f * n;
    const float len = _Check_Intersection();
    const float MS = _Cal_MaxSpeed();
    const bool spurt = _fDistance > _fTotalDistance - _fSpurtDist;
    float& cur = d.fCurSpeed;
    if (d.fCurEnergy <= 0) {
        // An exhausted boid still signals hits during the spurt but gains no speed from them.
        if (spurt) _Count_Hit();
        cur -= d.fNoAirSub;
        cur = std::min(cur, MS);
    } else if (spurt) {
        _Count_Hit();
        cur += _Get_HitSpeed();
        cur = std::min(cur, MS * 1.06f);
    } else {
        // Slow-downs wait for no one during the start phase: until the minimum speed is reached,
        // the other branch discards them.
        if (!_bBeginSpeed && _iSlowDown >= 1) {
            --_iSlowDown;
            cur -= d.fIncSpeed;
            cur = std::max(cur, d.fMinSpeed);
        } else {
            _iSlowDown = 0;
            if (_bSpeedUp) {
                _bSpeedUp = false;
                cur += d.fIncSpeed;
            } else if (d.iRunType == 0) {
                // Style 0 hovers just under its maximum, losing a little when the next increment
                // would come within 0.035 of it. Other styles hold their speed here unless
                // _bSpeedUp is set.
                if (cur + d.fIncSpeed > MS - 0.035f)
                    cur -= 0.0002f;
                else
                    cur += d.fIncSpeed;
            }
        }
        cur = std::min(cur, MS);
    }
    _Common_End(len);
}

void zrAiBoid::_Human_Control(const Vec2& Accumulator) {
    zrAiBoidData& d = _AiBoidData;
    const float temper = d.Get_Temper();
    zrRandom& rnd = _AiFlock.Get_Random();
    // Both draws happen on every step, one per axis, from the flock's shared generator; skipping
    // or reordering them would shift the draws that follow.
    const int r1 = rnd.Random(0, 100);
    const int r2 = rnd.Random(0, 100);
    _Vel[0] += Accumulator[0] * 0.08f * (1 + (1.01f - temper) * float(r1) / -80);
    _Vel[1] += Accumulator[1] * 0.08f * (1 + (1.01f - temper) * float(r2) / -80);

    if (_iControlDir == 1)
        _Turn(_bNeedTurn ? kTurnWide : kTurnNarrow, (temper - 1.01f + 1) * 0.7f);
    else if (_iControlDir == 2)
        _Turn(_bNeedTurn ? -kTurnWide : -kTurnNarrow, temper - 1.01f + 1);

    const float len = _Check_Intersection();
    const float MS = _Cal_MaxSpeed();
    const float capPush = MS * Common::ZR_RACE_SEED;
    float& cur = d.fCurSpeed;
    const float inc = d.fIncSpeed;
    if (d.fCurEnergy <= 0) {
        if (_bHit) {
            if (d.iSpHit >= 1) {
                // After energy runs out, only iSpHit hits still give the full boost; later ones
                // merely offset 0.005 of the loss.
                --d.iSpHit;
                cur += _Get_HitSpeed();
            } else {
                cur = cur - d.fNoAirSub + 0.005f;
            }
        } else {
            cur -= d.fNoAirSub;
        }
        _Sub_CurSpeed(MS, false);
    } else if (_bHit) {
        _iSlowDown = 0;
        cur += _Get_HitSpeed();
        // This may take the energy to zero or below, in which case _Common_End already applies the
        // exhausted floor in this step.
        d.fCurEnergy -= _Setting.fHitEnergy;
        _Sub_CurSpeed(MS, true);
    } else if (_iBeLimit >= 1) {
        --_iBeLimit;
        _iSlowDown = 0;
        if (cur + inc < capPush) cur += inc;
    } else if (!_bBeginSpeed && _iSlowDown >= 1) {
        --_iSlowDown;
        cur -= inc;
        cur = std::max(cur, d.fMinSpeed);
        _Sub_CurSpeed(MS, false);
    } else {
        _iSlowDown = 0;
        if (_bSpeedUp) {
            _bSpeedUp = false;
            if (cur + inc < capPush) cur += inc;
            _Sub_CurSpeed(MS, false);
        } else if (d.iRunType == 0) {
            const float b = cur + inc;
            if (b > MS - 0.04f) {
                // Near the maximum the speed drifts down only before the last _fHitDist of the
                // race; after that it holds.
                if (_fDistance < _fTotalDistance - _fHitDist) cur -= 0.0002f;
            } else if (b < capPush) {
                cur = b;
            }
            _Sub_CurSpeed(MS, false);
        }
    }
    // The hard ceiling for every branch above, since _Sub_CurSpeed only drains gradually.
    cur = std::min(cur, MS * Common::ZR_HIT_SEED);
    _bHit = false;
    _iControlDir = 0;
    _Common_End(len);
}

void zrAiBoid::_Common_End(float len) {
    zrAiBoidData& d = _AiBoidData;
    float& cur = d.fCurSpeed;
    if (_fDistance < _fLimitDistance && cur < d.fMinSpeed) cur += 0.001f;
    if (d.fCurEnergy > 0) {
        // The start phase ends once the minimum speed is reached; from then on that minimum is a
        // floor while energy lasts.
        if (_bBeginSpeed && cur >= d.fMinSpeed) _bBeginSpeed = false;
        if (!_bBeginSpeed) cur = std::max(cur, d.fMinSpeed);
        // Called once the speed is final, because the style rules charge energy by fCurSpeed.
        _Cal_Energy();
    } else {
        cur = std::max(cur, d.fNoAirSpeed);
    }
    if (len > 0 && std::isfinite(len) && std::isfinite(cur)) {
        _Vel[0] = _Vel[0] / len * cur;
        _Vel[1] = _Vel[1] / len * cur;
    } else {
        // No direction to scale (a start off the strip leaves it zero): keep it.
        _AiFlock.Log_VelocityError(_index, _Vel[0], _Vel[1]);
    }
}

// ---- energy by running style ----

float zrAiBoid::_Get_SumMSub() const {
    if (_fTotalDistance >= 2000) return _Setting.fSumSub[2];
    if (_fTotalDistance >= 1600) return _Setting.fSumSub[1];
    return _Setting.fSumSub[0];
}

void zrAiBoid::_Cal_Energy() {
    switch (_AiBoidData.iRunType) {
        case 0:
            return _Cal_StateFirst();
        case 1:
            return _Cal_StateFront();
        case 2:
            return _Cal_StateMiddle();
        default:
            return _Cal_StateBehind();
    }
}

void zrAiBoid::_Apply_Penalty(uint32_t k, int32_t kind, float p, float t, float wIn) {
    zrAiBoidData& d = _AiBoidData;
    // These two totals take the penalty before its cap, whereas fSumSub below adds the capped
    // value.
    if (kind == 1) fPrSub += p;
    if (kind == 2) fNeSub += p;
    if (kind != 0) {
        _fRSub = p;
        _iSubType = kind;
    }
    // A running push exempts the boid from slowing. Otherwise the size sets the steps: 0.7 gives 3
    // and 1.2 gives 6, while style 0 uses 2.
    if (kind == 1 && p > t && _iBeLimit <= 0) {
        if (d.iRunType == 0)
            _iSlowDown = 2;
        else
            _iSlowDown = p > 1.5f ? 9 : p > 1 ? 6 : p > 0.5f ? 3 : 1;
    }
    if (kind != 0 && p > 0) {
        p = std::min(p, _Setting.fMaxSub[k]);
        _fRSub = p;
        fSumSub += p;
        d.fCurEnergy -= d.fCurSpeed;
        // Once the race's penalty total reaches its limit, further penalties are still recorded
        // but only the speed itself is charged.
        if (fSumSub < _Get_SumMSub()) d.fCurEnergy -= _fRSub;
    } else {
        _fRSub = 0;
        _iSubType = 0;
        // Without a penalty the speed is charged at weight wIn, which for styles 1 to 3 is
        // slightly below 1.
        d.fCurEnergy -= d.fCurSpeed * wIn;
    }
}

void zrAiBoid::_Cal_StateFirst() {
    zrAiBoidData& d = _AiBoidData;
    _fRSub = 0, _iSubType = 0, _bStSection = false;
    const float S = _fSectionLength, cur = d.fCurSpeed;
    // The opening and closing stretches carry no penalty: in a race of 2400 the rule applies from
    // 400 to 1760.
    if (_fDistance < 2 * S || _fDistance > 8.8f * S) {
        d.fCurEnergy -= cur * 1;
        if (_fDistance < 2 * S) _bStSection = true;
        return;
    }
    const float O = _Setting.fOverSpeed, Lw = _Setting.fLowSpeed, M = _Setting.fMaxSub[0];
    int32_t kind = 0;
    float p = 0;
    if (cur > O) {
        kind = 1;
        // The relative excess scales the maximum: 10 percent above fOverSpeed gives 0.1 * M.
        p = (cur - O) / O * M;
    } else if (cur < Lw) {
        kind = 2;
        p = (Lw - cur) / Lw * M;
    }
    // Takes effect in the next _Ai_Control step, as this one's speed is already settled.
    if (_bAiBoid && cur < _fR0Seed) _bSpeedUp = true;
    _Apply_Penalty(0, kind, p, 0.15f, 1);
    _Debug_Print("index:{0}  First");
}

void zrAiBoid::_Cal_StateGap(uint32_t k, float lo, float hi, float wOut, float wIn, const float* rt,
                             float fNear, float fFar, float t, const char* name) {
    zrAiBoidData& d = _AiBoidData;
    _fRSub = 0, _iSubType = 0, _bStSection = false;
    const float S = _fSectionLength, cur = d.fCurSpeed;
    if (_fDistance < lo * S || _fDistance > hi * S) {
        d.fCurEnergy -= cur * wOut;
        if (_fDistance < lo * S) _bStSection = true;
        return;
    }
    const float g = _fBetweenDistance, M = _Setting.fMaxSub[k];
    int32_t kind = 0;
    float p = 0;
    if (g < rt[0]) {
        kind = 1;
        // Grows with the distance past the limit: with a near limit of 10, a gap of 8 and fNear
        // 0.39, p is 0.78 * M.
        p = (rt[0] - g) * M * fNear;
    } else if (g > rt[1]) {
        kind = 2;
        p = (g - rt[1]) * M * fFar;
    }
    _Apply_Penalty(k, kind, p, t, wIn);
    _Debug_Print(name);
}

void zrAiBoid::_Cal_StateFront() {
    _Cal_StateGap(1, 2, 9.1f, 0.992f, 0.996f, _Setting.fRt1Dist, 0.39f, 0.39f, 0.145f, "index:{0} Front");
}

void zrAiBoid::_Cal_StateMiddle() {
    _Cal_StateGap(2, 2.2f, 8.7f, 1, 0.995f, _Setting.fRt2Dist, 0.5f, 0.5f, 0.14f, "index:{0}  Middle");
}

void zrAiBoid::_Cal_StateBehind() {
    // Coming too close to the leader costs about 2.6 times as much per unit as falling too far
    // back.
    _Cal_StateGap(3, 2, 8.2f, 1, 0.992f, _Setting.fRt3Dist, 0.9f, 0.35f, 0.13f, "index:{0}  Behind");
}

void zrAiBoid::_Debug_Print(const char* head) const {
    if (!_bLog || _bAiBoid) return;
    std::string s(head);
    // Each head text must contain {0}; otherwise find returns npos and replace throws.
    s.replace(s.find("{0}"), 3, std::to_string(_index));
    const zrAiBoidData& d = _AiBoidData;
    s += " RunSub:" + Float_Text(_fRSub) + "  distance:" + Text3(_fDistance) +
         "  speed:" + Text3(d.fCurSpeed) + "  energy:" + Text3(d.fCurEnergy);
    zrObjectManager::Print_Msg(s);
}

void zrAiBoid::Add_Collide() {
    ++_iCollide;
    // Collisions beyond iColMax are counted but cost nothing: with a limit of 3, the fourth is
    // free.
    if (_iCollide <= _Setting.iColMax) _AiBoidData.fCurEnergy -= _Setting.fColSub;
}
