#include "race/zrRaceClock.h"

#include "core/zrObjectManager.h"

int32_t zrRaceClock::Now(int64_t iStartTick) {
    auto* om = zrObjectManager::Get_Current();
    return om ? Time(om->Get_TickCount(), iStartTick) : 0;
}
