// Interface form 14200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormItemSelect : public zrIFormBase {
public:
    zrFormItemSelect() : zrIFormBase(Common::ZR_FORM_ITEM_SELECT) {}
};
