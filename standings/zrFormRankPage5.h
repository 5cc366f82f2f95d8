// Interface form 16300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRankPage5 : public zrIFormBase {
public:
    zrFormRankPage5() : zrIFormBase(Common::ZR_FORM_RANK_PAGE5) {}
};
