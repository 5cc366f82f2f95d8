// Interface form 8100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormStallActive : public zrIFormBase {
public:
    zrFormStallActive() : zrIFormBase(Common::ZR_FORM_STALL_ACTIVE) {}
};
