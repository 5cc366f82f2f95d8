// Interface form 3300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMarketHorse : public zrIFormBase {
public:
    zrFormMarketHorse() : zrIFormBase(Common::ZR_FORM_MARKET_HORSE) {}
};
