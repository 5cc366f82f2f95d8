/*
 * Stamps the tick count when the notice becomes visible; in mode 2, Update closes it once more
 * than SHOW_MS has passed and zeroes the stamp so the closing plays once.
 */
#include "ui/zrFormLevelUp.h"

#include "core/zrObjectManager.h"

void zrFormLevelUp::On_Visible() {
    auto* om = zrObjectManager::Get_Current();
    _iTick = om ? om->Get_TickCount() : 0;
}

void zrFormLevelUp::Update() {
    auto* om = zrObjectManager::Get_Current();
    if (!om || om->Get_Mode() != 2 || _iTick == 0 || !Get_Active()) return;
    if (om->Get_TickCount() > _iTick + SHOW_MS) {
        _iTick = 0;
        Play(false, false, true);
    }
}
