/*
 * Offers two ways to bind an account: the social binding starts from here, while the e-mail way
 * moves on to a form of its own. Button 5300 and escape both return to the personal menu.
 */
#include "startup/zrFormBind.h"

#include "core/CommonForms.h"
#include "startup/zrAccountEnv.h"
#include "startup/zrFBManager.h"

bool zrFormBind::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    auto& env = zrAccountEnv::Get();
    switch (iFID) {
        case 5300:
            env.Sound(1);
            bSound = true;
            env.Switch(_iFormID, Common::ZR_FORM_PERSONAL_MENU);
            return true;
        case 5301:
            // The wait box goes up first, so it is already showing when Bind_FB starts.
            env.Wait(103);
            if (auto* fb = env.FB()) fb->Bind_FB();
            return true;
        case 5302:
            env.Switch(_iFormID, Common::ZR_FORM_BIND_EMAIL);
            return true;
        default:
            return false;
    }
}

bool zrFormBind::On_Escape() {
    auto& env = zrAccountEnv::Get();
    if (!Get_Active() || env.In_Tutorial()) return false;
    env.Sound(1);
    env.Switch(_iFormID, Common::ZR_FORM_PERSONAL_MENU);
    return true;
}
