/*
 * Drives the scene node "Dummy" along the layout's view path so that it keeps near a leading
 * runner. The constructor finds the node and the path; if either is missing, _PathMove stays empty
 * and the later calls do nothing. Each Flock call adds one step to _fDist and places the node
 * there, while Reset_Position sets _fDist straight to the leader's distance.
 */
#include "race/zrRaceDummy.h"

#include <algorithm>
#include <cmath>

#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "platform/media/Renderer.h"
#include "race/zrAiBoid.h"
#include "race/zrAiFlock.h"
#include "race/zrPathList.h"

using plat::Vec3;

zrRaceDummy::zrRaceDummy(float fx, float fz, std::shared_ptr<const zrPathInfo> PathInfo)
    : _PathInfo(std::move(PathInfo)), _fX(fx), _fZ(fz) {
    _Object = zrObjectManager::Find<plat::Node>("Dummy");
    if (!_Object) {
        zrObjectManager::Error_Log("Find Dummy == null");
        return;
    }
    // The node's renderer stays visible only while logging is on.
    if (!zrMain::Get_Log())
        if (auto* r = _Object->getComponent<plat::Renderer>()) r->setEnabled(false);
    _Object->setLocalPosition({fx, 0, fz});
    const std::string name = _PathInfo ? _PathInfo->stViewName : std::string();
    const zrPathDefinition* path = _Find_PathDefinition(name);
    if (!path) {
        zrObjectManager::Error_Log("Find_PathDefinition " + name + " error");
        return;
    }
    _PathMove = std::make_unique<zrPathMove>();
    // _PathInfo cannot be null here: without it the name is empty, and an empty name finds no
    // path.
    _PathMove->Create(_PathInfo->fViewSt, path, _Object.get());
    _PathMove->Set_Location(0);
}

const zrPathDefinition* zrRaceDummy::_Find_PathDefinition(const std::string& Name) {
    return zrPathDefinition::Find(Name);
}

float zrRaceDummy::_Lerp(float a, float b, float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    return f * b + (1 - f) * a;
}

void zrRaceDummy::Flock(const zrAiBoid* Leader, float fAvgX, float fAvgY) {
    plat::Node* o = _Object.get();
    if (!o || !_PathMove) return;
    if (!Leader) {
        zrObjectManager::Error_Log("RaceDummy Get_R1Boid error");
        return;
    }
    // The base step is the length of the average vector, corrected below by a few percent at most.
    float c = std::sqrt(fAvgX * fAvgX + fAvgY * fAvgY);
    const int32_t total = _PathInfo ? _PathInfo->iTotalDistance : 0;
    // Over the last 180 metres the step is simply 1% longer and the leader's position no longer
    // matters.
    if (Metres_Left(total, Leader->Get_Distance()) < 180) {
        c *= 1.01f;
    } else {
        // Squared ground distance; the runner's y corresponds to the node's z.
        auto sq = [&](const Vec3& p) {
            const float dx = Leader->Get_PosX() - p.x, dy = Leader->Get_PosY() - p.z;
            return dx * dx + dy * dy;
        };
        const float d = sq(o->localPosition());
        // A gap above about 3.46 (squared 12) arms ten corrected steps, and one below 2 (squared
        // 4) cancels them. In between, the remaining steps run out, so the pace does not flip at a
        // single threshold.
        if (d > 12) _iCount = 10;
        if (d < 4) {
            _iCount = 0;
        } else if (_iCount > 0) {
            --_iCount;
            // Probes the path 2 further on: if that point is no farther from the leader the node
            // speeds up by 3%, otherwise it slows by 2%.
            const float e = sq(_PathMove->Get_Position(_fDist + 2));
            c *= e <= d ? 1.03f : 0.98f;
        }
    }
    _fDist += c;
    _PathMove->Set_Location(_fDist);
}

void zrRaceDummy::Reset_Position(const zrAiBoid* Leader) {
    if (!Leader || !_Object || !_PathMove) return;
    _fDist = Leader->Get_Distance();
    _PathMove->Set_Location(_fDist);
}

void zrRaceDummy::Flock() {
    if (!_AiFlock) return;
    Flock(_AiFlock->Get_R1Boid(), _AiFlock->Get_AvgX(), _AiFlock->Get_AvgY());
}
