// Interface form 13000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMatchBetResult : public zrIFormBase {
public:
    zrFormMatchBetResult() : zrIFormBase(Common::ZR_FORM_MATCH_BET_RESULT) {}
};
