/*
 * Draws the account form from the character data and profile that zrAccountEnv supplies, and turns
 * its buttons into form changes. Showing the form redraws both halves, while the cash and point
 * notice redraws only the character fields, so a changed binding appears at the next showing.
 * Button 5200 and escape lead to the same menu.
 */
#include "startup/zrFormAccount.h"

#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrConvert.h"
#include "core/zrProfile.h"
#include "startup/zrAccountEnv.h"

void zrFormAccount::On_Visible() {
    zrIFormBase::On_Visible();
    Refresh();
    _Refresh_Bind();
}

void zrFormAccount::Refresh() {
    auto& env = zrAccountEnv::Get();
    // Without a CharData callback a default zrAccountChar is drawn, so the fields are still
    // written.
    zrAccountChar c = env.CharData ? env.CharData() : zrAccountChar{};
    Set_Field(5201, c.stName);
    Set_Field(5202, c.iLevel);
    Set_Field(5203, c.iPoints);
    Set_Field(5204, c.iCash);
    Set_Field(5209, zrConvert::Convert_UID(c.iUserID));
}

void zrFormAccount::_Refresh_Bind() {
    auto* p = zrAccountEnv::Get().profile;
    // A missing profile counts as kind 0, unbound. So p is never null where bBound is true, and
    // the last line here relies on that.
    const int32_t iBind = p ? p->Get_Bind() : 0;
    const bool bBound = iBind == 1 || iBind == 2;
    Set_Active("button", 5201, !bBound);
    Set_Active("label", 5210, bBound);
    if (bBound) Set_Field(5210, iBind == 1 ? p->Get_FB() : p->Get_Email());
}

void zrFormAccount::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID == Common::ZRA_RF_CASH_POINT) Refresh();
}

bool zrFormAccount::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    auto& env = zrAccountEnv::Get();
    switch (iFID) {
        case 5201:
            env.Switch(_iFormID, Common::ZR_FORM_BIND);
            return true;
        case 5200:
            env.Sound(1);
            bSound = true;
            env.Switch(_iFormID, Common::ZR_FORM_PERSONAL_MENU);
            return true;
        case 5202:
            env.Switch(_iFormID, Common::ZR_FORM_LICENSE);
            return true;
        case 5203:
            if (env.Action) env.Action(Common::ZRA_RF_HELP_MODE, 3);
            env.Open(Common::ZR_FORM_HELP, true);
            return true;
        case 5204:
            env.Open(Common::ZR_FORM_CASH_EXCHANGE, true);
            return true;
        default:
            return false;
    }
}

bool zrFormAccount::On_Escape() {
    auto& env = zrAccountEnv::Get();
    if (!Get_Active() || env.In_Tutorial()) return false;
    env.Sound(1);
    env.Switch(_iFormID, Common::ZR_FORM_PERSONAL_MENU);
    return true;
}
