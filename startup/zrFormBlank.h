// Interface form 20800; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormBlank : public zrIFormBase {
public:
    zrFormBlank() : zrIFormBase(Common::ZR_FORM_BLANK) {}
};
