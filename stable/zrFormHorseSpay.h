// Interface form 8500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHorseSpay : public zrIFormBase {
public:
    zrFormHorseSpay() : zrIFormBase(Common::ZR_FORM_HORSE_SPAY) {}
};
