// Interface form 18200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupBattleMember : public zrIFormBase {
public:
    zrFormGroupBattleMember() : zrIFormBase(Common::ZR_FORM_GROUP_BATTLE_MEMBER) {}
};
