// Interface form 2500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMatchResult : public zrIFormBase {
public:
    zrFormMatchResult() : zrIFormBase(Common::ZR_FORM_MATCH_RESULT) {}
};
