#include "breeding/zrFormMarketMenu.h"

#include "core/zrObjectManager.h"
#include "ui/zrGUIManager.h"

namespace {

zrGUIManager* Gui() {
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_GUIManager() : nullptr;
}

}  // namespace

void zrFormMarketMenu::Load_LuckyDraw() {
    using C = Common;
    if (auto* gui = Gui())
        gui->Load_Templates({C::ZR_FORM_LUCKY_DRAW, C::ZR_FORM_LUCKY_PITEM, C::ZR_FORM_LUCKY_HORSE,
                             C::ZR_FORM_LUCKY_CITEM, C::ZR_FORM_LUCKY_RESULT});
}

bool zrFormMarketMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 3002) return false;
    Play(false, false, true);
    Load_LuckyDraw();
    Play(true, Common::ZR_FORM_LUCKY_DRAW, false, true);
    if (auto* gui = Gui()) gui->Add_CloseList(Common::ZR_FORM_LUCKY_DRAW);
    return true;
}
