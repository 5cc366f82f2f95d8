// Interface form 18300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupBattleReward : public zrIFormBase {
public:
    zrFormGroupBattleReward() : zrIFormBase(Common::ZR_FORM_GROUP_BATTLE_REWARD) {}
};
