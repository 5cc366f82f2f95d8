/*
 * Handles input for an open letter popup. The back key and two of its buttons only close it, while
 * the third closes it and passes a delete request on through the GUI manager.
 */
#include "social/zrFormMailMsg.h"

#include "core/CommonConst.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "social/zrSocialSteps.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {}

bool zrFormMailMsg::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

bool zrFormMailMsg::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 20701: {
            // This form keeps no letter id, so whoever receives the code must itself know which
            // letter is meant.
            Play(false, false, true);
            if (auto* gui = zrReach::GUI()) gui->On_Action(Common::ZRA_RF_MAIL_NOTE_DELETE, 0, nullptr);
            return true;
        }
        case 20702:
        case 20703:
            return zrFormSteps::Close_Button(this, bSound);
        default:
            return false;
    }
}
