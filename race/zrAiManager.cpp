/*
 * Builds the simulation for one course and then stands between it and its callers. Loading looks
 * up the layout, reads the sector strip, and creates the flock on that strip, with a dummy for a
 * spectator; a failed lookup or read leaves no flock. After that, calls pass through to the flock
 * or to one of its boids, and they do nothing while no flock exists. The flock keeps a pointer to
 * the strip held here, so the strip may only be replaced while there is no flock.
 */
#include "race/zrAiManager.h"

#include <algorithm>
#include <cstdio>

#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"

bool zrAiManager::Load_Map(int32_t iMapNo, int32_t iWayNo) {
    // The dummy was given a pointer to the flock, and the flock one to the strip, so they are
    // dropped in that order before the strip is reset.
    _Dummy.reset();
    _AiFlock.reset();
    zrObjectManager* om = zrObjectManager::Get_Current();
    zrRaceManager* race = om ? om->Get_RaceManager() : nullptr;
    auto info = race ? race->Get_PathList().Get_PathInfo(iMapNo, iWayNo) : nullptr;
    if (!info) {
        zrObjectManager::Error_Log("Get_PathInfo error MapNo=" + std::to_string(iMapNo) +
                                   " WayNo=" + std::to_string(iWayNo));
        return false;
    }
    _MapSector = zrMapSector();
    // A found layout implies that the object manager exists, so om needs no second test here.
    zrFileManager* files = om->Get_FileManager();
    auto bytes = files ? files->Read_Resource(info->stPathName) : std::nullopt;
    if (!bytes) {
        zrObjectManager::Error_Log("Load " + info->stPathName + " error");
        return false;
    }
    _MapSector.Set_Data(&*bytes);
    _AiFlock = std::make_unique<zrAiFlock>(info, &_MapSector);
    // A negative count is raised to 0 before the cast, because -1 would turn into 4294967295
    // boids.
    _AiFlock->Create_Boid(uint32_t(std::max(race->Get_MaxHorse(), 0)));
    if (race->Get_Viewer()) {
        // Slot 5 exists only with six or more runners. With fewer, a spectator's load returns
        // false, although the flock itself has been created and stays.
        zrAiBoid* anchor = _AiFlock->Get_Boid(5);
        if (!anchor) {
            zrObjectManager::Error_Log("Load_Map Get_Boid == null");
            return false;
        }
        _Dummy = std::make_unique<zrRaceDummy>(anchor->Get_PosX(), anchor->Get_PosY(), info);
        _Dummy->Set_Flock(_AiFlock.get());
    }
    return true;
}

// The flock moves first, so the dummy's step sees the runners where this step has put them.
void zrAiManager::Fixed_Update() {
    if (_AiFlock) _AiFlock->Flock_All();
    zrObjectManager* om = zrObjectManager::Get_Current();
    zrRaceManager* race = om ? om->Get_RaceManager() : nullptr;
    if (race && race->Get_Viewer() && _Dummy) _Dummy->Flock();
}

void zrAiManager::Set_Push(bool bPush) {
    _bPush = bPush;
    if (_AiFlock) _AiFlock->Set_Push(bPush);
}

void zrAiManager::Set_Start() {
    if (_AiFlock) _AiFlock->Set_Start(true);
}

void zrAiManager::Set_AILag(bool b) {
    if (_AiFlock) _AiFlock->Set_AILag(b);
}

void zrAiManager::Set_AIServer(bool b) {
    if (_AiFlock) _AiFlock->Set_AIServer(b);
}

// Null means either no flock or a slot out of range. The setters below rely on this and log
// instead of writing.
zrAiBoid* zrAiManager::Get_Boid(int64_t index) const {
    return _AiFlock ? _AiFlock->Get_Boid(index) : nullptr;
}

// pos must hold at least two floats, x then y. The same goes for the arrays of the three setters
// after this one.
void zrAiManager::Set_Position(int64_t index, const float* pos) {
    if (!pos) return;
    if (zrAiBoid* b = Get_Boid(index))
        b->Set_Position(pos[0], pos[1], true);
    else
        zrObjectManager::Error_Log("Set_Position Get_Boid == null");
}

