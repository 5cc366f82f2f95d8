// Interface form 9000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHorseHistory : public zrIFormBase {
public:
    zrFormHorseHistory() : zrIFormBase(Common::ZR_FORM_HORSE_HISTORY) {}
};
