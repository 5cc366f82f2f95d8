/*
 * Sets up the starting gate of the loaded course scene and opens it later. Create looks the
 * objects up by name, moves the start marker, turns the gate and keeps a handle to its animator;
 * Start then only fires the trigger, so it has no effect until a Create has succeeded. The region
 * component at the end just reads and writes its one number.
 */
#include "race/zrRaceGate.h"

#include "core/zrObjectManager.h"
#include "platform/engine/ComponentKinds.h"
#include "race/zrPathList.h"

bool zrRaceGate::Create(const zrPathInfo* PathInfo) {
    if (!PathInfo) {
        zrObjectManager::Error_Log("PathInfo == null");
        return false;
    }
    // The layout keeps course x, course y, height; the scene's y is up.
    const auto& g = PathInfo->GatePos;
    // A gate position of (10, 20, 3) becomes the scene point (10, 3, 20). A scene without the
    // marker is accepted; only the gate and its animator are required.
    if (auto start = zrObjectManager::Find<plat::Node>("Start")) start->setPosition({g[0], g[2], g[1]});
    _Gate = zrObjectManager::Find<plat::Node>("StartingGate");
    // Drops the animator of an earlier call, so a failure below leaves Start with nothing to
    // trigger.
    _Animator.reset();
    if (!_Gate) {
        zrObjectManager::Error_Log("Find StartingGate == null");
        return false;
    }
    _Gate->setEulerAngles({0, PathInfo->fGateRotation, 0});
    _Gate->setActive(true);
    _Animator = plat::Handle<plat::Animator>(_Gate->getComponent<plat::Animator>());
    if (!_Animator) {
        zrObjectManager::Error_Log("GetComponent Animator error");
        return false;
    }
    return true;
}

void zrRaceGate::Start() {
    if (auto* a = _Animator.get()) a->setTrigger("start");
}

void zrRegion::Register_Kind() {
    plat::ComponentKinds::add<zrRegion>("region");
}

bool zrRegion::setProperty(const std::string& key, const std::string& value, std::string& error) {
    if (key == "Region") {
        int v = 0;
        // Text that is no integer leaves Region unchanged; the comma expression fills error and
        // returns false.
        if (!plat::prop::toInt(value, v)) return error = "expected an integer, got '" + value + "'", false;
        Region = v;
        return true;
    }
    return Component::setProperty(key, value, error);
}

void zrRegion::dumpProperties(plat::PropertyList& out) const {
    out.emplace_back("Region", std::to_string(Region));
}
