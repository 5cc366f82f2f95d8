// Interface form 11000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupMenu : public zrIFormBase {
public:
    zrFormGroupMenu() : zrIFormBase(Common::ZR_FORM_GROUP_MENU) {}
};
