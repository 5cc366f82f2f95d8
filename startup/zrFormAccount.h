// Interface form 5200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormAccount : public zrIFormBase {
public:
    zrFormAccount() : zrIFormBase(Common::ZR_FORM_ACCOUNT) {}
};
