// Interface form 7800; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormItemCode : public zrIFormBase {
public:
    zrFormItemCode() : zrIFormBase(Common::ZR_FORM_ITEM_CODE) {}
};
