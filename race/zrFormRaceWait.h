// Race form: the wait before a server race. Shows the course picture, counts
// down to the scheduled start (600 ms early, so the start game has its lead)
// and, for a rider, the tip of the own running style; closes itself when the
// count runs out or the race is made ready (101).
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormRaceWait : public zrIFormBase {
public:
    static constexpr int64_t LEAD_MS = 600;

    zrFormRaceWait() : zrIFormBase(Common::ZR_FORM_RACE_WAIT) {}

    void ReLoad() override;
    void On_Visible() override;
    void Update() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;

    // Tick at which a count started at iNow ends for a start iStSec seen at
    // server second iServerSec (a start already past ends it at once).
    static int64_t End_Tick(int64_t iNow, int32_t iStSec, int32_t iServerSec);
    // Seconds within the minute and hundredths of iLeft ms (0 below 0).
    static int32_t Seconds_Of(int64_t iLeft);
    static int32_t Hundredths_Of(int64_t iLeft);

    bool Get_End() const { return _bEnd; }
    int64_t Get_RaceTick() const { return _iRaceTick; }

    // ---- steps ----
    void _Refresh();
    void _Refresh_Tips();
    void _Recv_Ready();

private:
    void _Show_Left(int64_t iLeft);

    bool _bEnd = false;
    int64_t _iRaceTick = 0;
};
