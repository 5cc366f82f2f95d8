#include "stable/zrFormHorseDialog.h"

#include "ui/zrFormSteps.h"

namespace {
constexpr int32_t kSoundClose = 1;
}

bool zrFormHorseDialog::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(kSoundClose);
    return true;
}

void zrFormHorseDialog::_Cancel(bool& bSound) {
    bSound = true;
    zrFormSteps::Play_Sound(kSoundClose);
    Play(false, false, true);
}
