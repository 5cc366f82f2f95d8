// Interface form 18100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupBattleMenu : public zrIFormBase {
public:
    zrFormGroupBattleMenu() : zrIFormBase(Common::ZR_FORM_GROUP_BATTLE_MENU) {}
};
