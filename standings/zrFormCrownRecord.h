// Past crown winners (form 4800): 869 at most once every ten minutes.
#pragma once

#include <cstdint>

#include "competitions/zrStandingList.h"

class zrFormCrownRecord : public zrFormStandingList {
public:
    zrFormCrownRecord();

protected:
    void _Set_Data(int32_t iRank, const nlohmann::json& j, plat::Node* d) override;
};
