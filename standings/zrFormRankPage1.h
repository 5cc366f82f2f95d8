// Interface form 6600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRankPage1 : public zrIFormBase {
public:
    zrFormRankPage1() : zrIFormBase(Common::ZR_FORM_RANK_PAGE1) {}
};
