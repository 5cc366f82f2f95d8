/*
 * Compares the typed code with the deployed one and, on a match, closes the prompt, flips the
 * profile's test-server flag and redraws the start screen.
 */
#include "startup/zrFormPassword.h"

#include "core/CommonForms.h"
#include "core/zrDeploy.h"
#include "core/zrProfile.h"
#include "platform/ui/UiInput.h"
#include "startup/zrAccountEnv.h"
#include "startup/zrStartManager.h"

zrFormPassword::zrFormPassword(zrStartManager* pStart)
    : zrIFormBase(Common::ZR_FORM_PASSWORD), _pStart(pStart) {}

bool zrFormPassword::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 21300) return false;
    _On_Enter();
    return true;
}

void zrFormPassword::_On_Enter() {
    auto* input = Find_Edit(21301);
    if (!input) return;
    auto* env = _pStart->Get_Env();
    // The whole text must match exactly, so case and blanks count. A wrong code leaves the prompt
    // open.
    if (input->getValue() != zrDeploy::Get()->stAccessCode) {
        if (env) env->Message(27);
        return;
    }
    Play(false, true, true);
    if (env && env->profile) {
        env->profile->Set_TestServer(!env->profile->Get_TestServer());
        env->profile->Save();
    }
    // Redrawn after the flip, because the start form's Refresh reads the flag to show or hide its
    // label 3.
    if (auto* f = _pStart->Get_Form(Common::ZR_FORM_START)) f->Refresh();
}

bool zrFormPassword::On_Escape() {
    if (!Get_Active() || zrAccountEnv::Get().In_Tutorial()) return false;
    Play_Tween("BU_21301");
    return true;
}
