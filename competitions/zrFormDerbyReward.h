// Interface form 18900; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormDerbyReward : public zrIFormBase {
public:
    zrFormDerbyReward() : zrIFormBase(Common::ZR_FORM_DERBY_REWARD) {}
};
