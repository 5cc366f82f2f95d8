// Character and first-horse creation; holds the creation forms. This build
// takes the creation state: states 0..2 (name, silks, first horse) are not
// available yet and only logged; state 3 leads into the interface.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/zrIManager.h"

class zrCreateManager : public zrIManager {
public:
    // Delay from state 3 to the interface load.
    static constexpr int32_t INTERFACE_DELAY_MS = 300;

    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;
    // Clicks and the back key of mode 1 go to the creation forms (none yet:
    // the base's answers, not handled).
    // Leaves creation for the interface scene: drops the creation scene
    // objects and asks the scene loader for the interface.
    virtual void Load_Interface();
    int32_t Get_CrState() const { return _iCrState; }
    // Start variant of the entry component (0 without one).
    static int32_t Get_MainMode();
    // Opens the interface directly (start variants other than 0): mode 2,
    // every manager's ReLoad, menu, top bar and main map.
    void Open_Interface();

private:
    void _Enter_Interface();
    int32_t _iCrState = -1;  // last creation state from the server
};
