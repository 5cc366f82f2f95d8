// Interface form 22400; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTeamRank : public zrIFormBase {
public:
    zrFormTeamRank() : zrIFormBase(Common::ZR_FORM_TEAM_RANK) {}
};
