// Interface form 19400; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHonorReward : public zrIFormBase {
public:
    zrFormHonorReward() : zrIFormBase(Common::ZR_FORM_HONOR_REWARD) {}
};
