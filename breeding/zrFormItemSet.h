// Interface form 9400; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormItemSet : public zrIFormBase {
public:
    zrFormItemSet() : zrIFormBase(Common::ZR_FORM_ITEM_SET) {}
};
