// Interface form 11100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupCreate : public zrIFormBase {
public:
    zrFormGroupCreate() : zrIFormBase(Common::ZR_FORM_GROUP_CREATE) {}
};
