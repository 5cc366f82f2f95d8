// Interface form 3400; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMarketRefresh : public zrIFormBase {
public:
    zrFormMarketRefresh() : zrIFormBase(Common::ZR_FORM_MARKET_REFRESH) {}
};
