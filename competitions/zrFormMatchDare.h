// The day's challenge races (form 2600, from the main map): up to four rows,
// each with an enter or a result button. Entering goes through the horse
// choice (2400) to 653; the reply 654 puts the race into the race manager and
// loads its course, where the device runs it. The result button asks 656 and
// shows 657 on the result page (2500).
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "race/zrRaceData.h"
#include "ui/zrIFormBase.h"

class zrFormMatchDare : public zrIFormBase {
public:
    static constexpr int32_t ROWS = 4;

    zrFormMatchDare() : zrIFormBase(Common::ZR_FORM_MATCH_DARE) {}

    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;

    // The horse choice's callback, public for tests: the horse's rest and
    // fatigue checks, then 653 with the player riding.
    void On_Signup(int32_t iHorID);
    int32_t Get_SelID() const { return _iSelID; }
    int32_t Get_SelHorID() const { return _iSelHorID; }

private:
    void _Display_Info(int32_t iIndex, const zrRaceData& r);
    void _On_Enter(int32_t iIndex);
    void _On_Result(int32_t iIndex);
    void _Send_RaceStart(int32_t iJockeyNo);
    void _Recv_RaceStart(int32_t iCode, int32_t iLoc, const std::string* StrJson);
    void _Recv_RaceResult(int32_t iCode, const std::string* StrJson);
    // Stamps an unrun race with the server's date-time and applies the data;
    // the race goes to the result slot (bResult) or to the race manager.
    bool _Set_ClRaceData(const std::string* StrJson, bool bResult);
    void _Back();

    int32_t _iSelID = 0;
    int32_t _iSelHorID = 0;
};
