/*
 * Closes a dialog by back key or cancel button; both play the back sound, and the cancel path also
 * claims the click through bSound.
 */
#include "stable/zrFormHorseDialog.h"

#include "core/CommonConst.h"
#include "ui/zrFormSteps.h"

bool zrFormHorseDialog::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

void zrFormHorseDialog::_Cancel(bool& bSound) {
    bSound = true;
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    Play(false, false, true);
}
