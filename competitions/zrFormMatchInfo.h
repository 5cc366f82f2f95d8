// Interface form 13300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMatchInfo : public zrIFormBase {
public:
    zrFormMatchInfo() : zrIFormBase(Common::ZR_FORM_MATCH_INFO) {}
};
