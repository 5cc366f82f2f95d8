// The race abilities of one runner (one boid), with their start values. Speeds
// are course units per fixed step. A value that is not a finite number is
// refused by its setter (false, nothing changed); the caller logs it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

class zrAiBoidData {
    float _fPower = 0.5f;
    float _fTemper = 0.7f;
    float _fMaxEnergy = 100;
    float _fMaxSpeed = 0.7f;  // before the seed and section factors

public:
    int32_t iHorID = 0;
    uint32_t iRunType = 0;      // running style 0..3 (others carried, see zrAiBoid::Set_RunType)
    float fGrDist = 4;          // offset of the style's group-gap limit; -8..12 by the player
    float fCurEnergy = 100;     // energy left
    float fHitEnergy = 1.6f;    // shown in dumps; whips cost the setting's fHitEnergy
    int32_t iSpHit = 0;         // whips that still give speed once the energy is spent
    float fIncSpeed = 0.006f;   // speed step per fixed step
    float fMinSpeed = 0.59f;    // floor while energy lasts
    float fCurSpeed = 0.4f;     // the velocity is scaled to it every step
    float fNoAirSub = 0.002f;   // speed lost per step once the energy is spent
    float fNoAirSpeed = 0.55f;  // floor once the energy is spent

    uint32_t Get_RunType() const { return iRunType; }
    float Get_CurSpeed() const { return fCurSpeed; }
    float Get_MinSpeed() const { return fMinSpeed; }
    float Get_MaxSpeed() const { return _fMaxSpeed; }
    float Get_Temper() const { return _fTemper; }
    float Get_Power() const { return _fPower; }
    float Get_CurEnergy() const { return fCurEnergy; }
    float Get_MaxEnergy() const { return _fMaxEnergy; }
    float Get_Brave() const { return _fTemper * 1.5f; }

    bool Set_CurSpeed(float f) { return _Store(fCurSpeed, f); }
    bool Set_MinSpeed(float f) { return _Store(fMinSpeed, f); }
    bool Set_MaxSpeed(float f) { return _Store(_fMaxSpeed, f); }
    bool Set_NoAirSpeed(float f) { return _Store(fNoAirSpeed, f); }
    bool Set_HitEnergy(float f) { return _Store(fHitEnergy, f); }

    // Kept in 0.2..1; the speed step follows the power.
    bool Set_Power(float f) {
        if (!std::isfinite(f)) return false;
        _fPower = std::clamp(f, 0.2f, 1.0f);
        fIncSpeed = (_fPower / 100.0f + 0.009f) * 0.15f;
        return true;
    }
    // Kept in 0.5..1.
    bool Set_Temper(float f) {
        if (!std::isfinite(f)) return false;
        _fTemper = std::clamp(f, 0.5f, 1.0f);
        return true;
    }
    // The start energy and the energy left.
    bool Set_MaxEnergy(float f) {
        if (!std::isfinite(f)) return false;
        _fMaxEnergy = fCurEnergy = f;
        return true;
    }

private:
    static bool _Store(float& to, float f) {
        if (!std::isfinite(f)) return false;
        to = f;
        return true;
    }
};
