// Interface form 19900; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTRaceMenu : public zrIFormBase {
public:
    zrFormTRaceMenu() : zrIFormBase(Common::ZR_FORM_TRACE_MENU) {}
};
