// Interface form 17400; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormBattleRank : public zrIFormBase {
public:
    zrFormBattleRank() : zrIFormBase(Common::ZR_FORM_BATTLE_RANK) {}
};
