// Interface form 15200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormLuckyResult : public zrIFormBase {
public:
    zrFormLuckyResult() : zrIFormBase(Common::ZR_FORM_LUCKY_RESULT) {}
};
