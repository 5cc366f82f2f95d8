// Pointer holds and polled keys: a button pressed and kept still for more than
// 500 ms becomes a hold; while a hold is pending, pointer moves stop here.
#pragma once

#include <cstdint>
#include <functional>

#include "core/zrIManager.h"
#include "platform/engine/Node.h"

class zrMouseManager : public zrIManager {
public:
    static constexpr int64_t HOLD_MS = 500;
    static constexpr float HOLD_SLOP = 25.0f;

    // A button was pressed (start of a possible hold).
    virtual void On_ButtonPress(plat::Node* Btn);
    void Update() override;
    void Fixed_Update() override;
    bool On_MouseMove(float fx, float fy) override;

    // Where the back key goes (the entry component's escape handler).
    std::function<void()> EscapeHandler;
    // Where a hold goes (the GUI manager's hold routing); true when taken.
    std::function<bool(plat::Node* Button, int32_t iID)> HoldHandler;

    // Number after "BU_" (else "WI_") in a widget name; 0 when none parses.
    static int32_t Get_HoldID(const std::string& name);

    bool Is_Pending() const { return _iTickCount != 0; }
    plat::Node* Get_PressBtn() const { return _PressBtn.get(); }

private:
    void _On_ButtunHold();
    int64_t _Now() const;

    float _fMoveX = 0;
    float _fMoveY = 0;
    int64_t _iTickCount = 0;
    plat::Handle<plat::Node> _PressBtn;
};
