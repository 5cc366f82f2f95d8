// Interface form 18400; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupBattleResult : public zrIFormBase {
public:
    zrFormGroupBattleResult() : zrIFormBase(Common::ZR_FORM_GROUP_BATTLE_RESULT) {}
};
