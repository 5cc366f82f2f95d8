// Past winners of the personal battle (form 17600): 127 with the running battle's type at
// most once every ten minutes; rows show the owner's picture and open the owner's card.
#pragma once

#include <cstdint>

#include "competitions/zrStandingList.h"

class zrFormBattleRecord : public zrFormStandingList {
public:
    zrFormBattleRecord();
    int32_t Get_Type() const { return _iType; }

protected:
    void _Set_Data(int32_t iRank, const nlohmann::json& j, plat::Node* d) override;
    void _On_Shown(const nlohmann::json* b) override;
    void _Before_Rows() override;
    int32_t _Request_Da1(const nlohmann::json* b) const override;

private:
    int32_t _iType = 1;
};
