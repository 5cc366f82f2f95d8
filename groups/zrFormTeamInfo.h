// Interface form 22200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTeamInfo : public zrIFormBase {
public:
    zrFormTeamInfo() : zrIFormBase(Common::ZR_FORM_TEAM_INFO) {}
};
