// Interface form 8300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHorseRetire : public zrIFormBase {
public:
    zrFormHorseRetire() : zrIFormBase(Common::ZR_FORM_HORSE_RETIRE) {}
};
