// Interface form 19100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormDerbyBet : public zrIFormBase {
public:
    zrFormDerbyBet() : zrIFormBase(Common::ZR_FORM_DERBY_BET) {}
};
