// Interface form 12100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupAim : public zrIFormBase {
public:
    zrFormGroupAim() : zrIFormBase(Common::ZR_FORM_GROUP_AIM) {}
};
