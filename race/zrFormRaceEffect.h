// Race form: the effects over a ridden race. The banner of the last 400
// metres and, in a client race, a pace-penalty mark shown when the runner
// lost much stamina to running off its style's pace within a few seconds.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

class zrAiBoid;

class zrFormRaceEffect : public zrIFormBase {
public:
    zrFormRaceEffect() : zrIFormBase(Common::ZR_FORM_RACE_EFFECT) {}

    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    void Fixed_Update() override;

    // The penalty mark of a window's pacing loss: none below 5, "s04" below 10, else "s05".
    static std::string Penalty_Sprite(float fSumSub);

    bool Get_Last400() const { return _bLast400; }
    int32_t Get_Second() const { return _iSecond; }
    float Get_SumSub() const { return _fSumSub; }

    // ---- public for tests ----
    // One step of the penalty window at device second iNow with this step's loss.
    void _Step_Window(int32_t iNow, float fSub);
    void _Display_Effect();

private:
    zrAiBoid* _Boid() const;

    int32_t _iSecond = 0;
    bool _bLast400 = false;
    float _fSumSub = 0;
    plat::Handle<plat::Node> _Sprite;
    int32_t _iRaceLoc = 0;
};
