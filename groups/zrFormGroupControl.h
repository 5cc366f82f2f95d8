// Interface form 12500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupControl : public zrIFormBase {
public:
    zrFormGroupControl() : zrIFormBase(Common::ZR_FORM_GROUP_CONTROL) {}
};
