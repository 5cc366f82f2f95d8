// Interface form 14100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormItemWakeResult : public zrIFormBase {
public:
    zrFormItemWakeResult() : zrIFormBase(Common::ZR_FORM_ITEM_WAKE_RESULT) {}
};
