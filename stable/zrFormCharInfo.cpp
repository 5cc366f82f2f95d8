/*
 * Fills and drives the profile card of one player. Refresh broadcasts enter through On_Action: one
 * sets only the mode, the other carries profile JSON that rewrites the fields, the portrait and
 * the two invitation buttons. The id and mode taken from a profile stay in the form, so an
 * invitation sent by a later button click goes to the player of the last profile that parsed. A
 * profile that does not parse is logged and leaves the card as it was.
 */
#include "stable/zrFormCharInfo.h"

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrConvert.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTexture.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrPortrait.h"
#include "stable/zrStableFriend.h"
#include "startup/zrFBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

constexpr int32_t kPortrait = 13801;
constexpr int32_t kNoGroup = 269;

void Wait() {
    if (auto* mm = zrReach::Message()) mm->Show_Wait(103);
}

}  // namespace

void zrFormCharInfo::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    if (iTypeID == Common::ZRA_RF_CHAR_MODE)
        _iMode = dwDa1;
    else if (iTypeID == Common::ZRA_RF_CHAR_INFO)
        _Recv_CharInfo(str);
}

void zrFormCharInfo::_Recv_CharInfo(const std::string* StrJson) {
    if (!StrJson || StrJson->empty()) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_CharInfo error : " +
                                   (why.empty() ? std::string("not an object") : why));
        return;
    }
    _iCharID = zrPayload::IntOr(*j, "id");
    auto* fm = zrReach::Face<zrStableFriend>();
    // Mode 1 means the player is already in the friend list, 0 that the index came back as -1 or
    // there is no friend list to ask. This replaces whatever mode an earlier broadcast set.
    _iMode = fm && fm->Get_FriendIndex(_iCharID) != -1 ? 1 : 0;
    Set_Active("button", 13802, _iMode == 0);
    Set_Field(13801, plat::escapeMarkup(zrPayload::TextOr(*j, "name")));
    Set_Field(13802, plat::escapeMarkup(zrPayload::TextOr(*j, "fb_name")));
    Set_Field(13803, zrPayload::IntOr(*j, "level"));
    const std::string group = zrPayload::TextOr(*j, "group_name");
    if (group.empty()) {
        Set_Field(13804, zrFormSteps::Message(kNoGroup));
        // The group invitation needs both sides: the shown player has no group, and the user's own
        // group position is 1 or 2. Without character data the position counts as 0 and the button
        // is hidden.
        auto* cm = zrReach::Char();
        const int32_t gpos = cm && cm->Get_PData() ? cm->Get_PData()->iGPos : 0;
        const bool lead = gpos == 1 || gpos == 2;
        Set_Active("button", 13803, lead);
        // In mode 0 the friend button is visible, so this one goes to x 105; in mode 1 it goes to
        // 175.
        if (auto* b = lead ? Find_Button(13803) : nullptr)
            b->node()->setLocalPosition({_iMode == 0 ? GROUP_X_FRIEND : GROUP_X_ALONE, GROUP_Y, 0});
    } else {
        Set_Field(13804, plat::escapeMarkup(group));
        Set_Active("button", 13803, false);
    }
    Set_Field(13805, zrConvert::Convert_UID(zrPayload::IntOr(*j, "user_id")));
    Set_Field(13806, zrPayload::IntOr(*j, "reward"));
    Set_Field(13807, zrPayload::IntOr(*j, "num_race"));
    Set_Field(13808, zrPayload::IntOr(*j, "r_win"));
    Set_Field(13809, zrPayload::IntOr(*j, "num_zr"));
    Set_Field(13810, zrPayload::IntOr(*j, "num_zs"));
    Set_Field(13811, zrPayload::IntOr(*j, "num_h1"));
    Set_Field(13812, zrPayload::IntOr(*j, "b_win"));
    zrPortrait::Paint(Find_Texture(kPortrait), zrPayload::TextOr(*j, "fb"), zrPayload::IntOr(*j, "pa_shirt"));
}

void zrFormCharInfo::On_Visible() {
    zrIFormBase::On_Visible();
    // A mode broadcast changes only _iMode, so the button is brought in line with it when the card
    // is shown.
    Set_Active("button", 13802, _iMode == 0);
}

void zrFormCharInfo::_On_Invite() {
    Wait();
    zrFormSteps::Send(Common::ZRC_FRIEND_INVITE_ID, _iCharID, 0);
}

bool zrFormCharInfo::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 13803:
            Wait();
            zrFormSteps::Send(Common::ZRC_GROUP_INVITE, _iCharID, 0);
            return true;
        case 13802:
            _On_Invite();
            return true;
        case 13801:
            bSound = true;
            zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
            Play(false, false, true);
            return true;
        default:
            return false;
    }
}

bool zrFormCharInfo::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

bool zrFormCharInfo::Check_Texture(plat::UiTexture* Tex) {
    // The null test keeps a null argument from matching a portrait that was not found.
    return Tex && Tex == Find_Texture(kPortrait);
}
