/*
 * Answers the shop menu's buttons, mostly by swapping the menu for another page: the menu plays
 * out, the chosen page plays in, and its id goes to Add_CloseList so the interface keeps it to
 * close. The lucky draw and the points store each need a preparing step before they are played in.
 * Buttons 3004 and 3005 leave the menu open.
 */
#include "breeding/zrFormMarketMenu.h"

#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrDeploy.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "platform/io/Services.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

}  // namespace

void zrFormMarketMenu::Load_LuckyDraw() {
    if (auto* gui = zrReach::GUI())
        gui->Load_Templates({C::ZR_FORM_LUCKY_DRAW, C::ZR_FORM_LUCKY_PITEM, C::ZR_FORM_LUCKY_HORSE,
                             C::ZR_FORM_LUCKY_CITEM, C::ZR_FORM_LUCKY_RESULT});
}

void zrFormMarketMenu::On_Visible() {
    zrIFormBase::On_Visible();
    // The trial state is read again at every showing; without a profile the server counts as no
    // trial, so both buttons show.
    const zrProfile* prof = zrFormSteps::Profile();
    const bool trial = prof && prof->Get_TrialServer();
    Set_Active("button", 3004, !trial);
    Set_Active("button", 3005, !trial);
}

void zrFormMarketMenu::_Open(int32_t iFormID) {
    Play(false, false, true);
    Play(true, iFormID, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(iFormID);
}

bool zrFormMarketMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 3001:
            _Open(C::ZR_FORM_MARKET_HORSE);
            return true;
        case 3002:
            Play(false, false, true);
            Load_LuckyDraw();
            Play(true, C::ZR_FORM_LUCKY_DRAW, false, true);
            if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_LUCKY_DRAW);
            return true;
        case 3003:
            Play(false, false, true);
            // Mode 0 makes the store's back button return here; a mode left over from the star
            // upgrade would lead there instead.
            if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_PRODUCT_MODE, 0, nullptr);
            Play(true, C::ZR_FORM_MARKET_PRODUCT, false, true);
            if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MARKET_PRODUCT);
            return true;
        case 3004:
            zrFormSteps::Show_MessageEx(0, 291);
            return true;
        case 3005: {
            auto deploy = zrDeploy::Get();
            // Without a deploy record or a payment address nothing opens, yet the click counts as
            // handled.
            if (deploy && !deploy->stPayUrl.empty()) plat::Services::get().system.openUrl(deploy->stPayUrl);
            return true;
        }
        case 3006:
            _Open(C::ZR_FORM_PACKAGE_ITEM);
            return true;
        default:
            return false;
    }
}
