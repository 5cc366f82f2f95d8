/*
 * Offers the actions on one friend: a message, removal, the profile and the group invitation. The
 * friend list sends the name code and then the mode code before it shows the popup, and the
 * buttons work on the id and name kept from them. Profile and invitation requests go to the server
 * from here, while removal goes back through the GUI to the friend list.
 */
#include "social/zrFormFriendControl.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/ui/UiText.h"
#include "social/zrSocialSteps.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

constexpr int32_t kHeading = 282;
constexpr int32_t kAskDelete = 149;

}  // namespace

void zrFormFriendControl::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    if (iTypeID == Common::ZRA_RF_FRIEND_NAME) {
        // A new target starts with mode 0, so the mode code has to come after the name code; the
        // other way round, a friend who is in a group would pass for one without.
        _iMode = 0;
        if (!str) return;
        _stFName = *str;
        _iFCharID = dwDa1;
        Set_Field(15501, zrStallText::Fill(zrFormSteps::Message(kHeading), plat::escapeMarkup(_stFName)));
    } else if (iTypeID == Common::ZRA_RF_FRIEND_MODE) {
        _iMode = dwDa1;
    }
}

void zrFormFriendControl::On_Visible() {
    zrIFormBase::On_Visible();
    auto* cm = zrReach::Char();
    const zrCharData* d = cm ? cm->Get_PData() : nullptr;
    const int32_t pos = d ? d->iGPos : 0;
    const bool bOfficer = pos == 1 || pos == 2;
    Set_Active("button", 15505, bOfficer);
    // The friend list sends mode 1 for a friend with a group, so an officer then sees the button
    // but cannot use it.
    if (bOfficer) Set_Enable("button", 15505, _iMode == 0);
}

bool zrFormFriendControl::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    Play(false, false, true);
    return true;
}

void zrFormFriendControl::_CB_Delete() {
    // The code carries no id: the friend list removes the friend its _On_Control stored when it
    // opened this popup.
    if (auto* gui = zrReach::GUI()) gui->On_Action(Common::ZRA_RF_FRIEND_DEL, 0, nullptr);
    Play(false, false, true);
}

bool zrFormFriendControl::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 15501:
            return zrFormSteps::Close_Button(this, bSound);
        case 15502:
            Play(false, false, true);
            Play(true, Common::ZR_FORM_FRIEND_MSG, false, true);
            return true;
        case 15503:
            if (auto* mm = zrReach::Message())
                mm->Show_MessageEx(
                    1, zrStallText::Fill(zrFormSteps::Message(kAskDelete), plat::escapeMarkup(_stFName)),
                    [this] { _CB_Delete(); });
            return true;
        case 15504:
            Play(false, false, true);
            zrFormSteps::Show_Wait();
            zrFormSteps::Send(Common::ZRC_FRIEND_INFO, _iFCharID, 0);
            return true;
        case 15505:
            Play(false, false, true);
            zrFormSteps::Show_Wait();
            zrFormSteps::Send(Common::ZRC_GROUP_INVITE, _iFCharID, 0);
            return true;
        default:
            return false;
    }
}
