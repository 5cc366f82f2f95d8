// Interface form 19000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormDerbyRecord : public zrIFormBase {
public:
    zrFormDerbyRecord() : zrIFormBase(Common::ZR_FORM_DERBY_RECORD) {}
};
