// Interface form 1900; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormAward : public zrIFormBase {
public:
    zrFormAward() : zrIFormBase(Common::ZR_FORM_AWARD) {}
};
