#include "startup/zrAccountEnv.h"

#include "core/zrObjectManager.h"

zrAccountEnv& zrAccountEnv::Get() {
    static zrAccountEnv env;
    return env;
}

int32_t zrAccountEnv::Get_Mode() const {
    if (Mode) return Mode();
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_Mode() : 0;
}
