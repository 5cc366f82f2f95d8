// Derby betting (form 19100): W-point stakes on a single winner of a bettable
// derby stage. Each click stakes "der_bet" after the local checks (415 W
// points, 460 race cap, 461 runner cap, 226 started); the server records it
// (817/818). 819/820 bring the player's stakes, 821/822 clear them.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormDerbyBet : public zrIFormBase {
public:
    static constexpr int32_t RUNNERS = 12;

    zrFormDerbyBet() : zrIFormBase(Common::ZR_FORM_DERBY_BET) {}

    // The race the form bets on; the race card sets it before opening the form.
    void Set_RaceNo(int32_t iRaceNo) { _iRaceNo = iRaceNo; }
    int32_t Get_RaceNo() const { return _iRaceNo; }
    int32_t Get_Total() const { return _iTotal; }

    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;

private:
    void _Clear();
    void _Refresh_Info();
    void _Set_Stake(int32_t i, int32_t iStake);
    void _On_Win(int32_t index);
    void _On_Clear();
    void _Ask(uint16_t usType, uint16_t usData) const;
    void _Recv_BetData(const std::string* StrJson);
    void _Recv_BetWin(int32_t iCode);
    void _Recv_BetClear(int32_t iCode);
    void _Close(bool bSound);

    int32_t _iRaceNo = 0;
    int32_t _index = 0;
    int32_t _iTotal = 0;
};
