// Interface form 18600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupBattleRecord : public zrIFormBase {
public:
    zrFormGroupBattleRecord() : zrIFormBase(Common::ZR_FORM_GROUP_BATTLE_RECORD) {}
};
