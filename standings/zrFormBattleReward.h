// The running personal battle's prizes by place (form 17300) with the battle's
// banner, drawn from the battle's "reward" text.
#pragma once

#include <cstdint>

#include "competitions/zrRewardTable.h"
#include "standings/zrBattleBanner.h"

class zrFormBattleReward : public zrFormRewardTable {
public:
    zrFormBattleReward();
    void On_Visible() override;
    const zrBattleBanner& Get_Banner() const { return _Banner; }

private:
    void _Refresh_Info();
    zrBattleBanner _Banner;
};
