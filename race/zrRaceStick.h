// A drag-to-steer stick for the player's runner: the knob WI_30108 dragged
// from its rest position gives push, ease and sideways notices to the flock,
// repeating the sooner the farther it is pulled; a second press on the knob
// while it is held or within 500 ms of its release whips. Reports nothing to
// the server. Nothing in the client makes one yet; the race top bar forwards
// pointer presses and releases to it when one exists. Main thread only.
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

class zrRaceStick {
public:
    static constexpr int64_t HOLD_MS = 500;  // a release keeps the press this long
    static constexpr float INSIDE = 75;      // reach of a press around the knob

    // Finds the knob; without it the stick stays inert.
    void Create();
    void Fixed_Update();
    void On_ButtonDown();
    void On_ButtonUp();

    bool Get_Pressed() const { return _bPressed; }
    int32_t Get_TouchID() const { return _iTouchID; }
    plat::Node* Get_Stick() const { return _Stick.get(); }

    // ---- steps: positions in the 480 x 800 space, from its centre ----
    void _Touch_Input(float fx, float fy);
    void _Handle_Input(float fx, float fy);
    bool _Check_Inside(float fx, float fy) const;
    void _Cal_Direction();
    void _Play_Hit();
    void _On_Finished();
    // The pointer in the 480 x 800 space (y from the top).
    static plat::Vec3 Pointer();

private:
    void _Notice(uint16_t usType) const;
    static int64_t _Now();

    int32_t _iXCount = 0;
    int32_t _iYCount = 0;
    int32_t _iTickCount = 0;
    int64_t _iPressUPTick = 0;  // 0 while pressed
    int32_t _iTouchID = -1;
    float _fRadius = 100;
    plat::Vec3 _StartPos;
    plat::Handle<plat::Node> _Stick;
    float _fPrX = 0, _fPrY = 0;
    bool _bPressed = false;
    int32_t _iRaceLoc = 0;
};
