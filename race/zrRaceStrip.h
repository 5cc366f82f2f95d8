// The side strip of the race head-up displays: a mark per runner placed by
// its distance behind the leader (5 units a metre) and from the inner rail,
// with 20 m posts and a distance marker every 200 m passing by as the leader
// runs. The rider's top bar and the spectator display each keep one under
// their own widget ids; the own horse's mark can be swapped for a mark of its
// own. Holds its widgets by handle; main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "core/CommonConst.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

class zrAiFlock;
class zrIFormBase;

class zrRaceStrip {
public:
    static constexpr int32_t MAX_MARK = Common::ZR_MAX_RACE_HORSE;
    static constexpr int32_t MAX_LINE = 5;
    static constexpr float HIDE_X = -150;   // marks left of it are hidden
    static constexpr float POST_END = 250;  // posts right of it start again at HIDE_X

    // Target of a runner fDist into the race and fRail from the inner rail,
    // the leader being at fLead of a race of iTotal (after the end line all
    // are placed by the distance left).
    static plat::Vec3 Target(bool bEndLine, bool bLeader, float fLead, float fDist, int32_t iTotal,
                             float fRail);
    // Blend factor of a mark's step: half the step time for the first 120
    // steps, then 0.4 after the end line, else the step time (0..1).
    static float Blend(int32_t iCount, bool bEndLine, float fStep);
    // The engine's time step of the current update (0 without an engine).
    static float Step_Time();

    // Widgets: the mark of a slot, the replacing own mark, the marker, the posts.
    void Bind(std::array<plat::Handle<plat::Node>, MAX_MARK> Marks, plat::Handle<plat::Node> Marker,
              std::array<plat::Handle<plat::Node>, MAX_LINE> Lines);
    // The same from a form's widgets: mark sprites iMark.., marker label
    // iMarker, post labels iLine...
    void Bind(zrIFormBase& Form, int32_t iMark, int32_t iMarker, int32_t iLine);
    // A race of iTotal m: the marker from iTotal cut to a multiple of 200,
    // the first post at 20 m, the leader at the start; widgets untouched.
    void Init_Dist(int32_t iTotal);
    // A new race of iMaxHorse runners over iTotal m (Init_Dist, the marker
    // emptied, the marks at their start); iOwn's mark (none when outside the
    // slots) is hidden and Own takes its place.
    void Init(int32_t iMaxHorse, int32_t iTotal, int32_t iOwn, plat::Handle<plat::Node> Own);
    // The marks' step; false (nothing moved) when the flock has no leader.
    bool Refresh_Loc(zrAiFlock& Flock, int32_t iCount, float fStep);
    // Posts and marker for the leader's distance of this step: true at the
    // step the leader crosses the line 20 m before the finish.
    bool Refresh_Line();

    bool Get_EndLine() const { return _bEndLine; }
    float Get_CurDist() const { return _fCurDist; }
    int32_t Get_DisDist() const { return _iDisDist; }
    int32_t Get_AllDist() const { return _iAllDist; }
    int32_t Get_TotalDistance() const { return _iTotalDistance; }
    const plat::Vec3& Get_CurPos(int32_t i) const { return _CurPos[size_t(i)]; }
    const plat::Vec3& Get_TarPos(int32_t i) const { return _TarPos[size_t(i)]; }
    // The leader's distance this step (Refresh_Loc sets it from the flock).
    void Set_CurDist(float f) { _fCurDist = f; }

private:
    bool _bEndLine = false;
    int32_t _iMaxHorse = 0;
    float _fCurDist = 0, _fOldDist = 0;
    int32_t _iDisDist = 0, _iAllDist = 0;
    float _fDisLine = 20;
    int32_t _iTotalDistance = 0;
    std::array<plat::Vec3, MAX_MARK> _CurPos{}, _TarPos{};
    std::array<plat::Handle<plat::Node>, MAX_MARK> _Mark;
    plat::Handle<plat::Node> _DistLine;
    std::array<plat::Handle<plat::Node>, MAX_LINE> _Line;
    std::array<float, MAX_LINE> _LineX{};
};
