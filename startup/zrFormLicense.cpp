/*
 * Shows the terms and leads back to the account form, from which they are opened; button 5500 and
 * escape do the same, except that escape needs an active form and no tutorial.
 */
#include "startup/zrFormLicense.h"

#include "core/CommonForms.h"
#include "startup/zrAccountEnv.h"

bool zrFormLicense::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID != 5500) return false;
    auto& env = zrAccountEnv::Get();
    env.Sound(1);
    bSound = true;
    env.Switch(_iFormID, Common::ZR_FORM_ACCOUNT);
    return true;
}

bool zrFormLicense::On_Escape() {
    auto& env = zrAccountEnv::Get();
    if (!Get_Active() || env.In_Tutorial()) return false;
    env.Sound(1);
    env.Switch(_iFormID, Common::ZR_FORM_ACCOUNT);
    return true;
}
