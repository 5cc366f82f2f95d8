// Interface form 17700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRoulette : public zrIFormBase {
public:
    zrFormRoulette() : zrIFormBase(Common::ZR_FORM_ROULETTE) {}
};
