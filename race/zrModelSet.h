// One runner's model: horse, jockey and their animations. Animates nothing yet.
#pragma once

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
};
