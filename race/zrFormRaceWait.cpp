/*
 * Turns the scheduled start into a local end tick and lets Update redraw the time left on each
 * call until it reaches zero. On_Visible rearms the form through _bEnd and works out the tick, so
 * it has to run before Update can count. Either Update or _Recv_Ready closes the form, and both
 * set _bEnd first so that the closing tween is not started again by the next Update.
 */
#include "race/zrFormRaceWait.h"

#include <algorithm>

#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "race/zrAiBoid.h"
#include "race/zrAiManager.h"
#include "race/zrControlManager.h"
#include "race/zrRaceData.h"
#include "race/zrRaceManager.h"

namespace {

int64_t Now() {
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_TickCount() : 0;
}

}  // namespace

int64_t zrFormRaceWait::End_Tick(int64_t iNow, int32_t iStSec, int32_t iServerSec) {
    // The server clock enters only as a difference of seconds, so the local tick clock needs no
    // common origin with it. At tick 10000, start 105 and server second 100 give 10000 + 5000 -
    // 600 = 14400.
    const int64_t ahead = std::max<int64_t>(0, int64_t(iStSec) - int64_t(iServerSec));
    return iNow + ahead * 1000 - LEAD_MS;
}

int32_t zrFormRaceWait::Seconds_Of(int64_t iLeft) {
    // Whole minutes are dropped: 75430 ms gives 15 here and 43 in Hundredths_Of.
    return iLeft <= 0 ? 0 : int32_t(iLeft % 60000 / 1000);
}

int32_t zrFormRaceWait::Hundredths_Of(int64_t iLeft) {
    return iLeft <= 0 ? 0 : int32_t(iLeft % 1000 / 10);
}

void zrFormRaceWait::ReLoad() {
    zrIFormBase::ReLoad();
    for (int32_t id = 30610; id <= 30614; ++id) Set_Active("widget", id, false);
}

void zrFormRaceWait::On_Visible() {
    _bEnd = false;
    _Refresh();
    _Refresh_Tips();
}

void zrFormRaceWait::_Refresh() {
    auto* r = zrReach::Race();
    const zrRaceData* d = r ? r->Get_RaceData() : nullptr;
    if (!d || !d->RaceInfo) return;
    const zrRaceInfo& info = *d->RaceInfo;
    Set_Sprite(30601, "path" + std::to_string(info.iMapNo) + "_" + std::to_string(info.iWayNo));
    auto* sv = zrReach::Server();
    const int32_t server = sv ? sv->Get_Second() : zrObjectManager::Get_Second();
    _iRaceTick = End_Tick(Now(), info.iStSec, server);
    _Show_Left(_iRaceTick - Now());
}

void zrFormRaceWait::_Refresh_Tips() {
    auto* r = zrReach::Race();
    if (!r || r->Get_Viewer()) return;
    Set_Active("widget", 30610, true);
    auto* c = r->Get_ControlManager();
    auto* ai = c ? c->Get_AiManager() : nullptr;
    const zrAiBoid* me = ai ? ai->Get_Boid(r->Get_RaceLoc()) : nullptr;
    if (!me) return;
    const uint32_t style = me->Get_BoidData().iRunType;
    // Styles 0 to 3 select widgets 30611 to 30614; as the value is unsigned, a negative style
    // turns into a large one and shows no tip.
    if (style <= 3) Set_Active("widget", 30611 + int32_t(style), true);
}

void zrFormRaceWait::_Show_Left(int64_t iLeft) {
    Set_Field(30601, Seconds_Of(iLeft));
    Set_Field(30602, Hundredths_Of(iLeft));
}

void zrFormRaceWait::Update() {
    if (_bEnd) return;
    const int64_t left = _iRaceTick - Now();
    _Show_Left(left);
    if (left > 0) return;
    _bEnd = true;
    Play(false, true, true);
}

void zrFormRaceWait::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID == Common::ZRA_RF_RACE_READY) _Recv_Ready();
}

void zrFormRaceWait::_Recv_Ready() {
    _Show_Left(0);
    if (!Get_Active()) return;
    _bEnd = true;
    Play(false, true, true);
}
