// Interface form 6500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRankHorse : public zrIFormBase {
public:
    zrFormRankHorse() : zrIFormBase(Common::ZR_FORM_RANK_HORSE) {}
};
