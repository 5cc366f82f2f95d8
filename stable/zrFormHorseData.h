// Interface form 3100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHorseData : public zrIFormBase {
public:
    zrFormHorseData() : zrIFormBase(Common::ZR_FORM_HORSE_DATA) {}
};
