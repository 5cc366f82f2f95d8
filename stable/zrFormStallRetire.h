// Interface form 8200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormStallRetire : public zrIFormBase {
public:
    zrFormStallRetire() : zrIFormBase(Common::ZR_FORM_STALL_RETIRE) {}
};
