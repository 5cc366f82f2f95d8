// The race controller's handle on the simulation: loads the course's sector
// strip and a flock of one boid per runner, steps the flock (and a
// spectator's dummy) every fixed step, relays server positions and the
// player's inputs to the boids, and pauses the flock around a reconnection.
// A plain object owned by the controller; with no flock every relay does
// nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "race/zrAiFlock.h"
#include "race/zrMapSector.h"
#include "race/zrRaceDummy.h"

class zrAiManager {
public:
    zrAiManager() = default;
    zrAiManager(const zrAiManager&) = delete;
    zrAiManager& operator=(const zrAiManager&) = delete;

    // Layout from the race manager's catalogue, its built-in sector asset, a
    // flock of the race's runner count and, for a spectator, the dummy at
    // boid 5. False (logged) when any of it is missing.
    bool Load_Map(int32_t iMapNo, int32_t iWayNo);
    // The flock's step, then a spectator's dummy.
    void Fixed_Update();
    // Pauses or resumes; remembered without a flock, which starts unpaused.
    void Set_Push(bool bPush);
    bool Get_Push() const { return _bPush; }
    void Set_Start();
    void Set_AILag(bool b);
    void Set_AIServer(bool b);

    zrAiFlock* Get_AiFlock() const { return _AiFlock.get(); }
    const zrMapSector& Get_MapSector() const { return _MapSector; }
    zrRaceDummy* Get_RaceDummy() const { return _Dummy.get(); }
    zrAiBoid* Get_Boid(int64_t index) const;

    // Server positions (x, y) and velocities for one boid; nothing for null.
    void Set_Position(int64_t index, const float* pos);
    void Set_NextPosition(int64_t index, const float* pos);
    void Set_Velocity(int64_t index, const float* vel);
    void Set_NextVelocity(int64_t index, const float* vel);

    // The player's inputs for the flock; false without a flock.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson);

    // ---- public for tests ----
    // Debug: somebody finished (logs "Finish ").
    bool _Check_Finish();
    // Debug dumps to the local log file: every runner's position and heading
    // (the caller checks that the race clock runs), and every runner's abilities.
    void _Log_Position();
    void _Log_BoidData();

private:
    int32_t _iPCount = 0;
    int32_t _iBCount = 0;
    bool _bPush = false;
    // The strip outlives the flock that reads it.
    zrMapSector _MapSector;
    std::unique_ptr<zrAiFlock> _AiFlock;
    std::unique_ptr<zrRaceDummy> _Dummy;
};
