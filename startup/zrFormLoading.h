// Interface form 4200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormLoading : public zrIFormBase {
public:
    zrFormLoading() : zrIFormBase(Common::ZR_FORM_LOADING) {}
};
