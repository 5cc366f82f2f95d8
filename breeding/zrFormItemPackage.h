// Interface form 4100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormItemPackage : public zrIFormBase {
public:
    zrFormItemPackage() : zrIFormBase(Common::ZR_FORM_PACKAGE_ITEM) {}
};
