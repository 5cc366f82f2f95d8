// The honor series' prizes (form 19400), drawn from the "hon_reward" setting.
#pragma once

#include <cstdint>

#include "competitions/zrRewardTable.h"

class zrFormHonorReward : public zrFormRewardTable {
public:
    zrFormHonorReward();
    void On_Visible() override;

private:
    void _Refresh_Info();
};
