// Interface form 3600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormLuckyDraw : public zrIFormBase {
public:
    zrFormLuckyDraw() : zrIFormBase(Common::ZR_FORM_LUCKY_DRAW) {}
};
