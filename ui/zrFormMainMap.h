// Interface form 1600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMainMap : public zrIFormBase {
public:
    zrFormMainMap() : zrIFormBase(Common::ZR_FORM_MAIN_MAP) {}
};
