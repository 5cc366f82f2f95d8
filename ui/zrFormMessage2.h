// Interface form 20300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMessage2 : public zrIFormBase {
public:
    zrFormMessage2() : zrIFormBase(Common::ZR_FORM_MESSAGE2) {}
};
