/*
 * Shows the refresh price and, on button 3400, closes itself and sends the request if the player
 * has more than one point.
 */
#include "breeding/zrFormMarketRefresh.h"

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "stable/zrCharManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

void zrFormMarketRefresh::On_Visible() {
    zrIFormBase::On_Visible();
    const zrSetting* set = zrReach::Setting();
    // Without a settings record the price shown is 2.
    Set_Field(3400, set ? set->iMRefresh : 2);
}

bool zrFormMarketRefresh::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID == 3400) {
        // The form plays out before the points are checked, so it goes away on a refusal too. One
        // point is refused, two go on to the request.
        Play(false, false, true);
        auto* ch = zrReach::Char();
        auto* m = zrReach::Message();
        // The server prices the refresh; the client only keeps a player with one point or none.
        if (!ch || ch->Get_Point() <= 1) {
            if (m) m->Show_Message(0, 139, false);
            return true;
        }
        if (m) m->Show_Wait(103);
        zrFormSteps::Send(Common::ZRC_MARKET_REFRESH, 0, 0);
        return true;
    }
    if (iFID == 3401) {
        bSound = true;
        zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
        Play(false, false, true);
        return true;
    }
    return false;
}

bool zrFormMarketRefresh::On_Escape() {
    return Escape_Close(true);
}
