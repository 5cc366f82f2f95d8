/*
 * Sends the confirm button to the stored callback through _Run and the cancel button to _Cancel;
 * other buttons stay unhandled.
 */
#include "stable/zrFormHorseRetire.h"

bool zrFormHorseRetire::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 8301:
            _Run("Retire", _Delegate);
            return true;
        case 8302:
            _Cancel(bSound);
            return true;
        default:
            return false;
    }
}
