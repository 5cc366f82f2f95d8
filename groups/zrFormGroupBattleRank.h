// Interface form 18500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupBattleRank : public zrIFormBase {
public:
    zrFormGroupBattleRank() : zrIFormBase(Common::ZR_FORM_GROUP_BATTLE_RANK) {}
};
