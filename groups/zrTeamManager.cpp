/*
 * Keeps the player's team record and tests whether the team season is running. A valid record
 * replaces the stored team and raises a refresh; a message without text means no team, so it
 * clears the record and closes the team menu and its pages. The season test does not depend on
 * that record: it uses only the settings and the server's time.
 */
#include "groups/zrTeamManager.h"

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

namespace {
namespace C = Common;
}

bool zrTeamManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    if (usType != C::ZRS_TEAM_INFO) return false;
    _Recv_TeamInfo(StrJson);
    return true;
}

void zrTeamManager::_Recv_TeamInfo(const std::string* StrJson) {
    auto* gui = zrReach::GUI();
    if (StrJson) {
        std::string why;
        auto j = zrPayload::Parse(*StrJson, &why);
        if (!j || !j->is_object()) {
            // A broken record keeps the team as it was.
            zrObjectManager::Error_Log("Recv_TeamInfo error : " + (j ? std::string("not an object") : why));
            return;
        }
        _TInfo = std::move(*j);
        // The record is stored in any mode; only the refresh needs mode 2.
        if (zrFormSteps::Mode() == 2 && gui) gui->On_Action(C::ZRA_RF_TEAM_INFO, 0, nullptr);
        return;
    }
    _TInfo.reset();
    if (zrFormSteps::Mode() != 2 || !gui) return;
    zrIFormBase* menu = gui->Get_Form(C::ZR_FORM_TEAM_MENU);
    if (!menu) return;
    menu->Play(false, false, true);
    for (int32_t id :
         {C::ZR_FORM_TEAM_INFO, C::ZR_FORM_TEAM_LIST, C::ZR_FORM_TEAM_RANK, C::ZR_FORM_TEAM_REWARD})
        menu->Play(false, id, false, true);
}

// The start hour is inside and the end hour outside. For day 5 hour 10 to day 20 hour 22, day 5 at
// 10 and day 20 at 21 pass, day 20 at 22 does not. On the days between, the hour is not looked at.
bool zrTeamManager::In_Range(const zrSetting& s, int32_t iDay, int32_t iHour) {
    if (!s.bTeEnable) return false;
    if (iDay < s.iTeStaDay || iDay > s.iTeEndDay) return false;
    if (iDay == s.iTeStaDay && iHour < s.iTeStaHour) return false;
    if (iDay == s.iTeEndDay && iHour >= s.iTeEndHour) return false;
    return true;
}

bool zrTeamManager::Check_TeamRange() const {
    const zrSetting* s = zrReach::Setting();
    auto* sm = zrReach::Server();
    if (!s || !sm || !s->bTeEnable) return false;
    const auto t = zrObjectManager::Get_DateTime(sm->Get_Second());
    return In_Range(*s, t.iDay, t.iHour);
}
