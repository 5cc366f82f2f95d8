// Interface form 4700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormCrownReward : public zrIFormBase {
public:
    zrFormCrownReward() : zrIFormBase(Common::ZR_FORM_CROWN_REWARD) {}
};
