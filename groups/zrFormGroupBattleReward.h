// The group battle's prizes (form 18300): the table by placing range from the
// battle's "reward" text, drawn once per interface load, and the special item
// (7900 + the own group's logo, else 7901) while the battle has one.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "competitions/zrRewardTable.h"

class zrFormGroupBattleReward : public zrFormRewardTable {
public:
    zrFormGroupBattleReward();
    void On_Visible() override;

    // The special item: 7900 + the logo of the own group's info when the
    // player has a group and its info is held, else 7901.
    static int32_t Special_Item();

private:
    void _Refresh_Info();
    void _Set_Special();
};
