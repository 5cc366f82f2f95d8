#include "competitions/zrFormMatchResult.h"

#include "core/zrObjectManager.h"
#include "core/zrSocketManager.h"

void zrFormMatchResult::On_Invisible() {
    zrIFormBase::On_Invisible();
    _RaceResult = zrRaceData();
    if (!_bLevelUp) return;
    _bLevelUp = false;
    auto* om = zrObjectManager::Get_Current();
    if (auto* s = om ? om->Get_SocketManager() : nullptr) s->Send(Common::ZRC_CHAR_LEVEL_UP, 0, 0);
}
