// Interface form 14400; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormLevelUp : public zrIFormBase {
public:
    zrFormLevelUp() : zrIFormBase(Common::ZR_FORM_LEVEL_UP) {}
};
