// Interface form 17100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormBattleMenu : public zrIFormBase {
public:
    zrFormBattleMenu() : zrIFormBase(Common::ZR_FORM_BATTLE_MENU) {}
};
