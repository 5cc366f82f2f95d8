// Interface form 19600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHonorRank : public zrIFormBase {
public:
    zrFormHonorRank() : zrIFormBase(Common::ZR_FORM_HONOR_RANK) {}
};