void zrAiManager::Set_NextPosition(int64_t index, const float* pos) {
    if (!pos) return;
    if (zrAiBoid* b = Get_Boid(index))
        b->Set_NextPosition(pos[0], pos[1]);
    else
        zrObjectManager::Error_Log("Set_NextPosition Get_Boid == null");
}

void zrAiManager::Set_Velocity(int64_t index, const float* vel) {
    if (!vel) return;
    if (zrAiBoid* b = Get_Boid(index))
        b->Set_Velocity(vel[0], vel[1]);
    else
        zrObjectManager::Error_Log("Set_Velocity Get_Boid == null");
}

void zrAiManager::Set_NextVelocity(int64_t index, const float* vel) {
    if (!vel) return;
    if (zrAiBoid* b = Get_Boid(index))
        b->Set_NextVelocity(vel[0], vel[1]);
    else
        zrObjectManager::Error_Log("Set_NextVelocity Get_Boid == null");
}

bool zrAiManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    return _AiFlock ? _AiFlock->On_RecvMsg(usType, dwDa1, usData, StrJson) : false;
}

// The finishing order gains its first entry when a runner crosses the line, so a list that is not
// empty means somebody has finished. The line is logged on every call from then on.
bool zrAiManager::_Check_Finish() {
    if (!_AiFlock || _AiFlock->Get_RankList().empty()) return false;
    zrObjectManager::Log("Finish ");
    return true;
}

void zrAiManager::_Log_Position() {
    if (!_AiFlock) return;
    ++_iPCount;
    std::string s = "Frame (" + std::to_string(_iPCount) + ").  \n";
    for (uint32_t k = 0; k < _AiFlock->Get_NumBoid(); ++k) {
        // k stays below the flock's boid count, so the lookup is dereferenced without a test. The
        // printed number is the slot plus one.
        const zrAiBoid& b = *_AiFlock->Get_Boid(k);
        s.append(" ").append(std::to_string(k + 1)).append("->x=").append(zrAiBoid::Text3(b.Get_PosX()));
        s.append(", y=").append(zrAiBoid::Text3(b.Get_PosY())).append(", dir=");
        s.append(zrAiBoid::Text3(b.Get_Dir())).append(" \n");
    }
    zrObjectManager::Print_Msg(s + "\n");
}

void zrAiManager::_Log_BoidData() {
    if (!_AiFlock) return;
    ++_iBCount;
    // The buffer fits the longest finite float: a sign, 39 digits, the point, 3 decimals and the
    // terminator make 45 characters.
    auto f3 = [](float f) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.3f", double(f));
        return std::string(buf);
    };
    std::string s = "Frame (" + std::to_string(_iBCount) + "). \n";
    for (uint32_t k = 0; k < _AiFlock->Get_NumBoid(); ++k) {
        zrAiBoid& b = *_AiFlock->Get_Boid(k);
        const zrAiBoidData& d = b.Get_BoidData();
        s += std::to_string(k + 1) + " iHorID=" + std::to_string(d.iHorID) +
             " iRunType=" + std::to_string(d.iRunType) + " fHitEnergy=" + f3(d.fHitEnergy) +
             " fPower=" + f3(d.Get_Power()) + " fCurEnergy=" + f3(d.fCurEnergy) +
             " fTemper=" + f3(d.Get_Temper()) + " fIncSpeed=" + f3(d.fIncSpeed) +
             " _fMaxSpeed=" + f3(d.Get_MaxSpeed()) + " fNoAirSub=" + f3(d.fNoAirSub) +
             " fNoAirSpeed=" + f3(d.fNoAirSpeed) + " fMinSpeed=" + f3(d.fMinSpeed) +
             " fCurSpeed=" + f3(d.fCurSpeed) + "\n";
    }
    zrObjectManager::Print_Msg(s + "\n");
}
