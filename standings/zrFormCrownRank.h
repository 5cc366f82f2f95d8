// The crown series' points ranking (form 4600): 863 at most once a minute while crown races are listed.
#pragma once

#include <cstdint>

#include "competitions/zrStandingList.h"

class zrFormCrownRank : public zrFormStandingList {
public:
    zrFormCrownRank();

protected:
    void _Set_Data(int32_t iRank, const nlohmann::json& j, plat::Node* d) override;
};
