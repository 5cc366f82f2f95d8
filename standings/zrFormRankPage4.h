// Interface form 6900; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRankPage4 : public zrIFormBase {
public:
    zrFormRankPage4() : zrIFormBase(Common::ZR_FORM_RANK_PAGE4) {}
};
