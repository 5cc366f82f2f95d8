/*
 * Turns either of two buttons into one callback call that carries 1 or 0, and leaves closing to
 * the callback.
 */
#include "stable/zrFormHorseKeep.h"

bool zrFormHorseKeep::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 9301 && iFID != 9302) return false;
    _Run("HorseKeep", _Delegate, int32_t(iFID == 9301 ? 1 : 0));
    return true;
}
