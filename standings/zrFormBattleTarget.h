// Interface form 17200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormBattleTarget : public zrIFormBase {
public:
    zrFormBattleTarget() : zrIFormBase(Common::ZR_FORM_BATTLE_TARGET) {}
};
