// Owners' ranking in the running personal battle (form 17400): 125 with the battle's type at
// most once a minute; rows show the owner's picture and open the owner's card.
#pragma once

#include <cstdint>

#include "competitions/zrStandingList.h"

class zrFormBattleRank : public zrFormStandingList {
public:
    zrFormBattleRank();

protected:
    void _Set_Data(int32_t iRank, const nlohmann::json& j, plat::Node* d) override;
    void _On_Shown(const nlohmann::json* b) override;
    void _Before_Rows() override;
    int32_t _Request_Da1(const nlohmann::json* b) const override;
};
