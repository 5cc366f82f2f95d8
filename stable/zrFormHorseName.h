// Interface form 3900; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHorseName : public zrIFormBase {
public:
    zrFormHorseName() : zrIFormBase(Common::ZR_FORM_HORSE_NAME) {}
};
