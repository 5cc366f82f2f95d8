/*
 * Holds one addressee at a time and sends the typed text to that character. On_Action stores the
 * id and the name, and _On_Send later reads the stored id, so the refresh must come before the
 * send.
 */
#include "social/zrFormFriendMsg.h"

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiText.h"
#include "social/zrSocialSteps.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

constexpr int32_t kEmpty = 284;

}  // namespace

void zrFormFriendMsg::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    if (iTypeID != Common::ZRA_RF_FRIEND_NAME || !str) return;
    // The comparison needs the old id and so stands before the assignment: going from 7 to 9
    // clears the text, 9 again keeps it.
    if (dwDa1 != _iFCharID)
        if (auto* ed = Find_Edit(15601)) ed->setValue("");
    _stFName = *str;
    _iFCharID = dwDa1;
    Set_Field(15601, plat::escapeMarkup(_stFName));
}

bool zrFormFriendMsg::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    Play(false, false, true);
    return true;
}

bool zrFormFriendMsg::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID == 15601) {
        return zrFormSteps::Close_Button(this, bSound);
    }
    if (iFID == 15602) {
        _On_Send();
        return true;
    }
    return false;
}

void zrFormFriendMsg::_On_Send() {
    auto* ed = Find_Edit(15601);
    if (!ed) return;
    if (ed->getValue().empty()) {
        if (auto* mm = zrReach::Message()) mm->Show_MessageEx(0, kEmpty);
        return;
    }
    if (auto* sm = zrReach::Socket()) sm->Send(Common::ZRC_FRIEND_MSG, _iFCharID, 0, ed->getValue());
    // Cleared only after Send has been given the text, so the next opening for the same addressee
    // starts empty.
    ed->setValue("");
    Play(false, false, true);
}
