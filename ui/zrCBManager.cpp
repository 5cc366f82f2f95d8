#include "ui/zrCBManager.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "core/zrObjectManager.h"
#include "ui/zrFormSteps.h"

void zrCBManager::Add_CallBack(int32_t iTick, zrDelegate d) {
    if (!d) return;
    int64_t at = zrFormSteps::Tick_Count() + iTick;
    std::lock_guard<std::mutex> g(_Lock);
    _CbList.push_back({at, std::move(d)});
}

void zrCBManager::Clear() {
    std::lock_guard<std::mutex> g(_Lock);
    _CbList.clear();
    ++_iClearGen;
}

size_t zrCBManager::Get_Count() {
    std::lock_guard<std::mutex> g(_Lock);
    return _CbList.size();
}

void zrCBManager::Fixed_Update() {
    size_t n;
    uint64_t gen;
    {
        std::lock_guard<std::mutex> g(_Lock);
        n = _CbList.size();
        gen = _iClearGen;
    }
    // Newest first. Entries queued during the pass lie beyond n; removing
    // entry i shifts only entries the walk has passed already. The lock is
    // not held while a callback runs: it may queue another.
    for (size_t i = n; i-- > 0;) {
        zrDelegate d;
        {
            std::lock_guard<std::mutex> g(_Lock);
            if (gen != _iClearGen || i >= _CbList.size()) return;  // cleared: the pass ends
            zrCB& e = _CbList[i];
            if (!e.d || !(zrFormSteps::Tick_Count() > e.iTick)) continue;
            d = std::move(e.d);
            _CbList.erase(_CbList.begin() + static_cast<std::ptrdiff_t>(i));
        }
        try {
            d();
        } catch (const std::exception& e) {
            zrObjectManager::Error_Log(std::string("CBManager fixed update error : ") + typeid(e).name() +
                                       ": " + e.what());
        } catch (...) {
            zrObjectManager::Error_Log("CBManager fixed update error : unknown exception");
        }
    }
}
