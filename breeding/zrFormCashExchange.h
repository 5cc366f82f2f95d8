// Interface form 15900; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormCashExchange : public zrIFormBase {
public:
    zrFormCashExchange() : zrIFormBase(Common::ZR_FORM_CASH_EXCHANGE) {}
};
