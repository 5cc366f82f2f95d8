// Interface form 4400; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormCrownTitle : public zrIFormBase {
public:
    zrFormCrownTitle() : zrIFormBase(Common::ZR_FORM_CROWN_TITLE) {}
};
