/*
 * Runs both ranking menus: a click opens one of three pages or, like Escape, goes back to the
 * personal menu.
 */
#include "standings/zrFormRankHorse.h"

#include "core/CommonConst.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {}

void zrFormRankMenu::_Open(int32_t iFormID) {
    Play(false, false, true);
    Play(true, iFormID, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(iFormID);
}

bool zrFormRankMenu::On_Escape() {
    return Escape_Close(true, [this] { zrFormSteps::Back_To_Menu(this); });
}

bool zrFormRankMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID == _iFormID) {
        bSound = true;
        zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
        zrFormSteps::Back_To_Menu(this);
        return true;
    }
    // Buttons count from the form id: on form 6500, button 6502 gives k = 1, the second page;
    // other ids are left unhandled.
    const int32_t k = iFID - _iFormID - 1;
    if (k < 0 || k > 2) return false;
    _Open(_Pages[k]);
    return true;
}
