// Interface form 22100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTeamMenu : public zrIFormBase {
public:
    zrFormTeamMenu() : zrIFormBase(Common::ZR_FORM_TEAM_MENU) {}
};
