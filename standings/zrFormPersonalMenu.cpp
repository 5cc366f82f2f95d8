/*
 * Opens the player's pages by looking the clicked button up in PAGES, closing the menu, opening
 * the page and entering it in the GUI's close list. The FAQ button is tested first and leaves the
 * menu open.
 */
#include "standings/zrFormPersonalMenu.h"

#include "core/zrDeploy.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "platform/io/Services.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

void zrFormPersonalMenu::On_Visible() {
    zrIFormBase::On_Visible();
    const zrProfile* prof = zrFormSteps::Profile();
    if (prof && prof->Get_TrialServer()) Set_Active("button", CODE_BUTTON, false);
}

std::string zrFormPersonalMenu::Faq_Url(int iRegion) {
    auto d = zrDeploy::Get();
    // The parts are joined as they are and FAQ_PATH has no leading slash, so the configured
    // address must end in one.
    return (iRegion == 0 ? d->stFaqUrl0 : d->stFaqUrl1) + FAQ_PATH;
}

bool zrFormPersonalMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID == FAQ_BUTTON) {
        plat::Services::get().system.openUrl(Faq_Url(zrProfile::Get_Region()));
        return true;
    }
    for (const Page& p : PAGES) {
        if (p.iButton != iFID) continue;
        Play(false, false, true);
        Play(true, p.iFormID, false, true);
        if (auto* gui = zrReach::GUI()) gui->Add_CloseList(p.iFormID);
        return true;
    }
    return false;
}
