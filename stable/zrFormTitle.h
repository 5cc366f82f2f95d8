// Interface form 6200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTitle : public zrIFormBase {
public:
    zrFormTitle() : zrIFormBase(Common::ZR_FORM_TITLE) {}
};
