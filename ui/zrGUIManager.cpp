#include "ui/zrGUIManager.h"

void zrGUIManager::Display(const std::string& str) {
    if (str.size() > 128) return;
    auto p = str.find("\r\n");
    _stDisplay = p == std::string::npos ? str : str.substr(0, p);
}
