// Interface form 14000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormItemStone : public zrIFormBase {
public:
    zrFormItemStone() : zrIFormBase(Common::ZR_FORM_ITEM_STONE) {}
};
