// The betting form (13200): the player's win and quinella stakes on one bet
// race. Every click stakes one stake unit (a fixed cycle kept in the profile);
// the form checks level, cash limit and start time, shows win and quinella
// stakes before the world answers and bet-all stakes after it; the world's
// refusals re-request the race's stakes (873 -> 874 + 875).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrRaceInfo;

class zrFormBetInfo : public zrIFormBase {
public:
    static constexpr int32_t RUNNERS = 12;
    static constexpr int32_t PAIRS = 66;
    static constexpr int32_t ALL_PAIRS = 12;  // bet-all index of every pair

    zrFormBetInfo() : zrIFormBase(Common::ZR_FORM_BET_INFO) {}

    // The race to bet on; set before the form opens.
    void Set_RaceNo(int32_t iRaceNo) { _iRaceNo = iRaceNo; }
    int32_t Get_RaceNo() const { return _iRaceNo; }
    int64_t Get_LiCash() const { return _iLiCash; }
    int64_t Get_SCash() const { return _iSCash; }
    bool Get_Dis() const { return _bDis; }

    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // The stake unit after iCash: 100, 300, 1000 .. 1000000, then 100 again;
    // a value off the cycle steps to 300.
    static int32_t Next_Unit(int32_t iCash);
    // Label ids of a runner's win stake and odds, and of a pair's stake and odds.
    static constexpr int32_t Win_Label(int32_t i) { return 13204 + 2 * i; }
    static constexpr int32_t Win_Odds(int32_t i) { return 13205 + 2 * i; }
    static constexpr int32_t Qin_Label(int32_t k) { return 12912 + k; }
    static constexpr int32_t Qin_Odds(int32_t k) { return 13228 + k; }

    // Empties the form: odds dropped, totals and all 78 stake labels 0.
    void Clear() override;
    // The odds of pair index id and its runners; 0 without odds or for id >= 66.
    float Get_Qin(int32_t id, int32_t& x, int32_t& y) const;

private:
    void _Recv_BetInfo(int32_t iCode, const std::string* StrJson);
    void _Recv_BetData(const std::string* StrJson);
    void _Recv_Answer(uint16_t usType, int32_t iCode, uint16_t usData, const std::string* StrJson);
    void _On_CashBtn();
    void _On_Win(int32_t index);
    void _On_Qin(int32_t index);
    void _On_DisSel();
    void _On_SelectAll(int32_t index);
    void _On_Clear();
    void _Close(bool bSound);
    // The stake checks of win and quinella (level, zero limit, limit, record,
    // start); the race header when the stake may go.
    zrRaceInfo* _Check_Stake(int64_t iAdd);
    // Adds iValue to a stake label's kept integer and shows it.
    void _Add_Stake(int32_t iFID, int64_t iValue);
    void _Put_Stake(int32_t iFID, int64_t iValue);
    // Adds iValue to the stake label of the pair {x, y} (either order; none for x == y).
    void _Set_Label(int32_t x, int32_t y, int64_t iValue);
    void _Show_Total();
    void _Show(int32_t iNo, const std::string& arg = {});
    void _Request_Info();
    int32_t _Unit() const;
    zrRaceInfo* _Race() const;

    int32_t _iRaceNo = 0;
    int64_t _iLiCash = 0;
    int64_t _iSCash = 0;
    bool _bDis = false;
    bool _bWin = false;  // odds of the last 874 are held
    bool _bQin = false;
    std::array<float, RUNNERS> _jWin{};
    std::array<float, PAIRS> _jQin{};
};
