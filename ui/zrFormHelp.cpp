/*
 * Keeps the mode number from a ZRA_RF_HELP_MODE broadcast and writes that mode's two messages when
 * the box becomes visible, so the broadcast has to come before the opening.
 */
#include "ui/zrFormHelp.h"

#include "core/CommonRefresh.h"
#include "ui/zrFormSteps.h"

namespace S = zrFormSteps;

void zrFormHelp::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    if (iTypeID == Common::ZRA_RF_HELP_MODE) _iMode = dwDa1;
}

void zrFormHelp::On_Visible() {
    zrIFormBase::On_Visible();
    _Refresh_Help();
}

void zrFormHelp::_Refresh_Help() {
    if (_iMode < 0 || _iMode > MAX_MODE) return;  // keeps the texts shown last
    auto text = [this](int32_t iNo) { return TextSource ? TextSource(iNo) : S::Message(iNo); };
    // Each mode owns two neighbouring messages: mode 3 reads 1037 and 1038, mode 14 reads 1059 and
    // 1060.
    Set_Field(15101, text(FIRST_TEXT + 2 * _iMode));
    Set_Field(15102, text(FIRST_TEXT + 1 + 2 * _iMode));
}

bool zrFormHelp::On_Escape() {
    if (!Get_Active() || S::Tutorial_Runs()) return false;
    Play(false, false, true);
    S::Play_Sound(1);
    return true;
}

bool zrFormHelp::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID != 15100 && iFID != 15101) return false;
    bSound = true;
    S::Play_Sound(1);
    Play(false, false, true);
    return true;
}
