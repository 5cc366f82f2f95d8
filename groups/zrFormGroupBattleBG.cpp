/*
 * Frames the group battle pages and ties them to its own visibility. Being shown, it writes the
 * battle's name and period and then opens the menu page; being hidden, it closes the pages and
 * tells the server that the main map is current. The back button and escape therefore only hide
 * the frame and play the back sound, leaving the closing of pages to On_Invisible.
 */
#include "groups/zrFormGroupBattleBG.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "groups/zrGroupSteps.h"
#include "platform/ui/UiText.h"
#include "standings/zrBattleManager.h"
#include "standings/zrFormBattleBG.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

constexpr int32_t kHelpTopic = 8;

}  // namespace

void zrFormGroupBattleBG::_Refresh_Info() {
    const nlohmann::json* g = zrGroupSteps::GBattle();
    if (!g) return;
    // The name is free text, so markup characters in it are escaped to be shown as typed.
    Set_Field(18001, plat::escapeMarkup(zrPayload::Text(*g, "name").value_or("")));
    Set_Field(18002, zrFormBattleBG::Subtitle(*g));
}

void zrFormGroupBattleBG::On_Visible() {
    _Refresh_Info();
    Play(true, C::ZR_FORM_GROUP_BATTLE_MENU, false, true);
}

void zrFormGroupBattleBG::On_Invisible() {
    // The menu hides itself when it opens another page, so any of these may be the one showing;
    // all are closed without asking which.
    for (int32_t id :
         {C::ZR_FORM_GROUP_BATTLE_MENU, C::ZR_FORM_GROUP_BATTLE_RANK, C::ZR_FORM_GROUP_BATTLE_MEMBER,
          C::ZR_FORM_GROUP_BATTLE_REWARD, C::ZR_FORM_GROUP_BATTLE_RESULT, C::ZR_FORM_GROUP_BATTLE_RECORD})
        Play(false, id, false, true);
    zrFormSteps::Send(C::ZRC_MAIN_MODE, 0, uint16_t(C::ZR_FORM_MAIN_MAP));
}

bool zrFormGroupBattleBG::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 18000:
            bSound = true;  // its own sound, not the click sound
            Play(false, false, true);
            zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
            return true;
        case 18001: {
            // The topic is handed over before the help form opens, so it is already set when that
            // form shows.
            if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_HELP_MODE, kHelpTopic, nullptr);
            Play(true, C::ZR_FORM_HELP, false, true);
            return true;
        }
        default:
            return false;
    }
}

bool zrFormGroupBattleBG::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}
