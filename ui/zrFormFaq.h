// Interface form 6300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormFaq : public zrIFormBase {
public:
    zrFormFaq() : zrIFormBase(Common::ZR_FORM_FAQ) {}
};
