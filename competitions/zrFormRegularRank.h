// Interface form 2700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRegularRank : public zrIFormBase {
public:
    zrFormRegularRank() : zrIFormBase(Common::ZR_FORM_REGULAR_RANK) {}
};
