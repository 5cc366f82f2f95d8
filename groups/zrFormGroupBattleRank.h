// The group battle's rank page (form 18500): groups by the battle's score (135 at most once a minute), with
// their place badge and logo.
#pragma once

#include <cstdint>

#include "competitions/zrStandingList.h"

class zrFormGroupBattleRank : public zrFormStandingList {
public:
    zrFormGroupBattleRank();

protected:
    void _Set_Data(int32_t iRank, const nlohmann::json& j, plat::Node* d) override;
};
