#include "race/zrRaceManager.h"

#include "core/zrObjectManager.h"

void zrRaceManager::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* StrJson) {
    (void)dwDa1, (void)StrJson;
    auto* om = zrObjectManager::Get_Current();
    if (!om || om->Get_Mode() != 3) return;
    if (iTypeID == 102) _bStarted = true;
}
