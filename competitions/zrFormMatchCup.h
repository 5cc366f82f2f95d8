// Interface form 13600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMatchCup : public zrIFormBase {
public:
    zrFormMatchCup() : zrIFormBase(Common::ZR_FORM_MATCH_CUP) {}
};
