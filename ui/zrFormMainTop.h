// Interface form 300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMainTop : public zrIFormBase {
public:
    zrFormMainTop() : zrIFormBase(Common::ZR_FORM_MAIN_TOP) {}
};
