// Interface form 4500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormCrownMenu : public zrIFormBase {
public:
    zrFormCrownMenu() : zrIFormBase(Common::ZR_FORM_CROWN_MENU) {}
};
