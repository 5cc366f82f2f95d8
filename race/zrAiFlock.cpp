#include "race/zrAiFlock.h"

#include <string>

#include "core/zrObjectManager.h"
#include "core/zrSetting.h"
#include "race/zrMapSector.h"
#include "race/zrPathList.h"

zrAiFlock::zrAiFlock(std::shared_ptr<const zrPathInfo> PathInfo, const zrMapSector* MapSector,
                     const zrSetting* Setting)
    : _Setting(Setting), _PathInfo(std::move(PathInfo)), _MapSector(MapSector) {
    if (!_Setting)
        if (auto* om = zrObjectManager::Get_Current()) _Setting = om->Get_Setting();
    if (!_Setting) {
        _OwnSetting = std::make_unique<zrSetting>();
        _Setting = _OwnSetting.get();
    }
    if (!_PathInfo) _PathInfo = std::make_shared<const zrPathInfo>();
}

zrAiFlock::~zrAiFlock() = default;

void zrAiFlock::Create_Boid(uint32_t NumAiBoid) {
    _BoidList.clear();
    _AiBoid.clear();
    _NumAiBoid = NumAiBoid;
    _AiBoid.reserve(NumAiBoid);
    for (uint32_t i = 0; i < NumAiBoid; ++i) _AiBoid.push_back(std::make_unique<zrAiBoid>(i, *this));
    for (uint32_t i = 0; i < NumAiBoid; ++i) _Create_Boid(i);
}

void zrAiFlock::_Create_Boid(uint32_t index) {
    zrAiBoid& b = *_AiBoid[index];
    const zrPathInfo& info = *_PathInfo;
    const float x = info.StartPos[0] + float(index) * info.fStartNextX;
    const float y = info.StartPos[1] + float(index) * info.fStartNextY;
    b.Set_Position(x, y, true);
    b.Set_NextPosition(x, y);

    const float L = float(info.iTotalDistance);
    b.Set_MaxEnergy(0.8f * L);
    b.Set_TotalDistance(L);

    const int sid = _MapSector ? _MapSector->Get_SectorID(x, y) : -1;
    if (sid < 0) {
        zrObjectManager::Error_Log("Get_SectorID error  x = " + std::to_string(x) +
                                   " y = " + std::to_string(y));
        return;
    }
    b.Set_SID(uint32_t(sid));
    b.Set_StartSID(_AiBoid[0]->Get_SID());
    const float* fwd = _MapSector->Get_Forward(sid);
    b.Set_Velocity(fwd[0], info.fStartBoidDir);
    b.Set_NextVelocity(fwd[0], info.fStartBoidDir);
}

zrAiBoid* zrAiFlock::Get_Boid(int64_t index) {
    if (index < 0 || index >= int64_t(_AiBoid.size())) {
        zrObjectManager::Error_Log("Get_Boid error index = " + std::to_string(index));
        return nullptr;
    }
    return _AiBoid[size_t(index)].get();
}

const zrSector* zrAiFlock::Get_Sector(int64_t iSID) const {
    return _MapSector ? _MapSector->Get_Sector(iSID) : nullptr;
}

void zrAiFlock::Log_VelocityError(uint32_t index, float vx, float vy) {
    if (_bVelError) return;
    _bVelError = true;
    zrObjectManager::Error_Log("Boid velocity error index = " + std::to_string(index) +
                               " vx = " + std::to_string(vx) + " vy = " + std::to_string(vy));
}
