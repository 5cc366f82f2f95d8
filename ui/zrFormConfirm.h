// Interface form 3500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormConfirm : public zrIFormBase {
public:
    zrFormConfirm() : zrIFormBase(Common::ZR_FORM_CONFIRM) {}
};
