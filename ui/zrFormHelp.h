// Interface form 15100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHelp : public zrIFormBase {
public:
    zrFormHelp() : zrIFormBase(Common::ZR_FORM_HELP) {}
};
