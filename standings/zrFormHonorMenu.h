// Interface form 19300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHonorMenu : public zrIFormBase {
public:
    zrFormHonorMenu() : zrIFormBase(Common::ZR_FORM_HONOR_MENU) {}
};
