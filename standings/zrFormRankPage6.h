// Interface form 16400; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRankPage6 : public zrIFormBase {
public:
    zrFormRankPage6() : zrIFormBase(Common::ZR_FORM_RANK_PAGE6) {}
};
