#include "competitions/zrFormRegularRank.h"

#include "core/zrObjectManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

void zrFormRegularRank::_Back() {
    Play(false, false, true);
    Play(true, Common::ZR_FORM_REGULAR_MENU, false, true);
    auto* om = zrObjectManager::Get_Current();
    if (auto* gui = om ? om->Get_GUIManager() : nullptr) gui->Add_CloseList(Common::ZR_FORM_REGULAR_MENU);
}

bool zrFormRegularRank::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    _Back();
    zrFormSteps::Play_Sound(1);
    return true;
}

bool zrFormRegularRank::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 2700) return false;
    _Back();
    return true;
}
