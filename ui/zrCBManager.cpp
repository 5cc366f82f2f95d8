#include "ui/zrCBManager.h"

#include <exception>

#include "core/zrObjectManager.h"

namespace {
int64_t Now() {
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_TickCount() : 0;
}
}  // namespace

void zrCBManager::Add_CallBack(int32_t iTick, zrDelegate d) {
    if (!d) return;
    int64_t at = Now() + iTick;
    std::lock_guard<std::mutex> g(_Lock);
    _CbList.push_back({at, std::move(d)});
}

void zrCBManager::Clear() {
    std::lock_guard<std::mutex> g(_Lock);
    _CbList.clear();
}

size_t zrCBManager::Get_Count() {
    std::lock_guard<std::mutex> g(_Lock);
    return _CbList.size();
}

void zrCBManager::Fixed_Update() {
    int64_t now = Now();
    std::vector<zrCB> due;
    {
        std::lock_guard<std::mutex> g(_Lock);
        for (size_t i = 0; i < _CbList.size();) {
            if (_CbList[i].iTick <= now) {
                due.push_back(std::move(_CbList[i]));
                _CbList.erase(_CbList.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    // Run without the lock: a callback may queue another.
    for (auto& cb : due) {
        try {
            cb.d();
        } catch (const std::exception& e) {
            zrObjectManager::Error_Log(std::string("zrCBManager callback error ") + e.what());
        }
    }
}
