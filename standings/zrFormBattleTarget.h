// The running personal battle's points targets (form 17200), drawn from the
// battle's "target" text, with the box of the target the player has reached.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "competitions/zrRewardTable.h"

class zrFormBattleTarget : public zrFormRewardTable {
public:
    zrFormBattleTarget();
    void On_Visible() override;

private:
    void _Refresh_Info();
    void _Check_Target(const nlohmann::json& Ary);
    void _Dup_TargetItem(const nlohmann::json& j);
};
