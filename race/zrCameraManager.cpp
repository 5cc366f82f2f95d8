#include "race/zrCameraManager.h"

#include "core/zrObjectManager.h"
#include "race/zrMapManager.h"
#include "race/zrRaceManager.h"

void zrCameraManager::Start_Viewer(bool bSkip) {
    _bSkip = bSkip, _bStarted = true;
    _End_Intro();
}

void zrCameraManager::Start_Race(bool bSkip) {
    _bSkip = bSkip, _bStarted = true;
    _End_Intro();
}

void zrCameraManager::_End_Intro() {
    auto* om = zrObjectManager::Get_Current();
    auto* race = om ? om->Get_RaceManager() : nullptr;
    if (auto* m = race ? race->Get_MapManager() : nullptr) m->Display_Form();
}
