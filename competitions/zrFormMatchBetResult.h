// The bet result (form 13000): the first eight places of a bet race with the
// player's own runner marked, the winner and the quinella pair in their runner
// colours, and the player's payout lines with the totals staked and returned.
// It shows the race record stored as the result slot of zrSMatchManager; its
// opener hands it the payout text through Set_Data.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/CommonForms.h"
#include "race/zrRaceData.h"
#include "ui/zrIFormBase.h"

class zrFormMatchBetResult : public zrIFormBase {
public:
    static constexpr int32_t PLACES = 8;
    // Runner colours by slot, RRGGBBAA.
    static constexpr std::array<uint32_t, 12> COLOURS = {0xffb62aff, 0x001fbcff, 0x00a8bcff, 0xcb70ffff,
                                                         0x6c00d1ff, 0x2e7900ff, 0xd11900ff, 0x777777ff,
                                                         0xd1008aff, 0xffffffff, 0xff7e00ff, 0x84fb05ff};

    zrFormMatchBetResult() : zrIFormBase(Common::ZR_FORM_MATCH_BET_RESULT) {}

    // The payout block from {"w_per", "win", "q_per", "qin", "b_sum", "r_sum"}.
    void Set_Data(const std::string& StrJson) override;

    void On_Visible() override;
    void On_Invisible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // "mm:ss:hh" of a finish time in ms.
    static std::string Time_Text(int32_t iMs);
    // "[ffff00]{0:0.#}[-] x [ff0000]{1}[-]": the odds with at most one decimal, the short amount.
    static std::string Payout_Line(double fPer, int64_t iAmount);
    const zrRaceData* Get_Result() const { return _RaceResult.get(); }

private:
    void _Clear();
    void _Display_Info();
    void _Colour(int32_t iFID, int32_t iSlot);

    std::unique_ptr<zrRaceData> _RaceResult;
};
