// Interface form 7900; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormSetting : public zrIFormBase {
public:
    zrFormSetting() : zrIFormBase(Common::ZR_FORM_SETTING) {}
};
