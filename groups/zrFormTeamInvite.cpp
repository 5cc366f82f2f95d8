#include "groups/zrFormTeamInvite.h"

#include "core/zrPayload.h"
#include "groups/zrFormTeamInfo.h"
#include "groups/zrGroupSteps.h"

using namespace zrGroupSteps;

namespace {
using C = Common;
}

void zrFormTeamInvite::ReLoad() {
    if (zrFormSteps::Mode() == 2) zrIFormBase::ReLoad();
}

void zrFormTeamInvite::On_Visible() {
    zrIFormBase::On_Visible();
    _iTeamID = 0;
}

bool zrFormTeamInvite::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(kSoundBack);
    return true;
}

bool zrFormTeamInvite::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 22601:
            if (_iTeamID == 0) return true;
            Play(false, false, true);
            Request(C::ZRC_TEAM_INVITE_REPLY, _iTeamID, 0);
            return true;
        case 22602:
            Play(false, false, true);
            Broadcast(C::ZRA_RF_MAIL_NOTE_DELETE, 0);
            return true;
        case 22605:
            Play(false, false, true);
            if (auto* gui = GUI()) gui->Add_CloseList(C::ZR_FORM_MAIN_MAP);
            return true;
        default:
            return false;
    }
}

bool zrFormTeamInvite::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                  const std::string* StrJson) {
    (void)usData;
    if (usType != C::ZRS_TEAM_DATA) return false;
    Close_Wait();
    if (dwDa1 != 0)
        zrFormSteps::Show_MessageEx(0, dwDa1);
    else
        _Refresh_Data(StrJson);
    return true;
}

void zrFormTeamInvite::_Refresh_Data(const std::string* StrJson) {
    if (!StrJson) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Refresh_Data error : " + (j ? std::string("not an object") : why));
        return;
    }
    _iTeamID = zrPayload::Int<int32_t>(*j, "id", zrPayload::NUMBER).value_or(0);
    Set_Field(22601, zrPayload::Text(*j, "team_name").value_or(""));
    const int64_t now = zrObjectManager::Get_Second();
    static const char* const kNames[] = {"m1", "m2", "m3"};
    static const char* const kTimes[] = {"ltime1", "ltime2", "ltime3"};
    for (int32_t k = 0; k < 3; ++k) {
        Set_Field(22602 + k, zrPayload::Text(*j, kNames[k]).value_or(""));
        const int64_t t = zrPayload::Int64(*j, kTimes[k], zrPayload::NUMBER).value_or(0);
        Set_Sprite(22602 + k, now - t < zrFormTeamInfo::kOnlineSecs ? "green_dot" : "dot");
    }
}
