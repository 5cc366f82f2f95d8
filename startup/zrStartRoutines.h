// The step routines one start-road manager runs on its environment's engine:
// started only when the engine and the HTTP client are there, forgotten once
// finished, stopped when the manager goes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Routine.h"

struct zrStartEnv;

class zrStartRoutines {
public:
    // owner names the manager in the error line when it cannot run.
    explicit zrStartRoutines(const char* owner) : _stOwner(owner) {}
    zrStartRoutines(const zrStartRoutines&) = delete;
    zrStartRoutines& operator=(const zrStartRoutines&) = delete;

    void Run(const zrStartEnv* pEnv, plat::Routine r);
    // Stops those still running (only while their engine is the current one).
    void Stop(const zrStartEnv* pEnv);

private:
    const char* _stOwner;
    std::vector<uint64_t> _Ids;
};
