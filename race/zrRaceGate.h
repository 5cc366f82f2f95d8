// The starting gate of a course scene: the object "StartingGate" with an
// animator whose "start" trigger opens the stalls. Created for the race's
// layout (gate turned, the "Start" marker moved to the gate position), opened
// once when the race starts; the controller hides it later.
#pragma once

#include "platform/engine/Animator.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

class zrPathInfo;

class zrRaceGate {
public:
    // Places and turns the gate for PathInfo; false (logged) without a layout,
    // a gate object or its animator.
    bool Create(const zrPathInfo* PathInfo);
    // Sets the animator's "start" trigger; nothing without an animator.
    void Start();
    const plat::Handle<plat::Node>& Get_Gate() const { return _Gate; }

private:
    plat::Handle<plat::Node> _Gate;
    plat::Handle<plat::Animator> _Animator;
};

// Marker component of the course scenes (kind "region"): a number set in the
// scene file that nothing reads.
class zrRegion : public plat::Cloneable<zrRegion> {
public:
    static void Register_Kind();

    int32_t Region = 0;

    std::string kind() const override { return "region"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    void dumpProperties(plat::PropertyList& out) const override;
};
