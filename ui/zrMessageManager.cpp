#include "ui/zrMessageManager.h"

#include "core/zrObjectManager.h"

void zrMessageManager::Show_Message(int32_t iStyle, const std::string& str, zrDelegate CallBack) {
    (void)iStyle;
    _bMessage = true;
    _stText = str;
    _CallBack = std::move(CallBack);
    zrObjectManager::Log("Message box: " + str);
}

void zrMessageManager::Click_OK() {
    if (!_bMessage) return;
    _bMessage = false;
    auto cb = std::move(_CallBack);
    _CallBack = nullptr;
    if (cb) cb();
}
