// Interface form 22000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTeamCreate : public zrIFormBase {
public:
    zrFormTeamCreate() : zrIFormBase(Common::ZR_FORM_TEAM_CREATE) {}
};
