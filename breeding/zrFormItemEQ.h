// Interface form 8900; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormItemEQ : public zrIFormBase {
public:
    zrFormItemEQ() : zrIFormBase(Common::ZR_FORM_ITEM_EQ) {}
};
