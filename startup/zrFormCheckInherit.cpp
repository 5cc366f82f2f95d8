/*
 * Closes the prompt on either answer: button 20900 hides it and then calls AdoptInherit if that
 * callback is set, while escape hides it without adopting anything.
 */
#include "startup/zrFormCheckInherit.h"

#include "startup/zrAccountEnv.h"

bool zrFormCheckInherit::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 20900) return false;
    Play(false, false, true);
    if (auto& env = zrAccountEnv::Get(); env.AdoptInherit) env.AdoptInherit();
    return true;
}

bool zrFormCheckInherit::On_Escape() {
    auto& env = zrAccountEnv::Get();
    if (!Get_Active() || env.In_Tutorial()) return false;
    env.Sound(1);
    Play(false, false, true);
    return true;
}
