// One runner's model: horse, jockey and their animations. Follows its runner's
// position and heading; the whip, the push and the last stretch are only
// counted and flagged, nothing is animated yet.
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

class zrModelSet {
public:
    // obj: the runner object; bLow: the low-detail jockey; iNumber: the number
    // shown; iIndex: the runner's slot.
    zrModelSet(plat::Handle<plat::Node> obj, bool bLow, int32_t iNumber, int32_t iIndex)
        : _Object(obj), _bLow(bLow), _iNumber(iNumber), _iIndex(iIndex) {}
    virtual ~zrModelSet() = default;

    virtual void Start() { _bStart = true; }
    virtual void Fixed_Update() {}
    // Turns the model to a runner heading (radians); yaw = heading x 57.2957 + 180.
    virtual void Set_Rotate(float fDir, bool bInit) {
        (void)bInit;
        if (auto* n = _Object.get()) n->setEulerAngles({0, fDir * 57.2957f + 180, 0});
    }
    // Moves the model to a scene position (course x, height, course y).
    virtual void Set_Position(const std::array<float, 3>& pos) {
        if (auto* n = _Object.get()) n->setPosition({pos[0], pos[1], pos[2]});
    }
    virtual void Set_LastDist() { _bLastDist = true; }
    bool Get_LastDist() const { return _bLastDist; }
    virtual void Wipe() { ++_iWipe; }
    virtual void Push() { ++_iPush; }
    int32_t Get_WipeCount() const { return _iWipe; }
    int32_t Get_PushCount() const { return _iPush; }

    plat::Handle<plat::Node> Get_Object() const { return _Object; }
    bool Get_Low() const { return _bLow; }
    int32_t Get_Number() const { return _iNumber; }
    int32_t Get_Index() const { return _iIndex; }
    bool Get_Start() const { return _bStart; }

private:
    plat::Handle<plat::Node> _Object;
    bool _bLow;
    int32_t _iNumber;
    int32_t _iIndex;
    bool _bStart = false;
    bool _bLastDist = false;
    int32_t _iWipe = 0;
    int32_t _iPush = 0;
};
