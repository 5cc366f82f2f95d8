// Interface form 4600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormCrownRank : public zrIFormBase {
public:
    zrFormCrownRank() : zrIFormBase(Common::ZR_FORM_CROWN_RANK) {}
};
