// Interface form 17300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormBattleReward : public zrIFormBase {
public:
    zrFormBattleReward() : zrIFormBase(Common::ZR_FORM_BATTLE_REWARD) {}
};
