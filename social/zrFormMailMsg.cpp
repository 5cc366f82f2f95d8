#include "social/zrFormMailMsg.h"

#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {
constexpr int32_t kSoundBack = 1;
}

bool zrFormMailMsg::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(kSoundBack);
    return true;
}

bool zrFormMailMsg::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 20701: {
            Play(false, false, true);
            auto* om = zrObjectManager::Get_Current();
            if (auto* gui = om ? om->Get_GUIManager() : nullptr)
                gui->On_Action(Common::ZRA_RF_MAIL_NOTE_DELETE, 0, nullptr);
            return true;
        }
        case 20702:
        case 20703:
            bSound = true;
            zrFormSteps::Play_Sound(kSoundBack);
            Play(false, false, true);
            return true;
        default:
            return false;
    }
}
