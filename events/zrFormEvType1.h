// Interface form 14600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormEvType1 : public zrIFormBase {
public:
    zrFormEvType1() : zrIFormBase(Common::ZR_FORM_EVENT_TYPE_1) {}
};
