// Interface form 14500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormLevelInfo : public zrIFormBase {
public:
    zrFormLevelInfo() : zrIFormBase(Common::ZR_FORM_LEVEL_INFO) {}
};
