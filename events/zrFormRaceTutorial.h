// Race form 30900: the race tutorial overlay. Its taps walk the player through
// the ready step, the start power, the race bar, the buttons and the start;
// then three tilt drills (forward, downward, both sides) each complete their
// step once the device was tilted long enough. It takes no back key.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormRaceTutorial : public zrIFormBase {
public:
    zrFormRaceTutorial() : zrIFormBase(Common::ZR_FORM_RACE_TUTORIAL) {}
    void Fixed_Update() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    // Drills off, counters 0, WI_30901..WI_30912 hidden, the step drawn; no background.
    void On_Visible() override;

    static constexpr int64_t kTapSkipMs = 350;
    static constexpr int32_t kForwardSteps = 45, kDownwardSteps = 80, kSideSteps = 30;

    // ---- steps, public for tests ----
    void _Set_Next();
    void _Show_Tutorial();
    void _CB_CalPower();
    // One drill check with the reading (x, y): the first running drill only.
    void _Check_Drills(float x, float y);
    // The latest "tu" of 30000 or above at the states k .. 0; 30901 without one.
    static int32_t _Get_PrevMsg(int32_t k);
    bool Get_Forward() const { return _bChForward; }
    bool Get_Downward() const { return _bChDownward; }
    bool Get_Horiz() const { return _bChHoriz; }
    int32_t Get_ForTick() const { return _iForTick; }

private:
    bool _Check_TickSkip();
    void _Check_Forward(float y);
    void _Check_Downward(float y);
    void _Check_Horiz(float x);

    int32_t _iLeftTick = 0, _iRightTick = 0;
    bool _bChHoriz = false;
    int32_t _iForTick = 0;
    bool _bChForward = false;
    int32_t _iDownTick = 0;
    bool _bChDownward = false;
    int64_t _iTick = 0;
};
