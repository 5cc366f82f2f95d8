// Interface form 16200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTips : public zrIFormBase {
public:
    zrFormTips() : zrIFormBase(Common::ZR_FORM_TIPS) {}
};
