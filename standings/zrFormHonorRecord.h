// Past honor race winners (form 19500): 841 at most once every ten minutes.
#pragma once

#include <cstdint>

#include "competitions/zrStandingList.h"

class zrFormHonorRecord : public zrFormStandingList {
public:
    zrFormHonorRecord();

protected:
    void _Set_Data(int32_t iRank, const nlohmann::json& j, plat::Node* d) override;
};
