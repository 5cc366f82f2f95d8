// Personal and group battles.
#pragma once

#include <nlohmann/json.hpp>

#include "core/zrIManager.h"

class zrBattleManager : public zrIManager {
public:
    // First entry of the last battle list, or null.
    const nlohmann::json* Get_Battle() const { return nullptr; }
    // First group battle of type 3 of the last group-battle list, or null.
    const nlohmann::json* Get_GBattle() const { return nullptr; }
};
