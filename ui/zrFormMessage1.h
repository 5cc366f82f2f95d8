// Interface form 20100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMessage1 : public zrIFormBase {
public:
    zrFormMessage1() : zrIFormBase(Common::ZR_FORM_MESSAGE1) {}
};
