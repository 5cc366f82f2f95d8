// Interface form 22500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTeamReward : public zrIFormBase {
public:
    zrFormTeamReward() : zrIFormBase(Common::ZR_FORM_TEAM_REWARD) {}
};
