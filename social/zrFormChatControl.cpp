/*
 * Acts on one speaker whose id and name arrive through On_Action before the popup is shown.
 * On_Visible then sets the buttons from that id, the mode and the player's own group position. The
 * action buttons close the popup first and then open another form or send a request with the
 * stored id.
 */
#include "social/zrFormChatControl.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/ui/UiText.h"
#include "social/zrFriendManager.h"
#include "social/zrSocialSteps.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

constexpr int32_t kHeading = 282;

}  // namespace

void zrFormChatControl::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    if (iTypeID == C::ZRA_RF_FRIEND_MODE) {
        _iMode = dwDa1;
    } else if (iTypeID == C::ZRA_RF_FRIEND_NAME) {
        // A new name clears the previous speaker's mode, so the mode has to be sent after it. This
        // happens even when the name is null, in which case the old name and id stay.
        _iMode = 0;
        if (!str) return;
        _stFName = *str;
        _iFCharID = dwDa1;
        Set_Field(15801, zrStallText::Fill(zrFormSteps::Message(kHeading), plat::escapeMarkup(_stFName)));
    }
}

void zrFormChatControl::On_Visible() {
    zrIFormBase::On_Visible();
    auto* fm = zrReach::Friend();
    // A request can be sent only to someone not yet in the friend list, where the index is -1.
    // Without a friend manager the button stays enabled.
    Set_Enable("button", 15803, !fm || fm->Get_FriendIndex(_iFCharID) == -1);
    auto* cm = zrReach::Char();
    const zrCharData* d = cm ? cm->Get_PData() : nullptr;
    const int32_t pos = d ? d->iGPos : 0;
    // Positions 1 and 2 see the invite button; it is greyed out when the speaker already belongs
    // to a group. Other positions, or missing player data, hide it.
    const bool bOfficer = pos == 1 || pos == 2;
    Set_Active("button", 15805, bOfficer);
    if (bOfficer) Set_Enable("button", 15805, _iMode == 0);
}

bool zrFormChatControl::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

bool zrFormChatControl::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    auto wait = [] { zrFormSteps::Show_Wait(); };
    switch (iFID) {
        case 15801:
            return zrFormSteps::Close_Button(this, bSound);
        case 15802:
            Play(false, false, true);
            Play(true, C::ZR_FORM_FRIEND_MSG, false, true);
            return true;
        case 15803:
            Play(false, false, true);
            wait();
            zrFormSteps::Send(C::ZRC_FRIEND_INVITE_ID, _iFCharID, 0);
            return true;
        case 15804: {
            Play(false, false, true);
            wait();
            // The mode is handed out before the search request, so it is in place when the answer
            // comes.
            if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_CHAR_MODE, 0, nullptr);
            zrFormSteps::Send(C::ZRC_FRIEND_SEARCH, _iFCharID, 1);
            return true;
        }
        case 15805:
            Play(false, false, true);
            wait();
            zrFormSteps::Send(C::ZRC_GROUP_INVITE, _iFCharID, 0);
            return true;
        default:
            return false;
    }
}
