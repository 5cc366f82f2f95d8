// Interface form 9900; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMatHormone : public zrIFormBase {
public:
    zrFormMatHormone() : zrIFormBase(Common::ZR_FORM_HORMONE) {}
};
