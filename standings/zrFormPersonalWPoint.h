// Interface form 17500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormPersonalWPoint : public zrIFormBase {
public:
    zrFormPersonalWPoint() : zrIFormBase(Common::ZR_FORM_PERSONAL_WPOINT) {}
};
