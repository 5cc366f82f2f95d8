/*
 * Runs a node along the inner rail of a course strip and keeps a camera orbiting it. Awake
 * resolves MapNo and WayNo through the catalogue, loads the strip and prepares the first sector;
 * FixedUpdate then advances a fixed share of a sector per step and fetches the next one when Frame
 * steps are done. Once running, _index names the sector to fetch next, not the one being run.
 * Update only gathers pointer drag into _fy, which _Cal_Camera applies on the next moving step.
 */
#include "race/zrTrackManager.h"

#include <cmath>

#include "core/zrFileManager.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

bool zrTrackPathList::Load_PathInfo(const std::string& stDocuments) {
    const zrFileManager files(zrFileManager::Platform::IOS, stDocuments);
    plat::logInfo("Load " + files.Get_DocumentPath(zrPathList::FILE_NAME));
    return _PathList.Load_PathInfo(&files);
}

void zrTrackManager::Register_Kind() {
    plat::ComponentKinds::add<zrTrackManager>("trackManager");
}

bool zrTrackManager::setProperty(const std::string& key, const std::string& value, std::string& error) {
    // Parses into a local first, so a rejected value leaves the field as it was and only fills
    // error.
    auto number = [&](int32_t& field, int32_t least) {
        int v = 0;
        if (!plat::prop::toInt(value, v) || v < least)
            return error =
                       "expected an integer of at least " + std::to_string(least) + ", got '" + value + "'",
                   false;
        field = v;
        return true;
    };
    if (key == "MapNo") return number(MapNo, INT32_MIN);
    if (key == "WayNo") return number(WayNo, INT32_MIN);
    if (key == "Frame") return number(Frame, 1);
    if (key == "Camera") return Camera = value, true;
    if (key == "str") return str = value, true;
    return Component::setProperty(key, value, error);
}

void zrTrackManager::dumpProperties(plat::PropertyList& out) const {
    out.emplace_back("MapNo", std::to_string(MapNo));
    out.emplace_back("WayNo", std::to_string(WayNo));
    out.emplace_back("Frame", std::to_string(Frame));
    if (!Camera.empty()) out.emplace_back("Camera", Camera);
    if (!str.empty()) out.emplace_back("str", str);
}

bool zrTrackManager::_Load_Path() {
    _PathList.Load_PathInfo(engine() ? engine()->app().persistentDataPath : ".");
    auto info = _PathList.Get_PathInfo(MapNo, WayNo);
    if (!info) {
        plat::logError("Get_PathInfo error MapNo=" + std::to_string(MapNo) +
                       " WayNo=" + std::to_string(WayNo));
        return false;
    }
    const zrFileManager files;
    auto bytes = files.Read_Resource(info->stPathName);
    if (!bytes) {
        plat::logError("Load " + info->stPathName + " error");
        return false;
    }
    _MapSector.Set_Data(&*bytes);
    return true;
}

bool zrTrackManager::_Get_Data(uint32_t index) {
    const float* p = _MapSector.Get_Point(index);
    if (!p) return false;
    // Frame is a public field, so a value below 1 set without setProperty is still kept out of the
    // division. From (0,0) to (30,60) with Frame 30, each step adds (1,2).
    const float steps = float(Frame > 0 ? Frame : 1);
    _sx = p[6], _sy = p[7];  // rear inner corner
    _ex = p[2], _ey = p[3];  // front inner corner
    _fAddX = (_ex - _sx) / steps;
    _fAddY = (_ey - _sy) / steps;
    _Vel = {_fAddX, _fAddY};
    return true;
}

void zrTrackManager::Awake() {
    // The strip is asked for a sector only once it has loaded; a failure of either leaves _bMoving
    // false and FixedUpdate idle.
    _bMoving = _Load_Path() && _Get_Data(_index);
    if (_bMoving) _index += 1;
}

float zrTrackManager::_Get_Dir() const {
    const float pi = 3.14159265f;
    const float vx = _Vel[0], vy = _Vel[1];
    float r;
    if (vx == 0)
        r = vy > 0 ? pi / 2 : -pi / 2;
    else if (vx > 0)
        r = -std::atan(vy / vx);
    else
        r = pi - std::atan(vy / vx);
    return r - pi / 2;
}

void zrTrackManager::_Cal_Camera() {
    plat::Node* cam = Camera.empty() || !engine() ? nullptr : engine()->find<plat::Node>(Camera);
    if (!cam || !node()) return;
    const plat::Vec3 arm = plat::Quat::euler({0, _fy, 0}) * plat::Vec3{10, 0, 0};
    cam->setPosition(arm + plat::Vec3{_sx, 5, _sy});
    cam->lookAt(*node());
}

void zrTrackManager::FixedUpdate() {
    if (!_bMoving) return;
    // Fetching puts the position on the new sector's rear corner, so rounding from the added steps
    // does not build up across sectors. The move below still happens in the same step: with Frame
    // 30, step 31 loads the second sector and takes its first step.
    if (_iCrFrame >= Frame) {
        if (!_Get_Data(_index)) {
            _bMoving = false;  // past the last sector: stays where it is
            return;
        }
        _index += 1;
        _iCrFrame = 0;
    }
    _iCrFrame += 1;
    _sx += _fAddX;
    _sy += _fAddY;
    if (plat::Node* n = node()) {
        n->setPosition({_sx, 0, _sy});
        n->setEulerAngles({0, Get_Yaw(), 0});
    }
    // Comes after the node has moved, because the camera aims at the node.
    _Cal_Camera();
}

void zrTrackManager::Update() {
    if (!engine()) return;
    const plat::Input& in = engine()->input();
    const float x = in.mousePosition().x;
    if (in.pointerDown())
        _mx = x;
    else if (in.pointerUp())
        _mx = 0;
    else if (in.pointerHeld() && _mx != 0 && x != _mx) {
        // Moving _mx along makes each update add only the new travel: a press at 100 dragged to
        // 130 and then 150 adds 30 and 20.
        _fy += x - _mx;
        _mx = x;
    }
}
