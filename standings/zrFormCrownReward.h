// The crown series' prizes by place (form 4700): 867 with the series number
// at every showing until a 868 reply has been drawn.
#pragma once

#include <cstdint>

#include "competitions/zrRewardTable.h"

class zrFormCrownReward : public zrFormRewardTable {
public:
    zrFormCrownReward();
    void On_Visible() override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

private:
    void _Recv_CrownReward(const std::string* StrJson);
};
