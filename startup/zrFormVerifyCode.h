// Interface form 21200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormVerifyCode : public zrIFormBase {
public:
    zrFormVerifyCode() : zrIFormBase(Common::ZR_FORM_VERIFY_CODE) {}
};
