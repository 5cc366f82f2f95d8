// Interface form 6800; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRankPage3 : public zrIFormBase {
public:
    zrFormRankPage3() : zrIFormBase(Common::ZR_FORM_RANK_PAGE3) {}
};
