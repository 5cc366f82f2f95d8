// Interface form 18000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupBattleBG : public zrIFormBase {
public:
    zrFormGroupBattleBG() : zrIFormBase(Common::ZR_FORM_GROUP_BATTLE_BG) {}
};
