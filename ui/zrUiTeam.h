// The player's team record, or null without a team.
#pragma once

#include "platform/io/Json.h"

class zrUiTeam {
public:
    virtual ~zrUiTeam() = default;
    virtual const plat::Json* Get_TeamInfo() const = 0;
};
