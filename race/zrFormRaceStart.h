// Race form: the start timing game before a ridden race. Two marks circle one
// radius in opposite directions; one tap stops them and the gap between them
// grades the start (reported in a server race, a speed bonus for every runner
// in a client race). Three seconds after the game began the go signal opens
// the riding forms and, a second later, the race starts. Also the late start
// when the server says the race already runs (913).
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

class zrFormRaceStart : public zrIFormBase {
public:
    static constexpr int32_t STEP_DEG = 8;      // degrees a mark turns per fixed step
    static constexpr float RADIUS = 81;         // of the marks' circle
    static constexpr int64_t GO_MS = 3000;      // from the beginning to the go signal
    static constexpr double START_DELAY = 1.0;  // seconds from the go signal to the race start

    zrFormRaceStart() : zrIFormBase(Common::ZR_FORM_RACE_START) {}

    void ReLoad() override;
    void On_Visible() override {}
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void Fixed_Update() override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // The grade sprite of a gap: 30208 perfect (below 30), 30209 below 60,
    // 30210 below 90, else 30211.
    static int32_t Grade_Of(float fGap);

    bool Get_Start() const { return _bStart; }
    bool Get_Rotate() const { return _bRotate; }
    // The grade of the tap (0 before one), its gap, and whether the go signal ran.
    int32_t Get_Grade() const { return _iGrade; }
    float Get_Gap() const { return _fGap; }
    bool Get_Go() const { return _bGo; }

    // ---- steps ----
    void _Recv_Ready();
    void _Show_GO();
    void _Recv_AlreadyStart(int32_t iMs);
    // Grades the tap; false without both marks.
    bool _Tap();
    // The start bonus b for the own slot and b x 0.5 for every other runner.
    void _Add_StartSpeed(int32_t iGap);

private:
    void _Place_Marks();
    // Opens the gauges and the buttons with their tweens, the arrows without
    // (tilt control only).
    void _Open_Riding();
    void _Play(int32_t iSprite);

    float _fr1 = 0, _fr2 = 0;
    int32_t _iSpeed1 = STEP_DEG, _iSpeed2 = STEP_DEG;
    int64_t _iStartTick = 0;
    plat::Handle<plat::Node> _Sprite1, _Sprite2;
    bool _bStart = false;
    bool _bRotate = false;
    int32_t _iGrade = 0;
    float _fGap = 0;
    bool _bGo = false;
};
