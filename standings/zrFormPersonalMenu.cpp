#include "standings/zrFormPersonalMenu.h"

#include "core/zrObjectManager.h"
#include "ui/zrGUIManager.h"

bool zrFormPersonalMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    int32_t page = 0;
    if (iFID == 5003) page = Common::ZR_FORM_TITLE;
    if (iFID == 5004) page = Common::ZR_FORM_FRIEND_MENU;
    if (iFID == 5008) page = Common::ZR_FORM_TASK;
    if (page == 0) return false;
    Play(false, false, true);
    Play(true, page, false, true);
    auto* om = zrObjectManager::Get_Current();
    if (auto* gui = om ? om->Get_GUIManager() : nullptr) gui->Add_CloseList(page);
    return true;
}
