// The group battle's record page (form 18600): past battle records (137 at most every ten minutes): a name, a
// date, a group with its logo and counters.
#pragma once

#include <cstdint>

#include "competitions/zrStandingList.h"

class zrFormGroupBattleRecord : public zrFormStandingList {
public:
    zrFormGroupBattleRecord();

protected:
    void _Set_Data(int32_t iRank, const nlohmann::json& j, plat::Node* d) override;
};
