// One four-cornered sector of the strip drawn between two rail paths
// (zsPathDefinition): rear corners LB and LT, front corners RB and RT.
#pragma once

#include "platform/engine/Math.h"

struct zsSector {
    plat::Vec3 RB, LB, RT, LT;
};
