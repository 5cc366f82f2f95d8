// Interface form 6400; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormItemWake : public zrIFormBase {
public:
    zrFormItemWake() : zrIFormBase(Common::ZR_FORM_ITEM_WAKE) {}
};
