// Interface form 13800; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormCharInfo : public zrIFormBase {
public:
    zrFormCharInfo() : zrIFormBase(Common::ZR_FORM_CHAR_INFO) {}
};
