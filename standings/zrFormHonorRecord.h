// Interface form 19500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormHonorRecord : public zrIFormBase {
public:
    zrFormHonorRecord() : zrIFormBase(Common::ZR_FORM_HONOR_RECORD) {}
};
