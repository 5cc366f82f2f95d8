#include "race/zrFormRaceResult.h"

#include "core/zrObjectManager.h"
#include "race/zrRaceManager.h"

void zrFormRaceResult::Refresh() {
    _Places.clear();
    auto* om = zrObjectManager::Get_Current();
    auto* race = om ? om->Get_RaceManager() : nullptr;
    const zrRaceData* r = race ? race->Get_RaceData() : nullptr;
    if (!r) return;
    for (int32_t i = 0; i < zrRaceData::MAX; ++i)
        if (r->ResTime[size_t(i)] != 0) _Places.push_back({i, r->ResLoc[size_t(i)], r->ResTime[size_t(i)]});
}
