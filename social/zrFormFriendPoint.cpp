/*
 * Shows a question and passes on only a yes. The name arrives through On_Action, the rules are
 * written anew at each showing, and button 5901 closes the form before raising the confirming
 * refresh. Button 5902 and escape close it without that refresh, so a listener hears nothing of a
 * refusal.
 */
#include "social/zrFormFriendPoint.h"

#include "core/CommonConst.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "platform/ui/UiText.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

constexpr int32_t kRules = 271;

}  // namespace

void zrFormFriendPoint::On_Visible() {
    zrIFormBase::On_Visible();
    const zrSetting* st = zrReach::Setting();
    if (!st) return;
    // The three settings fill the places of message 271 in this order: values 5, 10 and 100 go to
    // {0}, {1} and {2}.
    Set_Field(5901, zrStallText::Fill(zrFormSteps::Message(kRules),
                                      {st->iFrMaxCount, st->iFrSrcPoint, st->iFrDestPoint}));
}

void zrFormFriendPoint::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1;
    if (iTypeID == Common::ZRA_RF_FRPOINT_NAME && str) Set_Field(5900, plat::escapeMarkup(*str));
}

bool zrFormFriendPoint::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID == 5901) {
        bSound = true;
        zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
        Play(false, false, true);
        if (auto* gui = zrReach::GUI()) gui->On_Action(Common::ZRA_RF_FRPOINT_ENTER, 0, nullptr);
        return true;
    }
    if (iFID == 5902) {
        Play(false, false, true);
        return true;
    }
    return false;
}

bool zrFormFriendPoint::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    Play(false, false, true);
    return true;
}
