// Interface form 9200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMatSeed : public zrIFormBase {
public:
    zrFormMatSeed() : zrIFormBase(Common::ZR_FORM_MAT_SEED) {}
};
