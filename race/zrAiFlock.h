// The runners of a race scene as boids: creates one per gate slot and places
// it in the starting gate. It owns the boids, the table-driven random numbers
// of the steering (seed 0, step 3) and the course layout; the settings record
// and the sector strip belong to whoever made the flock.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "core/zrRandom.h"
#include "race/zrAiBoid.h"

class zrMapSector;
class zrPathInfo;
class zrSector;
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
    const std::list<uint32_t>& Get_RankList() const { return _RankList; }
    int32_t Get_RSFPS() const { return _iRSFPS; }
    void Set_RSFPS(int32_t i) { _iRSFPS = i; }
    void Set_Start(bool b) { _bStart = b; }
    void Set_Push(bool b) { _bPush = b; }
    void Set_AILag(bool b) { _bAILag = b; }
    void Set_AIServer(bool b) { _bAIServer = b; }
    const zrSector* Get_Sector(int64_t iSID) const;
    const zrMapSector* Get_MapSector() const { return _MapSector; }
    const zrSetting& Get_Setting() const { return *_Setting; }

    // A boid whose velocity cannot be rescaled: one error line per race.
    void Log_VelocityError(uint32_t index, float vx, float vy);

private:
    void _Create_Boid(uint32_t index);

    int32_t _iRSFPS = 12;  // steps per server position packet
    float _fStDist = -1;   // zero of race distance; -1 until measured
    float _fHorseWidth = 0.7f;
    float _fHorseLength = 2.5f;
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
    std::list<uint32_t> _RankList;
    zrRandom _Random{0, 3};
    const zrSetting* _Setting = nullptr;
    std::shared_ptr<const zrPathInfo> _PathInfo;
    const zrMapSector* _MapSector = nullptr;
    std::list<zrAiBoid*> _BoidList;  // running order of the step
    bool _bVelError = false;         // the velocity error has been logged
    std::unique_ptr<zrSetting> _OwnSetting;
};
