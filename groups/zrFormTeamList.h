// Interface form 22300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTeamList : public zrIFormBase {
public:
    zrFormTeamList() : zrIFormBase(Common::ZR_FORM_TEAM_LIST) {}
};
