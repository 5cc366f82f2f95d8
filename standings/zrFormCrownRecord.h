// Interface form 4800; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormCrownRecord : public zrIFormBase {
public:
    zrFormCrownRecord() : zrIFormBase(Common::ZR_FORM_CROWN_RECORD) {}
};
