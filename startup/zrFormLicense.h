// Interface form 5500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormLicense : public zrIFormBase {
public:
    zrFormLicense() : zrIFormBase(Common::ZR_FORM_LICENSE) {}
};
