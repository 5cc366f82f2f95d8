// Race form: the top bar of a ridden race. Shows the player's rank, the
// distance left, the race clock, the record and the runner count, and a strip
// with a mark per runner (its gap behind the leader and its distance from the
// inner rail), 20 m posts and a distance marker passing by. Switches the chase
// camera's distance, leaves a server race, raises the last-400 code once and
// takes every pointer press (first among the race forms).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/Common.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

class zrAiBoid;
class zrAiFlock;
class zrRaceStick;

class zrFormRaceTop : public zrIFormBase {
public:
    static constexpr int32_t MAX_LINE = 5;             // posts on the strip
    static constexpr float HIDE_X = -150;              // a mark left of this is hidden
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

    // Strip target of a runner fBehind metres behind the leader and fRail
    // metres from the inner rail (before the leader's last 20 m).
    static plat::Vec3 Strip_Target(float fBehind, float fRail);

    int32_t Get_Count() const { return _iCount; }
    int32_t Get_CameNo() const { return _iCameNo; }
    bool Get_Last400() const { return _bLast400; }
    bool Get_EndLine() const { return _bEndLine; }
    bool Get_EndPlace() const { return _bEndPlace; }
    int32_t Get_DisDist() const { return _iDisDist; }
    int32_t Get_AllDist() const { return _iAllDist; }
    int32_t Get_TotalDistance() const { return _iTotalDistance; }
    // The race clock last shown (race-clock milliseconds).
    int32_t Get_Time() const { return _iTime; }
    const plat::Vec3& Get_TarPos(int32_t i) const { return _TarPos[size_t(i)]; }

    // ---- steps ----
    // Race distance, the marker's start (cut to a multiple of 200) and the first post.
    void _Init_Dist(int32_t iTotalDistance);
    void _Init_Loc();
    void _Refresh_Data();
    void _Refresh_Loc();
    // Posts and the distance marker for the leader's distance this step.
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
    bool _bEndLine = false;
    bool _bLast400 = false;
    bool _bEndPlace = false;
    float _fCurDist = 0;
    float _fOldDist = 0;
    int32_t _iDisDist = 0;
    int32_t _iAllDist = 0;
    float _fDisLine = 20;
    int32_t _iTotalDistance = 0;
    int32_t _iTime = 0;
    std::array<plat::Handle<plat::Node>, Common::ZR_MAX_RACE_HORSE> _Mark;
    plat::Handle<plat::Node> _DistLine;
    std::array<plat::Handle<plat::Node>, MAX_LINE> _Line;
    std::array<float, MAX_LINE> _LineX{};
    std::array<plat::Vec3, Common::ZR_MAX_RACE_HORSE> _CurPos{};
    std::array<plat::Vec3, Common::ZR_MAX_RACE_HORSE> _TarPos{};
    std::unique_ptr<zrRaceStick> _Stick;  // nothing makes one yet
};
