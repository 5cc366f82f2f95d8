// Interface form 14900; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMatchReward : public zrIFormBase {
public:
    zrFormMatchReward() : zrIFormBase(Common::ZR_FORM_MATCH_REWARD) {}
};
