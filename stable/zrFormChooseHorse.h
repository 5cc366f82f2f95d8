// Interface form 17900; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormChooseHorse : public zrIFormBase {
public:
    zrFormChooseHorse() : zrIFormBase(Common::ZR_FORM_CHOOSE_HORSE) {}
};
