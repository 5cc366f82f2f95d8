// Interface form 13200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormBetInfo : public zrIFormBase {
public:
    zrFormBetInfo() : zrIFormBase(Common::ZR_FORM_BET_INFO) {}
};
