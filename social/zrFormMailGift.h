// Interface form 7500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMailGift : public zrIFormBase {
public:
    zrFormMailGift() : zrIFormBase(Common::ZR_FORM_MAIL_GIFT) {}
};
