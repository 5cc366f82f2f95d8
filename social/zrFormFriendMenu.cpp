#include "social/zrFormFriendMenu.h"

#include "core/CommonForms.h"
#include "core/zrObjectManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

constexpr int32_t kSoundBack = 1;

}  // namespace

void zrFormFriendMenu::_Go(int32_t iFormID) {
    Play(false, false, true);
    Play(true, iFormID, false, true);
    auto* om = zrObjectManager::Get_Current();
    if (auto* gui = om ? om->Get_GUIManager() : nullptr) gui->Add_CloseList(iFormID);
}

bool zrFormFriendMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 5600:
            bSound = true;
            zrFormSteps::Play_Sound(kSoundBack);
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
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    zrFormSteps::Play_Sound(kSoundBack);
    _Go(Common::ZR_FORM_PERSONAL_MENU);
    return true;
}
