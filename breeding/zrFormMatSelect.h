// Interface form 8800; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMatSelect : public zrIFormBase {
public:
    zrFormMatSelect() : zrIFormBase(Common::ZR_FORM_MAT_SELECT) {}
};
