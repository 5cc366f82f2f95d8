// Delayed callbacks: run once, a number of milliseconds after they were queued.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "core/zrIManager.h"

class zrCBManager : public zrIManager {
public:
    // Queues d to run iTick ms from now (object manager's tick clock); a null
    // callback is ignored. Any thread may queue, also while a pass runs.
    void Add_CallBack(int32_t iTick, zrDelegate d);
    // Drops every queued callback.
    void Clear();
    size_t Get_Count();
    // Runs the callbacks that are due, in the order they were queued.
    void Fixed_Update() override;

private:
    struct zrCB {
        int64_t iTick;
        zrDelegate d;
    };
    std::mutex _Lock;
    std::vector<zrCB> _CbList;
};
