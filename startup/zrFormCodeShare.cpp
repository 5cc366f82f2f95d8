/*
 * Runs the share callback from button 14301 and closes the form on button 14300 or escape.
 */
#include "startup/zrFormCodeShare.h"

#include "core/zrObjectManager.h"
#include "startup/zrAccountEnv.h"

bool zrFormCodeShare::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    auto& env = zrAccountEnv::Get();
    switch (iFID) {
        case 14301:
            // The line is logged only when the callback is set and returns true; the click counts
            // as handled either way.
            if (env.Share && env.Share()) zrObjectManager::Log("Share icon");
            return true;
        case 14300:
            env.Sound(1);
            bSound = true;
            env.Open(_iFormID, false);
            return true;
        default:
            return false;
    }
}

bool zrFormCodeShare::On_Escape() {
    auto& env = zrAccountEnv::Get();
    if (!Get_Active() || env.In_Tutorial()) return false;
    env.Sound(1);
    env.Open(_iFormID, false);
    return true;
}
