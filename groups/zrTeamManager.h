// Three-member teams.
#pragma once

#include "core/zrIManager.h"

class zrTeamInfo;

class zrTeamManager : public zrIManager {
public:
    // The player's team, or null (no team).
    const zrTeamInfo* Get_TeamInfo() const { return nullptr; }
};
