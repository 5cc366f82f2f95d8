// Interface form 8000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormStallMenu : public zrIFormBase {
public:
    zrFormStallMenu() : zrIFormBase(Common::ZR_FORM_STALL_MENU) {}
};
