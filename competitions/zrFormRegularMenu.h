// Interface form 2000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRegularMenu : public zrIFormBase {
public:
    zrFormRegularMenu() : zrIFormBase(Common::ZR_FORM_REGULAR_MENU) {}
};
