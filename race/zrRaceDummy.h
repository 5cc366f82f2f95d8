// The spectator rig's carrier in a spectator race: made at gate slot 5's start
// position with the layout. Its run along the course's view path belongs to the
// race cameras; until they take it over it only holds where it started.
#pragma once

#include <memory>

class zrPathInfo;

class zrRaceDummy {
public:
    zrRaceDummy(float fx, float fz, std::shared_ptr<const zrPathInfo> PathInfo)
        : _fX(fx), _fZ(fz), _PathInfo(std::move(PathInfo)) {}

    // One fixed step of the rig.
    void Flock() {}

    float Get_X() const { return _fX; }
    float Get_Z() const { return _fZ; }
    const zrPathInfo* Get_PathInfo() const { return _PathInfo.get(); }

private:
    float _fX, _fZ;
    std::shared_ptr<const zrPathInfo> _PathInfo;
};
