/*
 * Sends the confirm button to the stored callback through _Run and the other button to _Cancel,
 * reporting any other button as unhandled.
 */
#include "stable/zrFormHorseDelete.h"

bool zrFormHorseDelete::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 8401:
            _Run("Delete", _Delegate);
            return true;
        case 8402:
            _Cancel(bSound);
            return true;
        default:
            return false;
    }
}
