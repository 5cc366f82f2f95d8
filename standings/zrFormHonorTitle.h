// Interface form 19200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHonorTitle : public zrIFormBase {
public:
    zrFormHonorTitle() : zrIFormBase(Common::ZR_FORM_HONOR_TITLE) {}
};
