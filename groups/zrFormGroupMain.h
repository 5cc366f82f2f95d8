// Interface form 11200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupMain : public zrIFormBase {
public:
    zrFormGroupMain() : zrIFormBase(Common::ZR_FORM_GROUP_MAIN) {}
};
