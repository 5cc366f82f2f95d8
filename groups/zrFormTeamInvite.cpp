/*
 * Shows the team behind an invitation and sends the player's answer with that team's id. The id
 * starts at 0 on each showing and is filled by the team data message, so the data has to arrive
 * after the form becomes visible for an answer to name the right team.
 */
#include "groups/zrFormTeamInvite.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrPayload.h"
#include "groups/zrFormTeamInfo.h"
#include "groups/zrGroupSteps.h"
#include "groups/zrInviteCard.h"
#include "platform/ui/UiText.h"

using namespace zrGroupSteps;

namespace {
namespace C = Common;
}

void zrFormTeamInvite::ReLoad() {
    if (zrFormSteps::Mode() == 2) zrIFormBase::ReLoad();
}

void zrFormTeamInvite::On_Visible() {
    zrIFormBase::On_Visible();
    // Clears the id left by an earlier card, so an answer given before the new data arrives cannot
    // name the previous team.
    _iTeamID = 0;
}

bool zrFormTeamInvite::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

bool zrFormTeamInvite::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    // The shared card code sees the click first; 22605 is tested only when Reply has not claimed
    // it.
    if (zrInviteCard::Reply(*this, iFID, 22601, C::ZRC_TEAM_INVITE_REPLY, _iTeamID)) return true;
    if (iFID != 22605) return false;
    Play(false, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MAIN_MAP);
    return true;
}

bool zrFormTeamInvite::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                  const std::string* StrJson) {
    (void)usData;
    return zrInviteCard::On_Data(usType, C::ZRS_TEAM_DATA, dwDa1, StrJson,
                                 [this](const std::string* s) { _Refresh_Data(s); });
}

void zrFormTeamInvite::_Refresh_Data(const std::string* StrJson) {
    if (!StrJson) return;
    auto j = zrPayload::Object(*StrJson, "Refresh_Data");
    if (!j) return;
    _iTeamID = zrPayload::Int<int32_t>(*j, "id", zrPayload::NUMBER).value_or(0);
    Set_Field(22601, plat::escapeMarkup(zrPayload::Text(*j, "team_name").value_or("")));
    const int64_t now = zrObjectManager::Get_Second();
    static const char* const kNames[] = {"m1", "m2", "m3"};
    static const char* const kTimes[] = {"ltime1", "ltime2", "ltime3"};
    for (int32_t k = 0; k < 3; ++k) {
        Set_Field(22602 + k, zrPayload::Text(*j, kNames[k]).value_or(""));
        const int64_t t = zrPayload::Int64(*j, kTimes[k], zrPayload::NUMBER).value_or(0);
        // The online limit is the one used by the team info page, so both agree on who is online.
        // A member without a time is measured from 0. For k = 1 the pair m2 and ltime2 fills field
        // and sprite 22603.
        Set_Sprite(22602 + k, now - t < zrFormTeamInfo::kOnlineSecs ? "green_dot" : "dot");
    }
}
