// Interface form 3700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormLuckyPItem : public zrIFormBase {
public:
    zrFormLuckyPItem() : zrIFormBase(Common::ZR_FORM_LUCKY_PITEM) {}
};
