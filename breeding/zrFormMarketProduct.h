// Interface form 3200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMarketProduct : public zrIFormBase {
public:
    zrFormMarketProduct() : zrIFormBase(Common::ZR_FORM_MARKET_PRODUCT) {}
};
