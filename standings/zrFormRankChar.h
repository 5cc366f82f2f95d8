// Interface form 7600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRankChar : public zrIFormBase {
public:
    zrFormRankChar() : zrIFormBase(Common::ZR_FORM_RANK_CHAR) {}
};
