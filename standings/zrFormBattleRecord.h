// Interface form 17600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormBattleRecord : public zrIFormBase {
public:
    zrFormBattleRecord() : zrIFormBase(Common::ZR_FORM_BATTLE_RECORD) {}
};
