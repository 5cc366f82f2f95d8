// Interface form 1500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormBanner : public zrIFormBase {
public:
    zrFormBanner() : zrIFormBase(Common::ZR_FORM_BANNER) {}
};
