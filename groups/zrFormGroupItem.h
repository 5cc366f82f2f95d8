// Interface form 17800; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupItem : public zrIFormBase {
public:
    zrFormGroupItem() : zrIFormBase(Common::ZR_FORM_GROUP_ITEM) {}
};
