// The path preview (kind "followPath"): walks its own node along a path
// (zrPathDefinition named by `path`) one unit of distance per fixed step from
// distance 1, turned to the path's heading plus `angle` degrees, and stops at
// the path's end. Its lines go to the engine's console: one per segment when
// it starts ("1. length=.. Total=.."), and trace lines where the walk passes
// z > 145 at x in [152, 153) or [-48, -47). Nothing in the game makes or calls
// it; racetool path-walk does.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "race/zrPathMove.h"

class zrFollowPath : public plat::Cloneable<zrFollowPath> {
public:
    float Angle = 0;   // yaw offset in degrees
    std::string Path;  // node name of the path

    static void Register_Kind();

    // Distance walked so far, and the path time of the last step (0: it did
    // not move, before the start or past the end).
    float Get_Dist() const { return _fDist; }
    float Get_Time() const { return _fTime; }
    // The arc-length table it walks by; empty without a path.
    const zrPathMove& Get_PathMove() const { return _Move; }

    std::string kind() const override { return "followPath"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    void dumpProperties(plat::PropertyList& out) const override;

    void Start() override;
    void FixedUpdate() override;

private:
    float _fDist = 0;
    float _fTime = 0;
    zrPathMove _Move;
};
