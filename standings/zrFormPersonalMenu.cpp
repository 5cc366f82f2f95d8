#include "standings/zrFormPersonalMenu.h"

#include "core/zrObjectManager.h"
#include "ui/zrGUIManager.h"

bool zrFormPersonalMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 5003) return false;
    Play(false, false, true);
    Play(true, Common::ZR_FORM_TITLE, false, true);
    auto* om = zrObjectManager::Get_Current();
    if (auto* gui = om ? om->Get_GUIManager() : nullptr) gui->Add_CloseList(Common::ZR_FORM_TITLE);
    return true;
}
