// Interface form 4900; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormCrownList : public zrIFormBase {
public:
    zrFormCrownList() : zrIFormBase(Common::ZR_FORM_CROWN_LIST) {}
};
