// Interface form 9600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMatEffect : public zrIFormBase {
public:
    zrFormMatEffect() : zrIFormBase(Common::ZR_FORM_MAT_EFFECT) {}
};
