// Interface form 9700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormWareHouse : public zrIFormBase {
public:
    zrFormWareHouse() : zrIFormBase(Common::ZR_FORM_WARE_HOUSE) {}
};
