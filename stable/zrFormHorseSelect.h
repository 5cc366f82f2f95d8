// Interface form 2400; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHorseSelect : public zrIFormBase {
public:
    zrFormHorseSelect() : zrIFormBase(Common::ZR_FORM_HORSE_SELECT) {}
};
