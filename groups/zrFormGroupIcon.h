// Interface form 11800; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupIcon : public zrIFormBase {
public:
    zrFormGroupIcon() : zrIFormBase(Common::ZR_FORM_GROUP_ICON) {}
};
