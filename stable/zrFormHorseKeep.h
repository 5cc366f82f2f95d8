// Interface form 9300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHorseKeep : public zrIFormBase {
public:
    zrFormHorseKeep() : zrIFormBase(Common::ZR_FORM_HORSE_KEEP_RECORD) {}
};
