// Interface form 9500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMatLog : public zrIFormBase {
public:
    zrFormMatLog() : zrIFormBase(Common::ZR_FORM_MAT_LOG) {}
};
