// Interface form 13200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormBetInfo : public zrIFormBase {
public:
    zrFormBetInfo() : zrIFormBase(Common::ZR_FORM_BET_INFO) {}

    // The race the form bets on; only kept until the form is built.
    void Set_RaceNo(int32_t iRaceNo) { _iRaceNo = iRaceNo; }
    int32_t Get_RaceNo() const { return _iRaceNo; }

private:
    int32_t _iRaceNo = 0;
};
