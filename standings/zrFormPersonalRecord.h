// Interface form 5100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormPersonalRecord : public zrIFormBase {
public:
    zrFormPersonalRecord() : zrIFormBase(Common::ZR_FORM_PERSONAL_RECORD) {}
};
