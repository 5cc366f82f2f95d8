// The spectator rig's carrier: the "Dummy" object, made at gate slot 5's start
// position, runs along the layout's view path at the leaders' pace, catching up
// (x1.03) or falling back (x0.98) for at most 10 steps once it came within
// sqrt(12) of the leader, and x1.01 over the last 180 m. The viewpoints and the
// finish camera ride on it.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "race/zrPathMove.h"

class zrAiBoid;
class zrAiFlock;
class zrPathInfo;

class zrRaceDummy {
public:
    // The dummy at (fx, 0, fz), placed at the start of the layout's view path.
    zrRaceDummy(float fx, float fz, std::shared_ptr<const zrPathInfo> PathInfo);
    // One step along the view path at the pace of the bound flock's leaders;
    // nothing while no flock is bound.
    void Flock();
    void Set_Flock(zrAiFlock* AiFlock) { _AiFlock = AiFlock; }
    // One step given the leader and the leading runners' average step.
    void Flock(const zrAiBoid* Leader, float fAvgX, float fAvgY);
    void Reset_Position(const zrAiBoid* Leader);
    plat::Node* Get_Object() const { return _Object.get(); }
    // The start position it was made at.
    float Get_X() const { return _fX; }
    float Get_Z() const { return _fZ; }
    const zrPathInfo* Get_PathInfo() const { return _PathInfo.get(); }
    // Whole metres from the truncated race distance fDist to iTotal, in
    // single precision: a runner a packet threw far off (a distance beyond
    // any int) compares without an overflowing cast; not a number stays so.
    static float Metres_Left(int32_t iTotal, float fDist) { return float(iTotal) - std::trunc(fDist); }

    // ---- public for tests ----
    static const zrPathDefinition* _Find_PathDefinition(const std::string& Name);
    static float _Lerp(float a, float b, float f);

    float _fDist = 0;
    int _iCount = 0;
    plat::Handle<plat::Node> _Object;
    std::shared_ptr<const zrPathInfo> _PathInfo;
    std::unique_ptr<zrPathMove> _PathMove;

private:
    float _fX = 0, _fZ = 0;
    zrAiFlock* _AiFlock = nullptr;
};
