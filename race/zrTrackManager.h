// The course preview tool: a component (kind "trackManager") that runs its node
// along a layout's sector strip, one sector after the other along the inner
// rail (Frame fixed steps each), with an orbiting camera looking at it. Nothing
// in the client uses it; racetool and the scene editor do. Its catalogue comes
// from zrPathInfo.bytes in the engine's persistent-data folder and its lines go
// to the engine's console.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "race/zrMapSector.h"
#include "race/zrPathList.h"

// The catalogue loader of the tool: the client's catalogue, with the tool's
// errors on the engine's console.
class zrTrackPathList {
public:
    bool Load_PathInfo(const std::string& stDocuments);
    std::shared_ptr<const zrPathInfo> Get_PathInfo(int32_t iMapNo, int32_t iWayNo) const {
        return _PathList.Get_PathInfo(iMapNo, iWayNo);
    }

private:
    zrPathList _PathList;
};

class zrTrackManager : public plat::Cloneable<zrTrackManager> {
public:
    static void Register_Kind();

    int32_t MapNo = 1;
    int32_t WayNo = 1;
    int32_t Frame = 30;  // fixed steps per sector, at least 1
    std::string Camera;  // name of the orbiting camera's node; empty: none
    std::string str;     // not used

    std::string kind() const override { return "trackManager"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    void dumpProperties(plat::PropertyList& out) const override;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    const zrMapSector& Get_MapSector() const { return _MapSector; }
    bool Get_Moving() const { return _bMoving; }
    uint32_t Get_Index() const { return _index; }
    std::array<float, 2> Get_Position() const { return {_sx, _sy}; }
    float Get_Yaw() const { return _Get_Dir() / 0.0174532f + 180; }
    float Get_OrbitYaw() const { return _fy; }

private:
    bool _Load_Path();
    bool _Get_Data(uint32_t index);
    float _Get_Dir() const;
    void _Cal_Camera();

    float _mx = 0, _fy = 0;
    float _sx = 0, _sy = 0, _ex = 0, _ey = 0;
    float _fAddX = 0, _fAddY = 0;
    std::array<float, 2> _Vel{};
    uint32_t _index = 0;
    int32_t _iCrFrame = 0;
    bool _bMoving = false;  // a sector is being run; false for good after the last
    zrTrackPathList _PathList;
    zrMapSector _MapSector;
};
