// Interface form 8400; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHorseDelete : public zrIFormBase {
public:
    zrFormHorseDelete() : zrIFormBase(Common::ZR_FORM_HORSE_DELETE) {}
};
