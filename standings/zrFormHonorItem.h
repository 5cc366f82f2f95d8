// Interface form 19800; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHonorItem : public zrIFormBase {
public:
    zrFormHonorItem() : zrIFormBase(Common::ZR_FORM_HONOR_ITEM) {}
};
