// Interface form 6700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRankPage2 : public zrIFormBase {
public:
    zrFormRankPage2() : zrIFormBase(Common::ZR_FORM_RANK_PAGE2) {}
};
