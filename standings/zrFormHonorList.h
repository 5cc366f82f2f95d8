// Interface form 19700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHonorList : public zrIFormBase {
public:
    zrFormHonorList() : zrIFormBase(Common::ZR_FORM_HONOR_LIST) {}
};
