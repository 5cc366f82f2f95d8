// Interface form 13100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormBetList : public zrIFormBase {
public:
    zrFormBetList() : zrIFormBase(Common::ZR_FORM_BET_LIST) {}
};
