// Interface form 22600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTeamInvite : public zrIFormBase {
public:
    zrFormTeamInvite() : zrIFormBase(Common::ZR_FORM_TEAM_INVITE) {}
};
