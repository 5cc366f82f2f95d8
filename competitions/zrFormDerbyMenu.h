// Interface form 18800; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormDerbyMenu : public zrIFormBase {
public:
    zrFormDerbyMenu() : zrIFormBase(Common::ZR_FORM_DERBY_MENU) {}
};
