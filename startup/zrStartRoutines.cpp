/*
 * Starts routines on the environment's engine and keeps their ids, which Stop uses to end them.
 */
#include "startup/zrStartRoutines.h"

#include <algorithm>
#include <string>

#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "startup/zrStartEnv.h"

void zrStartRoutines::Run(const zrStartEnv* pEnv, plat::Routine r) {
    if (!pEnv || !pEnv->engine || !pEnv->http) {
        zrObjectManager::Error_Log(std::string(_stOwner) + ": no engine or HTTP client");
        return;
    }
    plat::Engine* e = pEnv->engine;
    // Ids of finished routines are dropped on each start, so the list stays as long as the
    // routines still running plus the new one.
    _Ids.erase(
        std::remove_if(_Ids.begin(), _Ids.end(), [e](uint64_t id) { return !e->isRoutineRunning(id); }),
        _Ids.end());
    _Ids.push_back(e->startRoutine(std::move(r)));
}

void zrStartRoutines::Stop(const zrStartEnv* pEnv) {
    if (pEnv && pEnv->engine && plat::Engine::current() == pEnv->engine)
        for (auto id : _Ids) pEnv->engine->stopRoutine(id);
    _Ids.clear();
}
