// The race controller: sets up the flock of runners and the starting gate
// from the race record, starts the race clock, steps the flock and places the
// runner models every fixed step, turns tilt into steering, handles the race
// messages (JSON and the binary positions), records a client race's places and
// times and decides when the player has finished and when the scene is left.
// Owned by the race manager while a course scene is up; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "race/zrRaceGate.h"
#include "race/zrRacePos.h"

class zrAiManager;
class zrRaceData;

class zrControlManager {
public:
    // Milliseconds after the start at which the gate is hidden, and after the
    // player's finish (or a spectator's result) at which the scene is left.
    static constexpr int64_t GATE_HIDE_MS = 15000;
    static constexpr int64_t EXIT_MS = 5000;
    // Milliseconds a server race has to finish on its positions once the server's
    // places are in (the player's own place; for a spectator, the first four);
    // past them the race ends as a finish does, so a race whose positions never
    // moved the runners still leaves.
    static constexpr int64_t RESULT_END_MS = 3000;
    // Places a spectator's result waits for, as its finish waits for four runners.
    static constexpr int32_t VIEWER_PLACES = 4;
    // Least milliseconds between two accepted tilt steps sideways, and forward or back.
    static constexpr int64_t TILT_X_MS = 300;
    static constexpr int64_t TILT_Y_MS = 400;

    zrControlManager();
    virtual ~zrControlManager();

    // Flock, gate and runners from the race manager's race record and slot.
    virtual void Create();
    virtual void Update() {}
    virtual void Fixed_Update();
    // Every model to its runner's position and heading; the last stretch check.
    virtual void Set_Position(bool bInit);
    // Starts the race once: gate, flock, clock (iSTick: milliseconds the race already ran).
    virtual void Start(int32_t iSTick);
    // Completes the results of runners still running (client race).
    virtual void Cal_ClEnd();
    // Ends the player's race at once as if finished.
    void Test_End();
    // The server placed the runner of iSlot at iPlace (a server race's 904).
    void On_Result(int32_t iSlot, int32_t iPlace);
    virtual void On_Acceleration(float x, float y);
    // Race messages; true when taken.
    virtual bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson);
    virtual bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, uint16_t usCount,
                            const uint8_t* data, uint16_t usLength);

    // True once the race is over for this device and the scene is to be left.
    bool Get_RaceExit() const { return _bRaceExit; }
    void Set_RaceExit(bool b) { _bRaceExit = b; }
    int64_t Get_EndTick() const { return _iEndTick; }
    int64_t Get_StartTick() const { return _iStartTick; }
    bool Get_Started() const { return _bStarted; }
    bool Get_LastDist() const { return _bLastDist; }
    int32_t Get_Count() const { return _PosFilter.Get_Count(); }
    int32_t Get_TotalDistance() const { return _iTotalDistance; }
    zrAiManager* Get_AiManager() const { return _AiManager.get(); }
    const zrRaceGate& Get_Gate() const { return _Gate; }
    // Race clock now; 0 before the start.
    int32_t Get_RaceTime() const;

    // Last-stretch length of a race of length D: 400 below 1,500, 600 below 2,400, else 800.
    static int32_t Last_Length(int32_t D);
    // A runner at fDistance of a race of length D is in its last stretch.
    static bool In_LastStretch(int32_t D, float fDistance);
    // The sound of the player's finish at place p (0-based): 14 first, 15
    // second or third, 16 later.
    static int32_t Finish_Sound(size_t p) { return p == 0 ? 14 : p <= 2 ? 15 : 16; }

protected:
    void _Init_Horse();
    void _Check_AiHit();
    void _Check_Finish();
    void _Check_ViewerFinish();
    void _Check_Flock();
    void _Check_Result(int64_t now);
    void _Set_ResultForm();
    void _Finish_Sound(size_t iPlace);
    void _On_AccX(float x);
    void _On_AccY(float y);
    void _Recv_BoidPos(int32_t iRaceNo, uint16_t usCount, const uint8_t* data, uint16_t usLength);
    void _Recv_BoidData(int32_t iRaceNo, uint16_t usLoc, const std::string* StrJson);
    void _Recv_Hit(int32_t iCharID, bool bPush);
    void _Recv_AiFlags(const std::string* StrJson, bool bPush);
    void _Recv_Speed(const std::string* StrJson);

private:
    int64_t _Now() const;
    bool _Client() const;
    bool _Viewer() const;
    int32_t _RaceNo() const;
    // The race manager's race record (looked up at each call).
    zrRaceData* _Data() const;
    uint32_t _NumBoid() const;
    void _Action(int32_t iTypeID) const;
    void _SendR(uint16_t usType) const;

    int64_t _iHitCount = 0;
    int64_t _iEndTick = 0;
    int64_t _iStartTick = 0;
    bool _bStarted = false;
    bool _bRaceExit = false;
    bool _bNoFlockExit = false;
    // Places the server sent (one bit a place); whether and at which tick the
    // places that end the race were in; the player's own place.
    uint32_t _uPlaced = 0;
    bool _bResultIn = false;
    int64_t _iResultTick = 0;
    int32_t _iOwnPlace = 0;
    // Ticks of the last accepted tilt steps; far back so the first one counts.
    int64_t _iUpTick = INT32_MIN;
    int64_t _iDownTick = INT32_MIN;
    int64_t _iLeftTick = INT32_MIN;
    int64_t _iRightTick = INT32_MIN;
    bool _bLastDist = false;
    int32_t _iTotalDistance = 0;
    int32_t _iRaceLoc = 0;
    zrRaceGate _Gate;
    zrBoidPosFilter _PosFilter;
    std::unique_ptr<zrAiManager> _AiManager;
};
