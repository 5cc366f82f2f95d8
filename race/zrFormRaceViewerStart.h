// Race form: the spectator's start. On 101 it plays the countdown and asks
// the entry component for the race start 4 s later; the server's 914 (the race
// already runs) is a late join: the race starts at once with the clock kept
// empty on the spectator display.
#pragma once

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormRaceViewerStart : public zrIFormBase {
public:
    static constexpr double START_DELAY = 4.0;  // seconds from 101 to the race start

    zrFormRaceViewerStart() : zrIFormBase(Common::ZR_FORM_RACE_VIEWER_START) {}

    void On_Visible() override {}
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
};
