/*
 * Fills the four honor fields from the player record at each showing and turns a click into a
 * switch to another honor form. The numbers 19301 to 19304 serve twice, as text fields and as
 * buttons.
 */
#include "standings/zrFormHonorMenu.h"

#include "core/CommonForms.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "ui/zrFormSteps.h"

void zrFormHonorMenu::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
}

void zrFormHonorMenu::On_Visible() {
    zrIFormBase::On_Visible();
    auto* ch = zrReach::Char();
    const zrCharData* p = ch ? ch->Get_PData() : nullptr;
    // Without a player record the fields keep what they last showed.
    if (!p) return;
    Set_Field(19301, int32_t(p->NumHc));
    Set_Field(19302, int32_t(p->NumH1));
    Set_Field(19303, int32_t(p->NumH2));
    Set_Field(19304, int32_t(p->NumH3));
}

bool zrFormHonorMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    int32_t target = 0;
    switch (iFID) {
        case 19301:
            target = Common::ZR_FORM_HONOR_RANK;
            break;
        case 19302:
            target = Common::ZR_FORM_HONOR_RECORD;
            break;
        case 19303:
            target = Common::ZR_FORM_HONOR_REWARD;
            break;
        case 19304:
            target = Common::ZR_FORM_HONOR_LIST;
            break;
        default:
            return false;
    }
    // The target is settled before this point, so an unknown button number leaves the menu open
    // and counts as not handled.
    Play(false, false, true);
    Play(true, target, false, true);
    return true;
}
