// Interface form 3800; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormLuckyHorse : public zrIFormBase {
public:
    zrFormLuckyHorse() : zrIFormBase(Common::ZR_FORM_LUCKY_HORSE) {}
};
