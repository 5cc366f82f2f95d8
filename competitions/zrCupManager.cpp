/*
 * Holds two race lists filled from server replies and answers lookups on them. A reply passes
 * through On_RecvMsg to _Recv_List, which parses it, rebuilds the matching list in race-number
 * order and broadcasts that list's refresh code. Lookups hand out raw pointers to records the
 * lists own, so a pointer should not be kept past the next reply for its list.
 */
#include "competitions/zrCupManager.h"

#include <algorithm>

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

}  // namespace

bool zrCupManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    switch (usType) {
        case C::ZRS_CUP_LIST:
            _Recv_List(_CupList, StrJson, "cup_list", C::ZRA_RF_CUP_LIST);
            return true;
        case C::ZRS_DERBY_LIST:
            _Recv_List(_DerbyList, StrJson, "derby_list", C::ZRA_RF_DERBY_LIST);
            return true;
        default:
            return false;
    }
}

void zrCupManager::_Recv_List(RaceList& list, const std::string* StrJson, const char* stKey, int32_t iCode) {
    if (!StrJson) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log(std::string("Recv ") + stKey +
                                   " error : " + (why.empty() ? std::string("not an object") : why));
        return;
    }
    list.clear();
    const plat::Json* ar = zrPayload::Array(*j, stKey);
    if (!ar || ar->empty()) return;
    for (const plat::Json& e : *ar) {
        if (!e.is_object()) continue;
        auto d = std::make_shared<zrRaceData>();
        d->Set_Info(&e);
        list.push_back(std::move(d));
    }
    // Before_Race, After_Race and Get_TypeRace walk the list by position and rely on this order.
    // Equal race numbers keep the order in which the server sent them.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a->RaceInfo->iRaceNo < b->RaceInfo->iRaceNo;
    });
    zrFormSteps::Broadcast(iCode);
}

zrRaceData* zrCupManager::Get_RaceData(int32_t iRaceNo) const {
    for (const RaceList* l : {&_CupList, &_DerbyList})
        for (const auto& d : *l)
            if (d->RaceInfo->iRaceNo == iRaceNo) return d.get();
    return nullptr;
}

zrRaceData* zrCupManager::Get_TypeRace(int32_t iType) const {
    if (iType != C::ZR_RACE_TYPE_SCUP && iType != C::ZR_RACE_TYPE_LCUP) return nullptr;
    const int64_t now = zrReach::Server_Second();
    zrRaceData* last = nullptr;
    for (const auto& d : _CupList) {
        if (d->RaceInfo->iType != iType) continue;
        // "First" means lowest race number here, not earliest start. A race starting this very
        // second no longer counts as ahead: with starts 100, 200 and 300 and the time at 200, the
        // one at 300 is returned.
        if (d->RaceInfo->iStSec > now) return d.get();
        last = d.get();
    }
    return last;
}

int32_t zrCupManager::_Get_Index(int32_t iRaceNo) const {
    for (size_t i = 0; i < _CupList.size(); ++i)
        if (_CupList[i]->RaceInfo->iRaceNo == iRaceNo) return int32_t(i);
    return -1;
}

zrRaceData* zrCupManager::Before_Race(int32_t iType, int32_t iRaceNo) const {
    // An unknown race number gives index -1, so the loop starts at -2 and ends at once with null.
    for (int32_t i = _Get_Index(iRaceNo) - 1; i >= 0; --i)
        if (_CupList[size_t(i)]->RaceInfo->iType == iType) return _CupList[size_t(i)].get();
    return nullptr;
}

zrRaceData* zrCupManager::After_Race(int32_t iType, int32_t iRaceNo) const {
    const int32_t at = _Get_Index(iRaceNo);
    // Without this test -1 + 1 would start the search at the front of the list and return an
    // unrelated race.
    if (at < 0) return nullptr;
    for (size_t i = size_t(at) + 1; i < _CupList.size(); ++i)
        if (_CupList[i]->RaceInfo->iType == iType) return _CupList[i].get();
    return nullptr;
}

zrRaceData* zrCupManager::Get_Derby(int32_t iSpIndex) const {
    for (const auto& d : _DerbyList)
        if (d->RaceInfo->iSpIndex == iSpIndex) return d.get();
    return nullptr;
}
