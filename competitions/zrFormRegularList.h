// Interface form 2100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRegularList : public zrIFormBase {
public:
    zrFormRegularList() : zrIFormBase(Common::ZR_FORM_REGULAR_LIST) {}
};
