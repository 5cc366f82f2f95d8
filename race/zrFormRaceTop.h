// Race form: the top bar of a ridden race. Shows the player's rank, the
// distance left, the race clock, the record and the runner count, and the side
// strip (zrRaceStrip) under its own widget ids. Switches the chase
// camera's distance, leaves a server race, raises the last-400 code once and
// takes every pointer press (first among the race forms).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "race/zrRaceStrip.h"
#include "ui/zrIFormBase.h"

class zrAiBoid;
class zrAiFlock;
class zrRaceStick;

class zrFormRaceTop : public zrIFormBase {
public:
    static constexpr float CAM_DIST[3] = {0, 30, 80};  // chase distance by choice

    zrFormRaceTop();
    ~zrFormRaceTop() override;

    void ReLoad() override;
    void On_Visible() override;
    void Fixed_Update() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void On_MouseUp(float fx, float fy) override;
    bool On_MouseDown(float fx, float fy) override;

    int32_t Get_Count() const { return _iCount; }
    int32_t Get_CameNo() const { return _iCameNo; }
    bool Get_Last400() const { return _bLast400; }
    bool Get_EndPlace() const { return _bEndPlace; }
    // The race clock last shown (race-clock milliseconds).
    int32_t Get_Time() const { return _iTime; }
    const zrRaceStrip& Get_Strip() const { return _Strip; }

    // ---- public for tests ----
    // The strip's race distance (zrRaceStrip::Init_Dist).
    void _Init_Dist(int32_t iTotalDistance);
    void _Init_Loc();
    void _Refresh_Data();
    void _Refresh_Loc();
    // The strip's posts and marker for the leader's distance this step; hides
    // the rank and record panels past 100 m before the finish and shows the
    // finish label at the strip's end line.
    void _Refresh_Line(float fCurDist);
    void _Refresh_Rank();
    void _Refresh_Time();
    void _Set_Color(int32_t iFID);
    void _Set_CameraDist();
    void _Leave();
    // Rank and distance left for a runner at fDistance.
    void _Show_Rank(int32_t iRank, float fDistance);

private:
    zrAiFlock* _Flock() const;
    zrAiBoid* _Boid() const;

    int32_t _iLoc = 0;
    int32_t _iCount = 0;
    int32_t _iCameNo = 1;
    int32_t _iMaxHorse = 12;
    bool _bLast400 = false;
    bool _bEndPlace = false;
    int32_t _iTime = 0;
    zrRaceStrip _Strip;
    std::unique_ptr<zrRaceStick> _Stick;  // nothing makes one yet
};
