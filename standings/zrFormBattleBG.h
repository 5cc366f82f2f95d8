// Interface form 17000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormBattleBG : public zrIFormBase {
public:
    zrFormBattleBG() : zrIFormBase(Common::ZR_FORM_BATTLE_BG) {}
};
