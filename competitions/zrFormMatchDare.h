// Interface form 2600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMatchDare : public zrIFormBase {
public:
    zrFormMatchDare() : zrIFormBase(Common::ZR_FORM_MATCH_DARE) {}
};
