/*
 * Shows one group as a card and lets the player answer an invitation or apply to join. The mode
 * has to be broadcast before the form becomes visible, because On_Visible picks the button set
 * from it and empties the card. The card's data arrives afterwards through On_RecvMsg, and
 * Refresh_Data fills the fields and keeps the group id that the buttons send.
 */
#include "groups/zrFormGroupInvite.h"

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrPayload.h"
#include "groups/zrGroupSteps.h"
#include "groups/zrInviteCard.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiText.h"
#include "stable/zrStallText.h"

using namespace zrGroupSteps;

void zrFormGroupInvite::On_Visible() {
    zrIFormBase::On_Visible();
    _Clear();
    Set_Active("widget", 16501, _iMode == 0);
    Set_Active("widget", 16502, _iMode != 0);
}

void zrFormGroupInvite::_Clear() {
    // The id goes together with the texts, so the card never shows empty fields while still
    // holding the previous group's id.
    _iGID = 0;
    for (int32_t id = 16501; id <= 16507; ++id) Set_Field(id, "");
    Set_Active("sprite", 16501, false);
}

void zrFormGroupInvite::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    if (iTypeID == Common::ZRA_RF_INVITE_MODE) _iMode = dwDa1;
}

bool zrFormGroupInvite::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

bool zrFormGroupInvite::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    // The shared invitation card looks at the button first, with 16501 as its base id; only what
    // it does not take reaches the switch below.
    if (zrInviteCard::Reply(*this, iFID, 16501, Common::ZRC_GROUP_INVITE_REPLY, _iGID)) return true;
    switch (iFID) {
        case 16503:
            Play(false, false, true);
            Request(Common::ZRC_GROUP_APPLY, _iGID, 0);
            return true;
        case 16504:
        case 16505:
            Play(false, false, true);
            return true;
        default:
            return false;
    }
}

bool zrFormGroupInvite::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    (void)usData;
    // The shared helper does the checking of type and result and hands the text to Refresh_Data
    // through the callback.
    return zrInviteCard::On_Data(usType, Common::ZRS_GROUP_GET_DATA, dwDa1, StrJson,
                                 [this](const std::string* s) { Refresh_Data(s); });
}

void zrFormGroupInvite::Refresh_Data(const std::string* StrJson) {
    if (!StrJson) return;
    auto j = zrPayload::Object(*StrJson, "Refresh_Data");
    if (!j) return;
    // A missing or unfit value becomes 0 or an empty text, so a partial card is still drawn.
    auto num = [&](const char* k) { return zrPayload::Int<int32_t>(*j, k).value_or(0); };
    auto text = [&](const char* k) { return zrPayload::Text(*j, k).value_or(""); };
    _iGID = num("g_id");
    Set_Active("sprite", 16501, true);
    zrGroupManager::Set_Logo(Find_Sprite(16501), num("icon"));
    Set_Field(16501, plat::escapeMarkup(text("group_name")));
    Set_Field(16502, num("level"));
    // With num_m 12 and max_m 30 the field reads 12/30.
    Set_Field(16503, zrStallText::Fill("{0}/{1}", {num("num_m"), num("max_m")}));
    Set_Field(16504, text("p1"));
    Set_Field(16505, text("p2"));
    Set_Field(16506, text("p3"));
    Set_Field(16507, plat::escapeMarkup(zrStallText::Line_Breaks(text("aim"))));
}
