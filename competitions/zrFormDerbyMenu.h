// The derby menu (form 18800): five stage slots (heats 1..4, the final), each
// with a countdown on the device clock and a finished mark that animates once
// per slot per interface load. The final's slot fills once three heats are
// over; it counts to 900 s before its start until its field is formed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrRaceData;

class zrFormDerbyMenu : public zrIFormBase {
public:
    static constexpr int32_t SLOTS = 5;

    zrFormDerbyMenu() : zrIFormBase(Common::ZR_FORM_DERBY_MENU) {}

    void ReLoad() override;
    void On_Visible() override;
    void Update() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // Whether a stage counts as over at server second iNow: missing, finished,
    // or started more than 420 s ago.
    static bool Is_Over(const zrRaceData* r, int32_t iNow);
    // "hh:mm:ss" of a number of seconds; hours are not capped.
    static std::string Countdown(int32_t iLeft);

    int32_t Get_StSec(int32_t s) const { return _StSec[size_t(s)]; }
    bool Get_Finish(int32_t s) const { return _bFinish[size_t(s)]; }
    bool Get_CreateAi() const { return _bCreateAi; }

private:
    void _Refresh_Info();
    void _Refresh_Time();
    int32_t _Set_DerbyInfo(int32_t index, const zrRaceData* r);
    void _Display_Finish(int32_t index);
    void _On_Derby(int32_t index);
    void _Close_Both();

    int32_t _iSecond = 0;
    bool _bCreateAi = false;
    std::array<int32_t, SLOTS> _StSec{};
    std::array<bool, SLOTS> _bFinish{};
};
