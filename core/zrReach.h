// The one door to peers: the running object manager and each manager of the
// roster (core/zrManagers.h), written once by the roster's macro. Each getter
// answers null when no object manager runs or the place is empty, so a call
// reads `if (auto* race = zrReach::Race()) race->...`. The interface's forms
// are reached through zrReach::Form<T>() (ui/zrGUIManager.h).
#pragma once

#include <cstdint>

#include "core/zrObjectManager.h"
#include "core/zrServerManager.h"

class zrProfile;
class zrSetting;

namespace zrReach {

// The live object manager, or null.
inline zrObjectManager* OM() {
    return zrObjectManager::Get_Current();
}

// zrReach::BG() .. zrReach::Message(): the manager at its roster place, or null.
#define ZR_REACH_GET(Slot, Name)                \
    inline zr##Name* Slot() {                   \
        zrObjectManager* om = OM();             \
        return om ? om->Get_##Name() : nullptr; \
    }
ZR_MANAGER_ROSTER(ZR_REACH_GET)
#undef ZR_REACH_GET

// The run's profile record and the server settings record, or null.
inline zrProfile* Profile() {
    zrObjectManager* om = OM();
    return om ? om->Get_Profile() : nullptr;
}
inline zrSetting* Setting() {
    zrObjectManager* om = OM();
    return om ? om->Get_Setting() : nullptr;
}
// The ad manager once it was appended, or null.
inline zrAdMobManager* AdMob() {
    zrObjectManager* om = OM();
    return om ? om->Get_AdMobManager() : nullptr;
}

// The debug display is on (false without an object manager).
inline bool Debug() {
    zrObjectManager* om = OM();
    return om && om->Get_Debug();
}

// The server's current second, 0 without a server manager.
inline int32_t Server_Second() {
    zrServerManager* s = Server();
    return s ? s->Get_Second() : 0;
}

}  // namespace zrReach
