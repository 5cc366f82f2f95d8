// Interface form 5000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormPersonalMenu : public zrIFormBase {
public:
    zrFormPersonalMenu() : zrIFormBase(Common::ZR_FORM_PERSONAL_MENU) {}
};
