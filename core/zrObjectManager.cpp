#include "core/zrObjectManager.h"

#include <cstdio>

std::function<void(const char*, const std::string&)> zrObjectManager::LogHook;

void zrObjectManager::Log(const std::string& str, bool bConsole) {
    if (LogHook) LogHook("LOG", str);
    if (bConsole) std::fprintf(stderr, "%s\n", str.c_str());
}

void zrObjectManager::Error_Log(const std::string& str) {
    if (LogHook) LogHook("ERROR", str);
    std::fprintf(stderr, "ERROR %s\n", str.c_str());
}

void zrObjectManager::Url_Log(const std::string& str) {
    if (LogHook) LogHook("LOG", str);
    std::fprintf(stderr, "%s\n", str.c_str());
}
