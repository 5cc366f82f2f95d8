// Delayed callbacks: each runs once, a number of milliseconds after it was
// queued, from the fixed step. Every scene load drops the pending ones.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "core/zrIManager.h"

// One pending callback: due tick (ms of the object manager's tick count) and
// the callback.
struct zrCB {
    int64_t iTick = 0;
    zrDelegate d;
};

class zrCBManager : public zrIManager {
public:
    // Queues d to run iTick ms from now; a null callback is ignored. Any
    // thread may queue, also while a pass runs on the main thread; an entry
    // queued during a pass waits for the next one.
    void Add_CallBack(int32_t iTick, zrDelegate d);
    // Drops every pending callback (a scene load starts); a running pass ends.
    void Clear();
    size_t Get_Count();
    // Runs the callbacks due now (tick count past their due tick), newest
    // first. One that throws is logged; the others stay queued.
    void Fixed_Update() override;

private:
    std::mutex _Lock;
    std::vector<zrCB> _CbList;
    uint64_t _iClearGen = 0;  // counts Clear calls, so a pass sees one
};
