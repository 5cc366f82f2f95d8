// Interface form 4000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormLuckyCItem : public zrIFormBase {
public:
    zrFormLuckyCItem() : zrIFormBase(Common::ZR_FORM_LUCKY_CITEM) {}
};
