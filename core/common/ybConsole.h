// Console output of the common library. The library reports its warnings and
// errors here only, never to the app's log file or the log service: each line
// goes to the engine's console (platform/engine/Log.h), whose sink tests set.
#pragma once

#include <string>

class ybConsole {
public:
    enum class Level { Log, Warning, Error };

    static void Log(const std::string& str) { Write(Level::Log, str); }
    static void Warning(const std::string& str) { Write(Level::Warning, str); }
    static void Error(const std::string& str) { Write(Level::Error, str); }
    static void Write(Level level, const std::string& str);
};
