// Interface form 8700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMat : public zrIFormBase {
public:
    zrFormMat() : zrIFormBase(Common::ZR_FORM_MAT) {}
};
