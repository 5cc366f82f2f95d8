// Interface form 200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMenu : public zrIFormBase {
public:
    zrFormMenu() : zrIFormBase(Common::ZR_FORM_MENU) {}
};
