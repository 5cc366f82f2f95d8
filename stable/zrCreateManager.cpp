#include "stable/zrCreateManager.h"

#include "core/zrObjectManager.h"

namespace {
constexpr uint16_t kCreateState = 101;
}

bool zrCreateManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)StrJson, (void)usData;
    if (usType != kCreateState) return false;
    if (auto* om = zrObjectManager::Get_Current()) om->Set_Mode(1);
    _iCrState = dwDa1;
    return true;
}
