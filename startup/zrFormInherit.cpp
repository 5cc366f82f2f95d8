/*
 * Starts the takeover of a socially bound account from its one button, behind a wait box.
 */
#include "startup/zrFormInherit.h"

#include "startup/zrAccountEnv.h"
#include "startup/zrFBManager.h"

void zrFormInherit::On_Visible() {
    zrIFormBase::On_Visible();
    auto& env = zrAccountEnv::Get();
    // Decided anew at each showing. A missing InheritFB callback hides the button just as a false
    // result does.
    Set_Active("button", 20402, env.InheritFB && env.InheritFB());
}

bool zrFormInherit::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 20402) return false;
    auto& env = zrAccountEnv::Get();
    env.Wait(103);
    if (auto* fb = env.FB()) fb->Inherit_FB();
    return true;
}

bool zrFormInherit::On_Escape() {
    if (!Get_Active() || zrAccountEnv::Get().In_Tutorial()) return false;
    Play_Tween("BU_20400");
    return true;
}
