// The root object: owns the profile and every manager, fans engine events out.
#pragma once

#include <functional>
#include <string>

class zrObjectManager {
public:
    // Logging; callable from any thread. Never throws.
    static void Log(const std::string& str, bool bConsole = true);
    static void Error_Log(const std::string& str);
    static void Url_Log(const std::string& str);

    // Test hook: sees every logged line ("LOG" or "ERROR", text). Main thread or any.
    static std::function<void(const char* type, const std::string& str)> LogHook;
};
