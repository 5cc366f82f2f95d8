// The group battle's result page (form 18400): the members' battle scores (144 at most every 20 s) with their
// faces.
#pragma once

#include <cstdint>

#include "competitions/zrStandingList.h"

class zrFormGroupBattleResult : public zrFormStandingList {
public:
    zrFormGroupBattleResult();

protected:
    void _Set_Data(int32_t iRank, const nlohmann::json& j, plat::Node* d) override;
};
