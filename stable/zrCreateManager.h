// Character and first-horse creation; holds the creation forms.
#pragma once

#include <cstdint>
#include <string>

#include "core/zrIManager.h"

class zrCreateManager : public zrIManager {
public:
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iID, bool& bSound) override {
        (void)Button, (void)iID, (void)bSound;
        return false;
    }
    bool On_Escape() override { return false; }
    // Leaves creation for the interface scene.
    virtual void Load_Interface() {}
    int32_t Get_CrState() const { return _iCrState; }

private:
    int32_t _iCrState = -1;  // last creation state from the server
};
