/*
 * Moves between the friend menu and its neighbour pages. The buttons handled here and the escape
 * key end in _Go, which swaps this form for another through Play and then adds the new one to the
 * GUI manager's close list; an unknown button id is left to the caller.
 */
#include "social/zrFormFriendMenu.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

void zrFormFriendMenu::_Go(int32_t iFormID) {
    Play(false, false, true);
    Play(true, iFormID, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(iFormID);
}

bool zrFormFriendMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 5600:
            bSound = true;
            zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
            _Go(Common::ZR_FORM_PERSONAL_MENU);
            return true;
        case 5601:
            _Go(Common::ZR_FORM_FRIEND_SEARCH);
            return true;
        case 5602:
            _Go(Common::ZR_FORM_FRIEND_LIST);
            return true;
        case 5603:
            _Go(Common::ZR_FORM_FRIEND_CLUMP);
            return true;
        default:
            return false;
    }
}

bool zrFormFriendMenu::On_Escape() {
    // Refused while the menu is inactive or a tutorial runs, so neither the sound nor the page
    // change happens.
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    _Go(Common::ZR_FORM_PERSONAL_MENU);
    return true;
}
