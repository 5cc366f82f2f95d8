/*
 * Fetches the server's race list on a change of day, holds it, and drives the count badge on the
 * main map. Load_ClRace sends the request; the answer arrives in On_RecvMsg, replaces the list and
 * refreshes the badge. The badge and the shown list use the same type filter, while lookup by
 * number sees every race held.
 */
#include "competitions/zrCMatchManager.h"

#include <algorithm>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

bool zrCMatchManager::_Listed(const zrRaceData& r) {
    return r.RaceInfo && (r.RaceInfo->iType == 0 || r.RaceInfo->iType == 1);
}

bool zrCMatchManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    if (usType != Common::ZRS_CL_RACE_LIST) return false;
    _Recv_RaceList(StrJson);
    return true;
}

void zrCMatchManager::_Recv_RaceList(const std::string* StrJson) {
    if (!StrJson) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_ClRaceList error : " +
                                   (why.empty() ? std::string("not an object") : why));
        return;
    }
    // Yesterday's races go with every answer; an empty or missing list leaves
    // the badge as it was.
    _CRaceList.clear();
    const plat::Json* list = zrPayload::Array(*j, "c_race");
    if (!list || list->empty()) return;
    for (const plat::Json& o : *list) {
        if (!o.is_object()) continue;
        auto r = std::make_shared<zrRaceData>();
        r->Set_Info(&o);
        // Set after Set_Info has filled the record; it marks races that came through this list.
        r->RaceInfo->bClServer = true;
        _CRaceList.push_back(std::move(r));
    }
    Refresh_Count();
}

void zrCMatchManager::Load_ClRace() {
    auto* srv = zrReach::Server();
    if (!srv) return;
    const int32_t day = zrObjectManager::Get_DateTime(srv->Get_Second()).iDay;
    if (day == _iDay) return;
    // The day is noted when the request goes out, not when the answer comes, so repeated calls on
    // one day send a single request.
    _iDay = day;
    zrFormSteps::Send(Common::ZRC_CL_RACE_LIST);
}

int32_t zrCMatchManager::Get_Count() const {
    return int32_t(std::count_if(_CRaceList.begin(), _CRaceList.end(), [](const auto& r) {
        // Only listed races without a start date count, so the badge can show less than
        // Get_CRaceList returns.
        return _Listed(*r) && r->RaceInfo->stStartDate.empty();
    }));
}

void zrCMatchManager::Refresh_Count() {
    auto* gui = zrReach::GUI();
    zrIFormBase* map = gui ? gui->Get_Form(Common::ZR_FORM_MAIN_MAP) : nullptr;
    // The badge can only be set while the map form has its node; otherwise call this again once it
    // is there.
    if (!map || !map->Get_FormNode()) return;
    const int32_t n = Get_Count();
    map->Set_Active("sprite", 1610, n > 0);
    // The number is capped at MAX_SHOWN, the same limit the list has. At 0 the sprite is hidden
    // and the field keeps its old number.
    if (n > 0) map->Set_Field(1610, std::min(n, MAX_SHOWN));
}

zrCMatchManager::RaceList zrCMatchManager::Get_CRaceList() const {
    RaceList out;
    for (const auto& r : _CRaceList) {
        if (!_Listed(*r)) continue;
        out.push_back(r);
        // Tested after adding, so the list ends with exactly MAX_SHOWN races at most, the first
        // ones in the server's order.
        if (out.size() == size_t(MAX_SHOWN)) break;
    }
    return out;
}

// Returns shared ownership, so the caller's race survives the clearing of the list by a later
// answer.
std::shared_ptr<zrRaceData> zrCMatchManager::Get_CRace(int32_t iRaceNo) const {
    for (const auto& r : _CRaceList)
        if (r->Get_RaceNo() == iRaceNo) return r;
    return nullptr;
}
