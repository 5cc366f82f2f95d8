// Interface form 3000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMarketMenu : public zrIFormBase {
public:
    zrFormMarketMenu() : zrIFormBase(Common::ZR_FORM_MARKET_MENU) {}
};
