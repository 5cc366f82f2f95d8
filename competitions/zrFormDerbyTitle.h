// Interface form 18700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormDerbyTitle : public zrIFormBase {
public:
    zrFormDerbyTitle() : zrIFormBase(Common::ZR_FORM_DERBY_TITLE) {}
};
