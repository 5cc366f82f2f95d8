// Interface form 5300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormBind : public zrIFormBase {
public:
    zrFormBind() : zrIFormBase(Common::ZR_FORM_BIND) {}
};
